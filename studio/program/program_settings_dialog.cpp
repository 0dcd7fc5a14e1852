#include "studio/program/program_settings_dialog.h"

#include "core/palette/code_text.h"
#include "core/raster/pal_raster_lines.h"
#include "project/color_choice.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace velloran {

ProgramSettingsDialog::ProgramSettingsDialog(const Project& project, QWidget* parent)
    : QDialog(parent), project_(project) {
    // The dialog is narrow: with the studio's name as well, the title bar would cut it.
    setWindowTitle("Program settings");
    const OutputSettings& output = project.output;
    auto* form = new QFormLayout(this);
    line_ = new QSpinBox(this);
    // One below the first line stands for none: the bar centred.
    line_->setRange(-1, PalRasterLines - 1);
    line_->setSpecialValueText("centred");
    line_->setValue(output.rasterLine.value_or(-1));
    line_->setAccessibleName("First raster line");
    form->addRow("&First raster line:", line_);
    outside_ = new QLineEdit(QString::fromStdString(CodeText(output.outside)), this);
    outside_->setAccessibleName("Outside colour");
    form->addRow("&Outside colour:", outside_);
    routine_ = new QCheckBox("&Raster routine around an assembler's tables", this);
    routine_->setChecked(output.routine);
    form->addRow(routine_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(outside_, &QLineEdit::textChanged, this, [this, buttons] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(Result().has_value());
    });
}

std::optional<Project> ProgramSettingsDialog::Result() const {
    const std::optional<int> outside = ParseCode(outside_->text().trimmed().toStdString());
    if (!outside)
        return std::nullopt;
    Project project = project_;
    project.output.rasterLine =
        line_->value() < 0 ? std::nullopt : std::optional<int>(line_->value());
    project.output.outside = *outside;
    project.output.routine = routine_->isChecked();
    return project;
}

} // namespace velloran
