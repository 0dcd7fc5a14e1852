#pragma once

#include "project/project.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace velloran {

// Run > Program settings: the television system, where the program shows the bar (its first
// raster line, or centred), the colour of every other line, and whether an assembler's output
// holds the raster routine.
class ProgramSettingsDialog : public QDialog {
    Q_OBJECT
public:
    ProgramSettingsDialog(const Project& project, QWidget* parent = nullptr);

    // The project with the settings as the dialog shows them; nullopt while the outside colour
    // is no palette code.
    std::optional<Project> Result() const;

private:
    VideoSystem Video() const;

    Project project_;
    QComboBox* video_;
    QSpinBox* line_;
    QLineEdit* outside_;
    QCheckBox* routine_;
};

} // namespace velloran
