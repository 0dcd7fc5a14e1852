#include "studio/fade_panel.h"

#include "project/color_choice.h"
#include "project/design_choices.h"
#include "qtcommon/picture_image.h"
#include "studio/project_change.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace velloran {

FadePanel::FadePanel(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    layout->addStretch();
    const auto row = [&](const QString& label, auto* control) {
        form->addRow(label, control);
        control->setAccessibleName(QString(label).remove('&').remove(':'));
        return control;
    };
    codes_ = row("Codes:", new QLineEdit(this));
    codes_->setPlaceholderText("00-0F,71");
    target_ = row("Fade &to:", new QLineEdit(this));
    target_->setPlaceholderText("3A or #RRGGBB");
    steps_ = row("Steps:", new QSpinBox(this));
    steps_->setRange(2, 401);
    steps_->setKeyboardTracking(false);
    layout_ = row("La&yout:", new QComboBox(this));
    for (const std::string& name : LayoutNames())
        layout_->addItem(QString::fromStdString(name));
    keepHue_ = new QCheckBox("&Keep each colour's hue", this);
    keepHue_->setAccessibleName("Keep each colour's hue");
    form->addRow("", keepHue_);
    setAccessibleDescription("The fade table's grid: a row a colour, a column a step");

    connect(codes_, &QLineEdit::editingFinished, this, [this] {
        const auto codes = ParseCodeList(codes_->text().trimmed().toStdString());
        if (!codes) {
            emit Problem("Codes: '" + codes_->text() +
                         "' is not a list of codes 00-7F and ranges such as 00-0F,71");
            codes_->setText(QString::fromStdString(CodeListText(shown_.fade.codes)));
            return;
        }
        emit Edited("Fade codes", Changed(shown_, [&](Project& p) { p.fade.codes = *codes; }));
    });
    connect(target_, &QLineEdit::editingFinished, this, [this] {
        const std::optional<ColorChoice> target =
            ParseColorChoice(target_->text().trimmed().toStdString());
        if (!target) {
            emit Problem("Fade to: '" + target_->text() +
                         "' is not a palette code 00-7F or a colour #RRGGBB");
            target_->setText(QString::fromStdString(ColorChoiceText(shown_.fade.to)));
            return;
        }
        emit Edited("Fade target", Changed(shown_, [&](Project& p) { p.fade.to = *target; }));
    });
    connect(steps_, &QSpinBox::valueChanged, this, [this](int steps) {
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
}

void FadePanel::Show(const Project& project) {
    shown_ = project;
    const QSignalBlocker blockers[] = {QSignalBlocker(steps_), QSignalBlocker(layout_),
                                       QSignalBlocker(keepHue_)};
    codes_->setText(QString::fromStdString(CodeListText(project.fade.codes)));
    target_->setText(QString::fromStdString(ColorChoiceText(project.fade.to)));
    steps_->setValue(project.fade.steps);
    layout_->setCurrentIndex(int(project.fade.layout));
    keepHue_->setChecked(project.fade.keepHue);
}

void FadePanel::ShowGrid(const Picture& grid) {
    grid_ = PictureImage(grid);
    update();
}

// Below the inputs, as large as fits; enlarged in whole pixels, so that cells stay sharp.
QRect FadePanel::GridRect() const {
    const int top = layout()->itemAt(0)->geometry().bottom() + 8;
    if (grid_.isNull() || height() - top < 9 || width() < 17)
        return {};
    double scale =
        std::min(double(width() - 16) / grid_.width(), double(height() - top - 8) / grid_.height());
    if (scale > 1)
        scale = std::floor(scale);
    return {8, top, std::max(1, int(grid_.width() * scale)),
            std::max(1, int(grid_.height() * scale))};
}

void FadePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(GridRect(), grid_);
}

} // namespace velloran
