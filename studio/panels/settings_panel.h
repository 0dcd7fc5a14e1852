#pragma once

#include "export/design_job.h"
#include "project/project.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace velloran {

class CheckedField;
class NumberField;

// The bar's settings: lines, rule, space, mode with its flicker limit and the colour above the
// bar, the palette and mirroring. It shows a project and sends each change as an edit; what it
// cannot take it tells under its field. Only the rules the mode can use are offered, and only the
// mode's own settings are open; with a fade shown, none of the bar's own.
class SettingsPanel : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPanel(QWidget* parent = nullptr);

    void Show(const Project& project, Design shown);

signals:
    void Edited(const QString& what, const velloran::Project& next);
    // Open... in the palette list: the window asks for the file.
    void PaletteFileWanted();
    // Something the user should know of an edit just made.
    void StatusMessage(const QString& message);

private:
    static QString AboveText(const Project& project);
    void EditNumber(NumberField* field, CheckedField* checked, const QString& what,
                    void (*set)(Project&, int), int value);

    Project shown_;
    Design design_ = Design::Bar;
    NumberField* lines_;
    CheckedField* linesField_;
    QComboBox* rule_;
    QComboBox* space_;
    QComboBox* mode_;
    NumberField* flicker_;
    CheckedField* flickerField_;
    QLineEdit* above_;
    CheckedField* aboveField_;
    QComboBox* palette_;
    QCheckBox* mirror_;
};

} // namespace velloran
