#include "studio/settings_panel.h"

#include "cli/arguments/bar_mode_arguments.h"
#include "cli/arguments/color_argument.h"
#include "cli/arguments/command_inputs.h"
#include "core/palette/named_palettes.h"
#include "studio/project_change.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace velloran {

namespace {

QComboBox* Choices(const std::vector<std::string>& names, QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (const std::string& name : names)
        box->addItem(QString::fromStdString(name));
    return box;
}

// Labels with a mnemonic, so that the keyboard reaches every control; the label's text is the
// control's accessible name.
template <typename Control>
Control* Row(QFormLayout* form, const QString& label, Control* control) {
    form->addRow(label, control);
    control->setAccessibleName(QString(label).remove('&').remove(':'));
    return control;
}

} // namespace

SettingsPanel::SettingsPanel(QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout(this);
    lines_ = Row(form, "&Lines:", new QSpinBox(this));
    lines_->setRange(2, 401);
    // One edit for a typed number, not one a digit.
    lines_->setKeyboardTracking(false);
    rule_ = Row(form, "&Rule:", Choices(RuleNames(), this));
    space_ = Row(form, "&Space:", Choices(SpaceNames(), this));
    mode_ = Row(form, "&Mode:", Choices(BarModeNames(), this));
    flicker_ = Row(form, "Flicker limit:", new QSpinBox(this));
    flicker_->setRange(0, 255);
    flicker_->setKeyboardTracking(false);
    above_ = Row(form, "&Above the bar:", new QLineEdit(this));
    above_->setPlaceholderText("the first line's own");
    palette_ = Row(form, "&Palette:", new QComboBox(this));
    mirror_ = Row(form, "", new QCheckBox("M&irror the stops", this));
    mirror_->setAccessibleName("Mirror the stops");

    connect(lines_, &QSpinBox::valueChanged, this, [this](int lines) {
        emit Edited("Lines", Changed(shown_, [&](Project& p) { p.lines = lines; }));
    });
    connect(flicker_, &QSpinBox::valueChanged, this, [this](int flicker) {
        emit Edited("Flicker limit", Changed(shown_, [&](Project& p) { p.flicker = flicker; }));
    });
    const auto choice = [this](QComboBox* box, const QString& what, std::string Project::*field) {
        connect(box, &QComboBox::currentTextChanged, this,
                [this, what, field](const QString& text) {
                    emit Edited(
                        what, Changed(shown_, [&](Project& p) { p.*field = text.toStdString(); }));
                });
    };
    choice(rule_, "Rule", &Project::rule);
    choice(space_, "Space", &Project::space);
    choice(mode_, "Mode", &Project::mode);
    connect(mirror_, &QCheckBox::toggled, this, [this](bool on) {
        emit Edited("Mirror", Changed(shown_, [&](Project& p) { p.mirror = on; }));
    });
    connect(above_, &QLineEdit::editingFinished, this, [this] {
        const std::string text = above_->text().trimmed().toStdString();
        if (!text.empty() && !ParseColorArgument(text)) {
            emit Problem("'" + above_->text() +
                         "' is not a palette code 00-7F or a colour #RRGGBB");
            above_->setText(QString::fromStdString(shown_.above));
            return;
        }
        emit Edited("Colour above the bar", Changed(shown_, [&](Project& p) { p.above = text; }));
    });
    // The items are the named palettes (the first is the shipped one, which a project names
    // by leaving its palette empty), the project's palette file if it has one, then Open...
    connect(palette_, &QComboBox::activated, this, [this](int index) {
        if (index == palette_->count() - 1) {
            Show(shown_);
            emit PaletteFileWanted();
            return;
        }
        const std::string name = palette_->itemData(index).toString().toStdString();
        emit Edited("Palette", Changed(shown_, [&](Project& p) { p.palette = name; }));
    });
}

void SettingsPanel::Show(const Project& project) {
    shown_ = project;
    const QSignalBlocker blockers[] = {QSignalBlocker(lines_),   QSignalBlocker(rule_),
                                       QSignalBlocker(space_),   QSignalBlocker(mode_),
                                       QSignalBlocker(flicker_), QSignalBlocker(palette_),
                                       QSignalBlocker(mirror_)};
    // A spin box set to the value it holds still repaints; each edit would repaint both.
    if (lines_->value() != project.lines)
        lines_->setValue(project.lines);
    rule_->setCurrentText(QString::fromStdString(project.rule));
    space_->setCurrentText(QString::fromStdString(project.space));
    mode_->setCurrentText(QString::fromStdString(project.mode));
    if (flicker_->value() != project.flicker)
        flicker_->setValue(project.flicker);
    flicker_->setEnabled(project.mode == "interlace");
    above_->setText(QString::fromStdString(project.above));
    above_->setEnabled(project.mode == "pal");
    mirror_->setChecked(project.mirror);
    // Built again only for another palette: a list rebuilt repaints on every edit.
    const bool shown = palette_->currentIndex() >= 0 &&
                       palette_->currentIndex() < palette_->count() - 1 &&
                       palette_->currentData().toString().toStdString() == project.palette;
    if (!shown) {
        palette_->clear();
        const auto text = [](std::string_view view) {
            return QString::fromUtf8(view.data(), qsizetype(view.size()));
        };
        for (const NamedPalette& named : NamedPalettes()) {
            const bool shipped = palette_->count() == 0;
            palette_->addItem(text(named.name), shipped ? QString() : text(named.name));
            palette_->setItemData(palette_->count() - 1, text(named.description), Qt::ToolTipRole);
        }
        int current = palette_->findData(QString::fromStdString(project.palette));
        if (current < 0) {
            palette_->addItem(QFileInfo(QString::fromStdString(project.palette)).fileName(),
                              QString::fromStdString(project.palette));
            palette_->setItemData(palette_->count() - 1, QString::fromStdString(project.palette),
                                  Qt::ToolTipRole);
            current = palette_->count() - 1;
        }
        palette_->addItem("Open...");
        palette_->setCurrentIndex(current);
    }
}

} // namespace velloran
