#pragma once

#include "export/picture.h"
#include "project/project.h"

#include <QImage>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace velloran {

// The fade table's inputs (codes, target, steps, layout, hue kept) and its grid as the command
// line's --png draws it: a row a colour, a column a step. It shows a project and sends each
// change as an edit; rule, space and palette are the bar's.
class FadePanel : public QWidget {
    Q_OBJECT
public:
    explicit FadePanel(QWidget* parent = nullptr);

    void Show(const Project& project);
    void ShowGrid(const Picture& grid);

signals:
    void Edited(const QString& what, const velloran::Project& next);
    void Problem(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect GridRect() const;

    Project shown_;
    QImage grid_;
    QLineEdit* codes_;
    QLineEdit* target_;
    QSpinBox* steps_;
    QComboBox* layout_;
    QCheckBox* keepHue_;
};

} // namespace velloran
