#include "studio/program/program_settings_dialog.h"

#include "core/palette/code_text.h"
#include "core/raster/video_system.h"
#include "project/color_choice.h"

#include <QCheckBox>
#include <QComboBox>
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
    video_ = new QComboBox(this);
    for (const VideoSystem video : {VideoSystem::Pal, VideoSystem::Ntsc})
        video_->addItem(QString::fromUtf8(FrameOf(video).name), int(video));
    video_->setCurrentIndex(video_->findData(int(output.video)));
    video_->setAccessibleName("Television system");
    video_->setToolTip("The Plus/4 the program runs on: the lines its frame has and shows");
    form->addRow("&Video:", video_);
    line_ = new QSpinBox(this);
    // One below the first line stands for none: the bar centred.
    const auto fitLines = [this] {
        line_->setMaximum(FrameOf(Video()).lines - 1);
    };
    line_->setMinimum(-1);
    fitLines();
    connect(video_, &QComboBox::currentIndexChanged, this, fitLines);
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
    project.output.video = Video();
    return project;
}

VideoSystem ProgramSettingsDialog::Video() const {
    return VideoSystem(video_->currentData().toInt());
}

} // namespace velloran
