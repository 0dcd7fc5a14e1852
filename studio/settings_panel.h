#pragma once

#include "project/project.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace velloran {

// The bar's settings: lines, rule, space, mode with its flicker limit and the colour above the
// bar, the palette and mirroring. It shows a project and sends each change as an edit.
class SettingsPanel : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPanel(QWidget* parent = nullptr);

    void Show(const Project& project);

signals:
    void Edited(const QString& what, const velloran::Project& next);
    // Open... in the palette list: the window asks for the file.
    void PaletteFileWanted();
    void Problem(const QString& message);

private:
    static QString AboveText(const Project& project);

    Project shown_;
    QSpinBox* lines_;
    QComboBox* rule_;
    QComboBox* space_;
    QComboBox* mode_;
    QSpinBox* flicker_;
    QLineEdit* above_;
    QComboBox* palette_;
    QCheckBox* mirror_;
};

} // namespace velloran
