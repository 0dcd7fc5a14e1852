#include "studio/panels/fade_panel.h"

#include "project/color_choice.h"
#include "project/design_choices.h"
#include "studio/document/project_change.h"
#include "studio/fields/checked_field.h"
#include "studio/fields/control_label.h"
#include "studio/fields/number_field.h"
#include "studio/views/fade_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <limits>
#include <variant>

namespace velloran {

FadePanel::FadePanel(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    const auto row = [&](const QString& label, QWidget* shown, QWidget* control) {
        form->addRow(ControlLabel(label, control, this), shown);
    };
    codes_ = new QLineEdit(this);
    codes_->setPlaceholderText("00-0F,71");
    // A line edit cuts what it holds at 32,767 characters by default, and a list cut short is
    // another list: the parser says when a list is too long.
    codes_->setMaxLength(std::numeric_limits<int>::max());
    codesField_ = new CheckedField(codes_, this);
    row("C&odes:", codesField_, codes_);
    target_ = new QLineEdit(this);
    target_->setPlaceholderText("3A or #RRGGBB");
    targetField_ = new CheckedField(target_, this);
    row("Fade to&wards:", targetField_, target_);
    steps_ = new NumberField(StepCount::Least, StepCount::Most, this);
    stepsField_ = new CheckedField(steps_, this);
    row("S&teps:", stepsField_, steps_);
    layout_ = new QComboBox(this);
    for (const std::string& name : LayoutNames())
        layout_->addItem(QString::fromStdString(name));
    row("La&yout:", layout_, layout_);
    // No mnemonic: every letter of its text is taken, the Run menu's U last.
    keepHue_ = new QCheckBox("Keep each colour's hue", this);
    keepHue_->setAccessibleName("Keep each colour's hue");
    form->addRow("", keepHue_);
    cellSize_ = new QSpinBox(this);
    // The least is no size but "fill the view".
    cellSize_->setRange(15, 64);
    cellSize_->setSpecialValueText("fit");
    cellSize_->setSuffix(" px");
    row("Cell si&ze:", cellSize_, cellSize_);
    grid_ = new FadeGrid(this);
    layout->addWidget(grid_, 1);
    // Alt+D goes to the first field.
    setFocusProxy(codes_);

    connect(codes_, &QLineEdit::editingFinished, this, [this] {
        auto parsed = ParseCodeList(codes_->text().trimmed().toStdString());
        const auto* problem = std::get_if<std::string>(&parsed);
        if (codesField_->Check(problem ? QString::fromStdString(*problem) : QString()))
            emit Edited("Fade codes", Changed(shown_, [&](Project& p) {
                            p.fade.codes = std::get<std::vector<int>>(std::move(parsed));
                        }));
    });
    connect(target_, &QLineEdit::editingFinished, this, [this] {
        const std::optional<ColorChoice> target =
            ParseColorChoice(target_->text().trimmed().toStdString());
        if (targetField_->Check(target ? QString() : ColorProblem(target_->text())))
            emit Edited("Fade target", Changed(shown_, [&](Project& p) { p.fade.to = *target; }));
    });
    connect(steps_, &QSpinBox::valueChanged, this, [this](int steps) {
        if (stepsField_->Check(steps_->Problem(steps)))
            emit Edited("Fade steps", Changed(shown_, [&](Project& p) { p.fade.steps = steps; }));
    });
    // The list holds the layouts in the order of their values.
    connect(layout_, &QComboBox::currentIndexChanged, this, [this](int layout) {
        emit Edited("Fade layout",
                    Changed(shown_, [&](Project& p) { p.fade.layout = FadeLayout(layout); }));
    });
    connect(keepHue_, &QCheckBox::toggled, this, [this](bool on) {
        emit Edited("Keep hue", Changed(shown_, [&](Project& p) { p.fade.keepHue = on; }));
    });
    connect(cellSize_, &QSpinBox::valueChanged, this,
            [this](int size) { grid_->SetCellSize(size == cellSize_->minimum() ? 0 : size); });
}

void FadePanel::Show(const Project& project) {
    shown_ = project;
    const QSignalBlocker blockers[] = {QSignalBlocker(steps_), QSignalBlocker(layout_),
                                       QSignalBlocker(keepHue_)};
    codes_->setText(QString::fromStdString(CodeListText(project.fade.codes)));
    target_->setText(QString::fromStdString(ColorChoiceText(project.fade.to)));
    if (steps_->value() != project.fade.steps)
        steps_->setValue(project.fade.steps);
    for (CheckedField* field : {codesField_, targetField_, stepsField_})
        field->ClearProblem();
    layout_->setCurrentIndex(int(project.fade.layout));
    keepHue_->setChecked(project.fade.keepHue);
}

void FadePanel::ShowFade(const std::vector<int>& codes,
                         const std::vector<std::vector<GradientStep>>& fades,
                         const TPalette& palette) {
    grid_->ShowFade(codes, fades, palette);
}

} // namespace velloran
