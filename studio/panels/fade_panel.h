#pragma once

#include "core/gradient/gradient_run.h"
#include "project/project.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace velloran {

class CheckedField;
class FadeGrid;
class NumberField;

// The fade table's inputs (codes, target, steps, layout, hue kept) and its grid: a row a
// colour, a column a step. It shows a project and sends each change as an edit, telling under a
// field what it cannot take; rule, space and palette are the bar's.
class FadePanel : public QWidget {
    Q_OBJECT
public:
    explicit FadePanel(QWidget* parent = nullptr);

    void Show(const Project& project);
    void ShowFade(const std::vector<int>& codes,
                  const std::vector<std::vector<GradientStep>>& fades, const TPalette& palette);
    FadeGrid* Grid() const { return grid_; }

signals:
    void Edited(const QString& what, const velloran::Project& next);

private:
    Project shown_;
    QLineEdit* codes_;
    CheckedField* codesField_;
    QLineEdit* target_;
    CheckedField* targetField_;
    NumberField* steps_;
    CheckedField* stepsField_;
    QComboBox* layout_;
    QCheckBox* keepHue_;
    QSpinBox* cellSize_;
    FadeGrid* grid_;
};

} // namespace velloran
