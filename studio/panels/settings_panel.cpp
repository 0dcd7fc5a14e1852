#include "studio/panels/settings_panel.h"

#include "core/matching/match_rules.h"
#include "core/palette/named_palettes.h"
#include "project/color_choice.h"
#include "project/design_choices.h"
#include "studio/document/project_change.h"
#include "studio/fields/checked_field.h"
#include "studio/fields/control_label.h"
#include "studio/fields/number_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>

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

// The rule a mode takes in place of one it cannot use: keep-track, which every mode can.
constexpr MatchMethod FallbackRule = mmKeepTrack;

QString Sentence(const std::string& text) {
    QString sentence = QString::fromStdString(text);
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toUpper();
    return sentence;
}

} // namespace

SettingsPanel::SettingsPanel(QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout(this);
    const auto row = [&](const QString& label, QWidget* shown, QWidget* control) {
        form->addRow(ControlLabel(label, control, this), shown);
    };
    lines_ = new NumberField(StepCount::Least, StepCount::Most, this);
    linesField_ = new CheckedField(lines_, this);
    row("Li&nes:", linesField_, lines_);
    rule_ = Choices(RuleNames(), this);
    row("&Rule:", rule_, rule_);
    space_ = Choices(SpaceNames(), this);
    row("&Space:", space_, space_);
    mode_ = Choices(BarModeNames(), this);
    row("&Mode:", mode_, mode_);
    flicker_ = new NumberField(0, 255, this);
    flickerField_ = new CheckedField(flicker_, this);
    row("Flic&ker limit:", flickerField_, flicker_);
    above_ = new QLineEdit(this);
    aboveField_ = new CheckedField(above_, this);
    row("Abo&ve the bar:", aboveField_, above_);
    above_->setPlaceholderText("the first line's own");
    palette_ = new QComboBox(this);
    row("&Palette:", palette_, palette_);
    mirror_ = new QCheckBox("M&irror the stops", this);
    form->addRow("", mirror_);
    mirror_->setAccessibleName("Mirror the stops");

    connect(lines_, &QSpinBox::valueChanged, this, [this](int lines) {
        EditNumber(
            lines_, linesField_, "Lines", [](Project& p, int n) { p.bar.lines = n; }, lines);
    });
    connect(flicker_, &QSpinBox::valueChanged, this, [this](int flicker) {
        EditNumber(
            flicker_, flickerField_, "Flicker limit", [](Project& p, int n) { p.bar.flicker = n; },
            flicker);
    });
    // The lists hold the names in the order of their values.
    connect(rule_, &QComboBox::currentIndexChanged, this, [this](int index) {
        emit Edited("Rule", Changed(shown_, [&](Project& p) { p.rule = MatchMethod(index); }));
    });
    connect(space_, &QComboBox::currentIndexChanged, this, [this](int index) {
        emit Edited("Space", Changed(shown_, [&](Project& p) { p.space = Interpolation(index); }));
    });
    // A mode that cannot use the rule takes the one every mode can, and says so.
    connect(mode_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const auto mode = BarMode(index);
        const std::string problem = ModeRuleProblem(mode, shown_.rule);
        emit Edited("Mode", Changed(shown_, [&](Project& p) {
                        p.bar.mode = mode;
                        if (!problem.empty())
                            p.rule = FallbackRule;
                    }));
        if (!problem.empty())
            emit StatusMessage(Sentence(problem) + ": the rule is now " +
                               Text(RuleName(FallbackRule)));
    });
    connect(mirror_, &QCheckBox::toggled, this, [this](bool on) {
        emit Edited("Mirror", Changed(shown_, [&](Project& p) { p.bar.mirror = on; }));
    });
    connect(above_, &QLineEdit::editingFinished, this, [this] {
        const std::string text = above_->text().trimmed().toStdString();
        const std::optional<ColorChoice> above = ParseColorChoice(text);
        if (aboveField_->Check(text.empty() || above ? QString() : ColorProblem(above_->text())))
            emit Edited("Colour above the bar",
                        Changed(shown_, [&](Project& p) { p.bar.above = above; }));
    });
    // The items are the named palettes (the first is the shipped one, which a project names
    // by leaving its palette empty), the project's palette file if it has one, then Open...
    connect(palette_, &QComboBox::activated, this, [this](int index) {
        if (index == palette_->count() - 1) {
            Show(shown_, design_);
            emit PaletteFileWanted();
            return;
        }
        const PaletteChoice choice = ItemChoice(palette_, index);
        emit Edited("Palette", Changed(shown_, [&](Project& p) { p.palette = choice; }));
    });
}

void SettingsPanel::EditNumber(NumberField* field, CheckedField* checked, const QString& what,
                               void (*set)(Project&, int), int value) {
    if (checked->Check(field->Problem(value)))
        emit Edited(what, Changed(shown_, [&](Project& p) { set(p, value); }));
}

QString SettingsPanel::AboveText(const Project& project) {
    return project.bar.above ? QString::fromStdString(ColorChoiceText(*project.bar.above))
                             : QString();
}

void SettingsPanel::Show(const Project& project, Design shown) {
    shown_ = project;
    design_ = shown;
    const QSignalBlocker blockers[] = {QSignalBlocker(lines_),   QSignalBlocker(rule_),
                                       QSignalBlocker(space_),   QSignalBlocker(mode_),
                                       QSignalBlocker(flicker_), QSignalBlocker(palette_),
                                       QSignalBlocker(mirror_)};
    const BarDesign& bar = project.bar;
    // A spin box set to the value it holds still repaints; each edit would repaint both.
    if (lines_->value() != bar.lines)
        lines_->setValue(bar.lines);
    linesField_->ClearProblem();
    rule_->setCurrentIndex(project.rule);
    // The rules the mode cannot use stay in the list, closed, saying why.
    auto* rules = qobject_cast<QStandardItemModel*>(rule_->model());
    for (const MatchRuleInfo& info : MatchRules()) {
        const std::string problem = ModeRuleProblem(bar.mode, info.method);
        QStandardItem* item = rules->item(info.method);
        item->setEnabled(problem.empty());
        item->setToolTip(problem.empty() ? Text(info.summary) : Sentence(problem));
    }
    space_->setCurrentIndex(int(project.space));
    mode_->setCurrentIndex(int(bar.mode));
    const bool barShown = shown == Design::Bar;
    const auto open = [&](QWidget* control, bool takes, const QString& why) {
        control->setEnabled(barShown && takes);
        control->setToolTip(!barShown ? "The fades do not use the bar's settings"
                            : takes   ? QString()
                                      : why);
    };
    open(lines_, true, {});
    open(mode_, true, {});
    open(mirror_, true, {});
    if (flicker_->value() != bar.flicker)
        flicker_->setValue(bar.flicker);
    flickerField_->ClearProblem();
    open(flicker_, bar.mode == BarMode::Interlace, "Only the interlace mode has a flicker limit");
    above_->setText(AboveText(project));
    aboveField_->ClearProblem();
    open(above_, bar.mode == BarMode::Pal,
         "Only the pal mode mixes the first line with the colour above");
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
