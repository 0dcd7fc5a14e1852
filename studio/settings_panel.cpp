#include "studio/settings_panel.h"

#include "core/palette/named_palettes.h"
#include "project/color_choice.h"
#include "project/design_choices.h"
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

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A palette item's choice: its kind and its name or file.
constexpr int PaletteKindRole = Qt::UserRole + 1;

PaletteChoice ItemChoice(const QComboBox* box, int index) {
    return {PaletteChoice::Kind(box->itemData(index, PaletteKindRole).toInt()),
            box->itemData(index).toString().toStdString()};
}

void AddPaletteItem(QComboBox* box, const QString& text, const PaletteChoice& choice,
                    const QString& tip) {
    box->addItem(text, QString::fromStdString(choice.text));
    box->setItemData(box->count() - 1, int(choice.kind), PaletteKindRole);
    box->setItemData(box->count() - 1, tip, Qt::ToolTipRole);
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
        emit Edited("Lines", Changed(shown_, [&](Project& p) { p.bar.lines = lines; }));
    });
    connect(flicker_, &QSpinBox::valueChanged, this, [this](int flicker) {
        emit Edited("Flicker limit", Changed(shown_, [&](Project& p) { p.bar.flicker = flicker; }));
    });
    // The lists hold the names in the order of their values.
    const auto choice = [this](QComboBox* box, const QString& what, auto set) {
        connect(box, &QComboBox::currentIndexChanged, this, [this, what, set](int index) {
            emit Edited(what, Changed(shown_, [&](Project& p) { set(p, index); }));
        });
    };
    choice(rule_, "Rule", [](Project& p, int index) { p.rule = MatchMethod(index); });
    choice(space_, "Space", [](Project& p, int index) { p.space = Interpolation(index); });
    choice(mode_, "Mode", [](Project& p, int index) { p.bar.mode = BarMode(index); });
    connect(mirror_, &QCheckBox::toggled, this, [this](bool on) {
        emit Edited("Mirror", Changed(shown_, [&](Project& p) { p.bar.mirror = on; }));
    });
    connect(above_, &QLineEdit::editingFinished, this, [this] {
        const std::string text = above_->text().trimmed().toStdString();
        const std::optional<ColorChoice> above = ParseColorChoice(text);
        if (!text.empty() && !above) {
            emit Problem("Above the bar: '" + above_->text() +
                         "' is not a palette code 00-7F or a colour #RRGGBB");
            above_->setText(AboveText(shown_));
            return;
        }
        emit Edited("Colour above the bar",
                    Changed(shown_, [&](Project& p) { p.bar.above = above; }));
    });
    // The items are the named palettes (the first is the shipped one, which a project names
    // by leaving its palette empty), the project's palette file if it has one, then Open...
    connect(palette_, &QComboBox::activated, this, [this](int index) {
        if (index == palette_->count() - 1) {
            Show(shown_);
            emit PaletteFileWanted();
            return;
        }
        const PaletteChoice choice = ItemChoice(palette_, index);
        emit Edited("Palette", Changed(shown_, [&](Project& p) { p.palette = choice; }));
    });
}

QString SettingsPanel::AboveText(const Project& project) {
    return project.bar.above ? QString::fromStdString(ColorChoiceText(*project.bar.above))
                             : QString();
}

void SettingsPanel::Show(const Project& project) {
    shown_ = project;
    const QSignalBlocker blockers[] = {QSignalBlocker(lines_),   QSignalBlocker(rule_),
                                       QSignalBlocker(space_),   QSignalBlocker(mode_),
                                       QSignalBlocker(flicker_), QSignalBlocker(palette_),
                                       QSignalBlocker(mirror_)};
    const BarDesign& bar = project.bar;
    // A spin box set to the value it holds still repaints; each edit would repaint both.
    if (lines_->value() != bar.lines)
        lines_->setValue(bar.lines);
    rule_->setCurrentIndex(project.rule);
    space_->setCurrentIndex(int(project.space));
    mode_->setCurrentIndex(int(bar.mode));
    if (flicker_->value() != bar.flicker)
        flicker_->setValue(bar.flicker);
    flicker_->setEnabled(bar.mode == BarMode::Interlace);
    above_->setText(AboveText(project));
    above_->setEnabled(bar.mode == BarMode::Pal);
    mirror_->setChecked(bar.mirror);
    // Built again only for another palette: a list rebuilt repaints on every edit.
    const int current = palette_->currentIndex();
    if (current < 0 || current == palette_->count() - 1 ||
        !(ItemChoice(palette_, current) == project.palette)) {
        palette_->clear();
        for (const NamedPalette& named : NamedPalettes()) {
            // The first is the shipped one, the file beside the program.
            const PaletteChoice choice =
                palette_->count() == 0
                    ? PaletteChoice{}
                    : PaletteChoice{PaletteChoice::Kind::Named, std::string(named.name)};
            AddPaletteItem(palette_, Text(named.name), choice, Text(named.description));
        }
        int shown = 0;
        while (shown < palette_->count() && !(ItemChoice(palette_, shown) == project.palette))
            ++shown;
        if (shown == palette_->count()) {
            const QString path = QString::fromStdString(project.palette.text);
            AddPaletteItem(palette_, QFileInfo(path).fileName(), project.palette, path);
        }
        palette_->addItem("Open...");
        palette_->setCurrentIndex(shown);
    }
}

} // namespace velloran
