#include "studio/studio_window.h"

#include "core/app_dir.h"
#include "core/utf8_path.h"
#include "project/color_choice.h"
#include "project/new_design.h"
#include "project/project_file.h"
#include "project/stop_lines.h"
#include "project/stop_operations.h"
#include "studio/document/design_requests.h"
#include "studio/document/file_dialogs.h"
#include "studio/document/whole_file.h"
#include "studio/fields/checked_field.h"
#include "studio/fields/control_label.h"
#include "studio/fields/focused_field.h"
#include "studio/fields/number_field.h"
#include "studio/panels/compared_choice.h"
#include "studio/panels/fade_panel.h"
#include "studio/panels/output_panel.h"
#include "studio/panels/settings_panel.h"
#include "studio/program/program_actions.h"
#include "studio/program/studio_preferences.h"
#include "studio/views/bar_editor.h"
#include "studio/views/bar_view.h"
#include "studio/views/fade_grid.h"
#include "studio/views/palette_grid.h"
#include "studio/views/stop_color_dialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace velloran {

namespace {

constexpr char ProjectFilter[] = "Velloran projects (*.velloran)";
constexpr char BeginHint[] =
    "To begin: drag a colour from the palette onto the bar, or double-click "
    "the bar to add a stop there";
// A stop moved a line at a time: moves of one stop in a row undo as one.
constexpr int NudgeRun = 1;

template <typename Receiver, typename Slot>
QAction* AddAction(QMenu* menu, const QString& text, const QList<QKeySequence>& shortcuts,
                   Receiver* receiver, Slot slot) {
    QAction* action = menu->addAction(text);
    action->setShortcuts(shortcuts);
    QObject::connect(action, &QAction::triggered, receiver, std::move(slot));
    return action;
}

std::filesystem::path PathOf(const QString& path) {
    return PathFromUtf8(path.toStdString());
}

} // namespace

StudioWindow::StudioWindow()
    : designs_(new DesignRequests(this)) {
    auto* splitter = new QSplitter(this);
    setCentralWidget(splitter);

    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    grid_ = new PaletteGrid(left);
    leftLayout->addWidget(grid_, 0, Qt::AlignHCenter);
    settings_ = new SettingsPanel(left);
    leftLayout->addWidget(settings_);
    leftLayout->addStretch();

    auto* centre = new QWidget(splitter);
    auto* centreLayout = new QVBoxLayout(centre);
    tabs_ = new QTabWidget(centre);
    tabs_->setAccessibleName("Designs");
    tabs_->tabBar()->setAccessibleName("Design tabs");
    tabs_->addTab(BuildBarTab(), "&Bar");
    fades_ = new FadePanel(tabs_);
    tabs_->addTab(fades_, "Fa&des");
    centreLayout->addWidget(tabs_, 1);
    // Beneath the tabs, not in them: a label's new text asks the layouts above it to settle
    // again, and a tab widget answers that by repainting all it holds, on every edit. Both tabs
    // use them, so that nothing moves between the tabs; their text never widens the window.
    summary_ = new QLabel(centre);
    summary_->setAccessibleName("Design summary");
    hover_ = new QLabel(centre);
    hover_->setAccessibleName("Line under the pointer");
    for (QLabel* label : {summary_, hover_}) {
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        centreLayout->addWidget(label);
    }

    output_ = new OutputPanel(splitter);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 0);
    splitter->setCollapsible(1, false);

    BuildMenus();
    statusBar();
    ConnectStops();

    connect(&document_, &ProjectDocument::StopSelected, this,
            [this](int index) { selected_ = index; });
    connect(&document_, &ProjectDocument::Changed, this, &StudioWindow::Refresh);
    connect(&document_.Edits(), &QUndoStack::cleanChanged, this,
            [this](bool clean) { setWindowModified(!clean); });
    const auto edit = [this](const QString& what, const Project& next) {
        document_.Edit(what, next);
    };
    connect(settings_, &SettingsPanel::Edited, this, edit);
    connect(settings_, &SettingsPanel::StatusMessage, this, &StudioWindow::ShowStatus);
    connect(fades_, &FadePanel::Edited, this, edit);
    connect(output_, &OutputPanel::Edited, this, edit);
    connect(output_, &OutputPanel::Problem, this, &StudioWindow::ShowProblem);
    connect(output_, &OutputPanel::StatusMessage, this, &StudioWindow::ShowStatus);
    // The output is the shown tab's: the bar's codes or the fade's tables.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        for (QAction* action : stopActions_)
            action->setEnabled(tabs_->currentWidget() != fades_);
        stopMenu_->setEnabled(tabs_->currentWidget() != fades_);
        // A tab clicked takes no focus: the output's fields would show the project over typing.
        SendFocusedField();
        ShowHovered({});
        const Project& project = document_.Current();
        settings_->Show(project, JobFor(project).design);
        output_->Show(project, JobFor(project).design);
        Recompute();
    });
    connect(settings_, &SettingsPanel::PaletteFileWanted, this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, "Open a palette", ProjectFolder(document_.Path()));
        if (path.isEmpty())
            return;
        Project next = document_.Current();
        next.palette = {PaletteChoice::Kind::File, path.toStdString()};
        try {
            LoadChosenPalette(next.palette, {});
            document_.Edit("Palette", next);
        } catch (const std::exception& e) {
            ShowProblem("Palette: " + QString(e.what()));
        }
    });
    connect(grid_, &PaletteGrid::ColorPicked, this,
            [this](int code) { SetStopColor(CodeChoice(code)); });
    connect(view_, &BarView::LineHovered, this, &StudioWindow::ShowHovered);
    connect(fades_->Grid(), &FadeGrid::CellHovered, this, &StudioWindow::ShowHovered);

    ShowHovered({});
    connect(designs_, &DesignRequests::Ready, this, &StudioWindow::ShowResult);
    connect(designs_, &DesignRequests::NearestReady, this, &StudioWindow::ShowNearest);
    connect(compared_, &ComparedChoice::Changed, this, &StudioWindow::RequestCompared);
    connect(compared_, &ComparedChoice::Shown, view_, &BarView::ShowCompared);

    // Fields keep Ctrl+Z for their own text; here undo and redo are the project's from anywhere.
    for (QWidget* field : findChildren<QLineEdit*>())
        field->installEventFilter(this);
    for (QWidget* field : findChildren<QAbstractSpinBox*>())
        field->installEventFilter(this);
    tabs_->tabBar()->installEventFilter(this);

    const QRect room = screen()->availableGeometry();
    // The title bar comes on top of the height asked for.
    resize(std::min(1280, room.width()), std::min(800, room.height() * 9 / 10));
    document_.Reset(NewDesign(), {});
    // Where to begin, until the first edit clears it.
    statusBar()->showMessage(BeginHint);
}

QWidget* StudioWindow::BuildBarTab() {
    auto* tab = new QWidget(tabs_);
    auto* layout = new QVBoxLayout(tab);
    editor_ = new BarEditor(tab);
    layout->addWidget(editor_);

    auto* fields = new QGridLayout;
    layout->addLayout(fields);
    stopColor_ = new QLineEdit(tab);
    stopColor_->setPlaceholderText("3A or #RRGGBB");
    stopColorField_ = new CheckedField(stopColor_, tab);
    fields->addWidget(ControlLabel("S&top colour:", stopColor_, tab), 0, 0);
    fields->addWidget(stopColorField_, 0, 1, Qt::AlignTop);
    stopLine_ = new NumberField(0, 15, tab);
    stopLineField_ = new CheckedField(stopLine_, tab);
    fields->addWidget(ControlLabel("St&op line:", stopLine_, tab), 0, 2);
    fields->addWidget(stopLineField_, 0, 3, Qt::AlignTop);
    stopPosition_ = new QLabel(tab);
    stopPosition_->setAccessibleName("Stop position");
    fields->addWidget(stopPosition_, 0, 4);
    // The least of each is no size but "fill the view".
    zoom_ = new QSpinBox(tab);
    zoom_->setRange(1, 40);
    zoom_->setSpecialValueText("fit");
    zoom_->setSuffix(" px a line");
    fields->addWidget(ControlLabel("&Zoom:", zoom_, tab), 1, 0);
    fields->addWidget(zoom_, 1, 1);
    auto* stripWidth = new QSpinBox(tab);
    stripWidth->setRange(15, 240);
    stripWidth->setSpecialValueText("fit");
    stripWidth->setSuffix(" px");
    fields->addWidget(ControlLabel("Strip width:", stripWidth, tab), 1, 2);
    fields->addWidget(stripWidth, 1, 3);
    fields->setColumnStretch(4, 1);
    // Another mode or rule beside the bar's.
    compared_ = new ComparedChoice(document_, *fields, 2, tab);

    view_ = new BarView(tab);
    layout->addWidget(view_, 1);
    auto* legend = new QLabel(BarView::PlotLegend(), tab);
    legend->setAccessibleName("Plot legend");
    legend->setWordWrap(true);
    layout->addWidget(legend);
    // Alt+B goes to the stops.
    tab->setFocusProxy(editor_);

    connect(zoom_, &QSpinBox::valueChanged, this,
            [this](int pixels) { view_->SetLineHeight(pixels == zoom_->minimum() ? 0 : pixels); });
    connect(stripWidth, &QSpinBox::valueChanged, this, [this, stripWidth](int pixels) {
        view_->SetStripWidth(pixels == stripWidth->minimum() ? 0 : pixels);
    });
    connect(view_, &BarView::LineHeightWanted, this,
            [this](int pixels) { zoom_->setValue(std::max(pixels, zoom_->minimum() + 1)); });
    return tab;
}

void StudioWindow::ConnectStops() {
    connect(editor_, &BarEditor::StopSelected, this, &StudioWindow::SelectStop);
    // A dragged stop is shown where it is, its exact codes asked for, before it is let go.
    connect(editor_, &BarEditor::StopDragged, this, [this](int index, double position) {
        Project next = document_.Current();
        // Moved before its lines are read: the order of a call's arguments is not fixed.
        const int moved = MoveStop(next.bar.stops, index, position);
        view_->ShowStops(StopLines(next.bar), moved);
        RequestDesign(JobFor(next), true);
    });
    connect(editor_, &BarEditor::DragCancelled, this, [this] {
        ShowStops();
        Recompute();
    });
    connect(editor_, &BarEditor::StopMoved, this, [this](int index, double position) {
        Project next = document_.Current();
        const int moved = MoveStop(next.bar.stops, index, position);
        EditStops("Move stop", next, moved);
    });
    connect(editor_, &BarEditor::StopNudged, this, [this](int index, double position) {
        Project next = document_.Current();
        const int moved = MoveStop(next.bar.stops, index, position);
        EditStops("Move stop", next, moved, {NudgeRun, index, moved});
    });
    connect(editor_, &BarEditor::StopAdded, this,
            [this](const ColorChoice& color, double position) {
                Project next = document_.Current();
                const int added = InsertStop(next.bar.stops, {color, position});
                EditStops("Add stop", next, added);
            });
    connect(editor_, &BarEditor::StopWanted, this, &StudioWindow::AddStopAt);
    connect(editor_, &BarEditor::StopColorWanted, this, [this](int index) {
        SelectStop(index);
        ChooseStopColor();
    });
    connect(view_, &BarView::LineDoubleClicked, this, [this](int line) {
        if (const std::optional<double> position = PositionOnLine(document_.Current().bar, line))
            AddStopAt(*position);
    });
    connect(stopColor_, &QLineEdit::editingFinished, this, [this] {
        const std::optional<ColorChoice> color =
            ParseColorChoice(stopColor_->text().trimmed().toStdString());
        if (stopColorField_->Check(color ? QString() : ColorProblem(stopColor_->text())))
            SetStopColor(*color);
    });
    connect(stopLine_, &QSpinBox::valueChanged, this, [this](int line) {
        if (!stopLineField_->Check(stopLine_->Problem(line)))
            return;
        Project next = document_.Current();
        if (const std::optional<double> position = PositionOnLine(next.bar, line)) {
            const int moved = MoveStop(next.bar.stops, selected_, *position);
            EditStops("Move stop", next, moved, {NudgeRun, selected_, moved});
        }
    });
}

void StudioWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    AddAction(file, "&New", QKeySequence::keyBindings(QKeySequence::New), this, [this] {
        if (ConfirmDiscard())
            document_.Reset(NewDesign(), {});
    });
    AddAction(file, "&Open...", QKeySequence::keyBindings(QKeySequence::Open), this, [this] {
        if (!ConfirmDiscard())
            return;
        const QString path = QFileDialog::getOpenFileName(
            this, "Open a project", ProjectFolder(document_.Path()), ProjectFilter);
        if (!path.isEmpty())
            OpenProject(path);
    });
    QMenu* recent = file->addMenu("Open &recent");
    // Read when shown: another studio may have opened or saved a project meanwhile.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] {
        recent->clear();
        const QStringList paths = RecentProjects();
        for (qsizetype i = 0; i < paths.size(); ++i) {
            AddAction(recent, QString("&%1 ").arg(i + 1) + QString(paths[i]).replace('&', "&&"), {},
                      this, [this, path = paths[i]] {
                          if (ConfirmDiscard())
                              OpenProject(path);
                      });
        }
        if (paths.isEmpty())
            recent->addAction("No project yet")->setEnabled(false);
        recent->addSeparator();
        AddAction(recent, "&Clear the list", {}, this, [] {
            ForgetRecentProjects();
        })->setEnabled(!paths.isEmpty());
    });
    // The examples beside the program, each opened as a new design to keep where one likes.
    QMenu* examples = file->addMenu("E&xamples");
    const QDir folder(QString::fromStdString(Utf8FromPath(AppDir() / "examples")));
    for (const QFileInfo& example : folder.entryInfoList({"*.velloran"}, QDir::Files, QDir::Name))
        AddAction(examples, example.completeBaseName(), {}, this, [this, example] {
            if (ConfirmDiscard())
                OpenExample(example.filePath());
        });
    AddAction(file, "&Save", QKeySequence::keyBindings(QKeySequence::Save), this, [this] {
        SendFocusedField();
        if (document_.Path().isEmpty())
            SaveProjectAs();
        else
            SaveProject(document_.Path());
    });
    // Spelt out: not every desktop binds Save As to a key.
    AddAction(file, "Save &as...", {QKeySequence("Ctrl+Shift+S")}, this,
              [this] { SaveProjectAs(); });
    file->addSeparator();
    AddAction(file, "&Quit", QKeySequence::keyBindings(QKeySequence::Quit), this, &QWidget::close);

    // Spelt out as well: the desktop's own redo keys may repeat one, and a key bound twice
    // does nothing.
    QMenu* edit = menuBar()->addMenu("&Edit");
    undo_ = document_.Edits().createUndoAction(this, "&Undo");
    undo_->setShortcut(QKeySequence("Ctrl+Z"));
    redo_ = document_.Edits().createRedoAction(this, "&Redo");
    redo_->setShortcuts({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")});
    edit->addAction(undo_);
    edit->addAction(redo_);
    edit->addSeparator();
    edit->addMenu(output_->CopyAsMenu());

    // What the keys do where no menu item stands for them.
    edit->addSeparator();
    for (const char* key :
         {"Select the stop before or after\tLeft, Right",
          "Move the stop a line\tShift+Left, Shift+Right", "Put a dragged stop back\tEsc",
          "Read the line before or after in the view\tUp, Down"})
        edit->addAction(key)->setEnabled(false);

    BuildStopMenu();
    connect(new ProgramActions(document_, this), &ProgramActions::Problem, this,
            &StudioWindow::ShowProblem);

    QMenu* help = menuBar()->addMenu("&Help");
    AddAction(help, "&About Velloran Studio", {}, this, [this] {
        QMessageBox::about(this, "About Velloran Studio",
                           "Velloran Studio " VELLORAN_VERSION
                           "\nRaster bars and fade tables for the Commodore Plus/4, chosen for "
                           "what the screen shows.");
    });
}

// The stop actions, in the menu and in the context menus of the stops and the view; the Bar
// tab's alone. The menu has no Alt key: its letters are the stop fields', and each action has
// its own shortcut.
void StudioWindow::BuildStopMenu() {
    QMenu* menu = stopMenu_ = menuBar()->addMenu("Stop");
    const auto stops = [this](const QString& what, auto change) {
        return [this, what, change] {
            Project next = document_.Current();
            EditStops(what, next, change(next.bar));
        };
    };
    stopActions_ = {
        AddAction(menu, "&Add stop", {QKeySequence(Qt::Key_Insert)}, this,
                  [this] { AddStopAt(PositionBeside(document_.Current().bar, selected_)); }),
        AddAction(menu, "&Delete stop",
                  {QKeySequence(QKeySequence::Delete), QKeySequence(Qt::Key_Backspace)}, this,
                  [this] {
                      Project next = document_.Current();
                      if (RemoveStop(next.bar.stops, selected_))
                          EditStops("Delete stop", next,
                                    std::min(selected_, int(next.bar.stops.size()) - 1));
                      else
                          ShowStatus("A bar keeps at least two stops");
                  }),
        AddAction(menu, "D&uplicate stop", {QKeySequence("Ctrl+D")}, this,
                  stops("Duplicate stop",
                        [this](BarDesign& bar) { return DuplicateStop(bar, selected_); })),
        AddAction(menu, "&Colour...", {}, this, &StudioWindow::ChooseStopColor),
        AddAction(menu, "&Reverse the bar", {QKeySequence("Ctrl+R")}, this,
                  stops("Reverse the bar",
                        [this](BarDesign& bar) {
                            ReverseStops(bar);
                            return int(bar.stops.size()) - 1 - selected_;
                        })),
        AddAction(menu, "Di&stribute stops evenly", {QKeySequence("Ctrl+Shift+D")}, this,
                  stops("Distribute stops",
                        [this](BarDesign& bar) {
                            DistributeStops(bar);
                            return selected_;
                        })),
    };
    for (QWidget* shown : {static_cast<QWidget*>(editor_), static_cast<QWidget*>(view_)}) {
        shown->setContextMenuPolicy(Qt::ActionsContextMenu);
        shown->addActions(stopActions_);
    }
}

StudioWindow::~StudioWindow() {
    // Nothing the controls send as they go may reach the window, half gone by then: a tab removed
    // would show another. A field that has the focus sends what it holds as it loses it, so it
    // loses it now, while what it reaches is whole.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}

bool StudioWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Not taken here, so that the window's undo and redo have the keys.
        const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
        if (undo_->shortcuts().contains(key) || redo_->shortcuts().contains(key))
            return true;
    } else if (event->type() == QEvent::Shortcut && watched == tabs_->tabBar()) {
        // A tab's mnemonic shows the tab and moves into it.
        watched->event(event);
        tabs_->currentWidget()->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

std::filesystem::path StudioWindow::Folder() const {
    return document_.Path().isEmpty() ? std::filesystem::path()
                                      : PathOf(document_.Path()).parent_path();
}

void StudioWindow::Refresh() {
    const Project& project = document_.Current();
    // What the status bar told of an earlier edit is stale now.
    statusBar()->clearMessage();
    if (project.palette != paletteShown_) {
        paletteShown_ = project.palette;
        try {
            palette_ = LoadChosenPalette(project.palette, {});
        } catch (const std::exception& e) {
            palette_ = {};
            ShowProblem("Palette: " + QString(e.what()));
        }
        grid_->SetPalette(palette_);
    }
    ShowStops();
    settings_->Show(project, JobFor(project).design);
    fades_->Show(project);
    output_->Show(project, JobFor(project).design);
    ShowTitle();
    Recompute();
}

void StudioWindow::ShowTitle() {
    const QString name =
        document_.Path().isEmpty() ? "Untitled" : QFileInfo(document_.Path()).fileName();
    setWindowTitle(name + "[*] — Velloran Studio");
    output_->SetProjectPath(document_.Path());
    setWindowModified(!document_.Edits().isClean());
}

void StudioWindow::Recompute() {
    RequestDesign(JobFor(document_.Current()), false);
    RequestCompared();
}

void StudioWindow::RequestCompared() {
    compared_->Request(JobFor(document_.Current()), tabs_->currentWidget() != fades_);
}

DesignJob StudioWindow::JobFor(const Project& project) const {
    DesignJob job{tabs_->currentWidget() == fades_ ? Design::Fade : Design::Bar, project, palette_};
    // As the project file names its palette, so that the header reads as velloran-cli's.
    if (!document_.Path().isEmpty())
        job.project.palette = RelativePalette(project.palette, Folder());
    return job;
}

void StudioWindow::RequestDesign(const DesignJob& job, bool dragging) {
    if (designs_->Request(job, dragging))
        return;
    // A drag changes the view alone: the output stays the project's until the stop is let go.
    if (!dragging)
        output_->ShowPending();
    ShowSummary();
}

void StudioWindow::ShowNearest(const BarLines& bar) {
    const DesignJob& wanted = designs_->Wanted();
    view_->ShowBar(bar, wanted.palette, wanted.project.bar.mode == BarMode::Nearest);
    ShowSummary();
}

void StudioWindow::ShowResult(const std::shared_ptr<const DesignResult>& shown) {
    const DesignResult& result = *shown;
    if (result.job.design == Design::Bar)
        view_->ShowBar(result.bar, result.job.palette, true);
    else
        fades_->ShowFade(result.job.project.fade.codes, result.fade, result.job.palette);
    if (result.job == JobFor(document_.Current())) {
        problem_ = QString::fromStdString(result.error);
        if (problem_.isEmpty())
            output_->ShowResult(shown);
        else
            output_->ShowError(problem_);
    }
    ShowSummary();
}

void StudioWindow::ShowSummary() {
    const Project& project = designs_->Wanted().project;
    QString text;
    if (designs_->Wanted().design == Design::Fade) {
        text = QString("%1 colours towards %2 in %3 steps")
                   .arg(project.fade.codes.size())
                   .arg(QString::fromStdString(ColorChoiceText(project.fade.to)))
                   .arg(project.fade.steps);
        if (output_->Pending())
            text += " · working out the table…";
    } else {
        text = view_->Summary();
        if (!view_->Exact())
            text += " · the nearest codes; the exact ones are on their way";
        else if (output_->Pending())
            text += " · working out the exact codes…";
    }
    summary_->setText(text);
}

// What the pointer is on, or how to read a line or a cell when it is on none.
void StudioWindow::ShowHovered(const QString& text) {
    if (!text.isEmpty())
        hover_->setText(text);
    else if (tabs_->currentWidget() == fades_)
        hover_->setText("Point at a cell, or move with the arrows in the grid, to read its code");
    else
        hover_->setText("Point at a line, or move with Up and Down in the view, to read its codes");
}

bool StudioWindow::Working() const {
    return output_->Pending() || (designs_->Wanted().design == Design::Bar && !view_->Exact());
}

// Selecting changes no input, so nothing is made again.
void StudioWindow::SelectStop(int index) {
    if (index != selected_)
        document_.EndRun();
    selected_ = index;
    ShowStops();
}

void StudioWindow::ShowStops() {
    const BarDesign& bar = document_.Current().bar;
    selected_ = std::clamp(selected_, 0, int(bar.stops.size()) - 1);
    std::vector<TColor> colors;
    colors.reserve(bar.stops.size());
    for (const BarStop& stop : bar.stops)
        colors.push_back(stop.color.ColorIn(palette_));
    editor_->Show(bar, colors, selected_);
    const std::vector<int> lines = StopLines(bar);
    view_->ShowStops(lines, selected_);
    const BarStop& stop = bar.stops[selected_];
    stopColor_->setText(QString::fromStdString(ColorChoiceText(stop.color)));
    stopColorField_->ClearProblem();
    {
        const QSignalBlocker blocker(stopLine_);
        stopLine_->SetLimits(0, LastStopLine(bar));
        if (stopLine_->value() != lines[selected_])
            stopLine_->setValue(lines[selected_]);
    }
    stopLineField_->ClearProblem();
    stopPosition_->setText(QString("at %1 %").arg(stop.position.value()));
}

void StudioWindow::ChooseStopColor() {
    auto* dialog =
        new StopColorDialog(palette_, document_.Current().bar.stops[selected_].color, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The stop chosen when the dialog opened, whatever is selected meanwhile.
    connect(dialog, &QDialog::accepted, this, [this, dialog, stop = selected_] {
        selected_ = std::min(stop, int(document_.Current().bar.stops.size()) - 1);
        SetStopColor(*dialog->Choice());
    });
    dialog->open();
}

void StudioWindow::SetStopColor(const ColorChoice& color) {
    Project next = document_.Current();
    next.bar.stops[selected_].color = color;
    document_.Edit("Stop colour", next, {}, {selected_, selected_});
}

void StudioWindow::AddStopAt(double position) {
    Project next = document_.Current();
    // The bar's own colour there, so that the bar looks the same until the stop is changed.
    const TColor color =
        NearestBar(next, palette_).targets[std::size_t(StopLine(next.bar, position))];
    const int added = InsertStop(next.bar.stops, {ColorChoice{std::nullopt, color}, position});
    EditStops("Add stop", next, added);
}

void StudioWindow::EditStops(const QString& what, const Project& next, int selected, EditRun run) {
    const int before = selected_;
    selected_ = selected;
    if (next == document_.Current())
        ShowStops();
    else
        document_.Edit(what, next, run, {before, selected});
}

void StudioWindow::ShowStatus(const QString& message) {
    statusBar()->showMessage(message, 10000);
}

void StudioWindow::ShowProblem(const QString& message) {
    ShowStatus(message);
    auto* box =
        new QMessageBox(QMessageBox::Warning, "Velloran Studio", message, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

std::optional<Project> StudioWindow::ReadProject(const QString& path) {
    try {
        Project project = ReadProjectFile(PathOf(path));
        // In order, as the editor keeps them: a file may list a stop before one it stands after.
        PlaceStops(project.bar.stops);
        // Held by its absolute path, so that the palette stays the same file on Save as.
        project.palette = AbsolutePalette(project.palette, PathOf(path).parent_path());
        return project;
    } catch (const std::exception& e) {
        ShowProblem(e.what());
        return std::nullopt;
    }
}

bool StudioWindow::OpenProject(const QString& path) {
    const std::optional<Project> project = ReadProject(path);
    if (!project)
        return false;
    document_.Reset(*project, path);
    RememberRecentProject(path);
    return true;
}

bool StudioWindow::OpenExample(const QString& path) {
    const std::optional<Project> project = ReadProject(path);
    if (!project)
        return false;
    document_.Reset(*project, {});
    ShowStatus("The example " + QFileInfo(path).completeBaseName() +
               ", a new design: Save keeps it where you choose");
    return true;
}

bool StudioWindow::SaveProject(const QString& path) {
    Project project = document_.Current();
    project.palette = RelativePalette(project.palette, PathOf(path).parent_path());
    const QString error = WriteWholeFile(path, QByteArray::fromStdString(ProjectText(project)));
    if (!error.isEmpty()) {
        ShowProblem(error);
        return false;
    }
    document_.MarkSaved(path);
    RememberRecentProject(path);
    // The project is as it was, so the fields keep what is typed in them; the header of the
    // output names the palette from the new folder.
    ShowTitle();
    Recompute();
    return true;
}

// False when the user cancels the dialog or the save fails.
bool StudioWindow::SaveProjectAs() {
    SendFocusedField();
    const QString path =
        AskSavePath(this, "Save the project", BesideProject(document_.Path(), "velloran"),
                    ProjectFilter, "velloran");
    return !path.isEmpty() && SaveProject(path);
}

bool StudioWindow::ConfirmDiscard() {
    SendFocusedField();
    if (document_.Edits().isClean())
        return true;
    const auto answer = QMessageBox::question(
        this, "Velloran Studio", "The project has unsaved changes. Save them?",
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == QMessageBox::Save)
        return document_.Path().isEmpty() ? SaveProjectAs() : SaveProject(document_.Path());
    return answer == QMessageBox::Discard;
}

void StudioWindow::closeEvent(QCloseEvent* event) {
    if (ConfirmDiscard())
        event->accept();
    else
        event->ignore();
}

} // namespace velloran
