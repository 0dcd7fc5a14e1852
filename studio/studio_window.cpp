#include "studio/studio_window.h"

#include "core/utf8_path.h"
#include "export/design_output.h"
#include "export/project_command.h"
#include "project/bar_lines.h"
#include "project/color_choice.h"
#include "project/fade_steps.h"
#include "project/project_file.h"
#include "project/stop_operations.h"
#include "studio/bar_editor.h"
#include "studio/bar_view.h"
#include "studio/fade_panel.h"
#include "studio/output_panel.h"
#include "studio/palette_grid.h"
#include "studio/program_actions.h"
#include "studio/settings_panel.h"
#include "studio/whole_file.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace velloran {

namespace {

constexpr char ProjectFilter[] = "Velloran projects (*.velloran)";

template <typename Receiver, typename Slot>
void AddAction(QMenu* menu, const QString& text, const QKeySequence& shortcut, Receiver* receiver,
               Slot slot) {
    QAction* action = menu->addAction(text);
    action->setShortcut(shortcut);
    QObject::connect(action, &QAction::triggered, receiver, slot);
}

std::filesystem::path PathOf(const QString& path) {
    return PathFromUtf8(path.toStdString());
}

} // namespace

StudioWindow::StudioWindow() {
    auto* splitter = new QSplitter(this);
    setCentralWidget(splitter);

    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    grid_ = new PaletteGrid(left);
    leftLayout->addWidget(grid_, 0, Qt::AlignHCenter);
    settings_ = new SettingsPanel(left);
    leftLayout->addWidget(settings_);
    leftLayout->addStretch();

    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    tabs_ = new QTabWidget(right);
    tabs_->setAccessibleName("Designs");
    rightLayout->addWidget(tabs_, 3);

    auto* barTab = new QWidget(tabs_);
    auto* barLayout = new QVBoxLayout(barTab);
    editor_ = new BarEditor(barTab);
    barLayout->addWidget(editor_);
    auto* stopRow = new QFormLayout;
    barLayout->addLayout(stopRow);
    stopColor_ = new QLineEdit(barTab);
    stopColor_->setAccessibleName("Stop colour");
    stopColor_->setPlaceholderText("3A or #RRGGBB");
    stopRow->addRow("S&top colour:", stopColor_);
    auto* zoom = new QSpinBox(barTab);
    zoom->setRange(1, 16);
    zoom->setSuffix("x");
    zoom->setAccessibleName("Zoom");
    stopRow->addRow("&Zoom:", zoom);
    auto* scroll = new QScrollArea(barTab);
    scroll->setWidgetResizable(true);
    view_ = new BarView(scroll);
    scroll->setWidget(view_);
    barLayout->addWidget(scroll, 1);
    tabs_->addTab(barTab, "&Bar");
    fades_ = new FadePanel(tabs_);
    tabs_->addTab(fades_, "Fa&des");
    // Beneath the tabs, not in them: a label's new text asks the layouts above it to settle
    // again, and a tab widget answers that by repainting all it holds, on every edit.
    barInfo_ = new QWidget(right);
    auto* infoLayout = new QVBoxLayout(barInfo_);
    infoLayout->setContentsMargins({});
    summary_ = new QLabel(barInfo_);
    summary_->setAccessibleName("Bar dE00");
    hover_ = new QLabel(barInfo_);
    hover_->setAccessibleName("Line under the pointer");
    infoLayout->addWidget(summary_);
    infoLayout->addWidget(hover_);
    rightLayout->addWidget(barInfo_);

    output_ = new OutputPanel(right);
    rightLayout->addWidget(output_, 2);
    splitter->setStretchFactor(1, 1);

    BuildMenus();
    statusBar();

    connect(&document_, &ProjectDocument::Changed, this, &StudioWindow::Refresh);
    connect(&document_.Edits(), &QUndoStack::cleanChanged, this,
            [this](bool clean) { setWindowModified(!clean); });
    const auto edit = [this](const QString& what, const Project& next) {
        document_.Edit(what, next);
    };
    connect(settings_, &SettingsPanel::Edited, this, edit);
    connect(fades_, &FadePanel::Edited, this, edit);
    connect(fades_, &FadePanel::Problem, this, &StudioWindow::ShowProblem);
    // The output is the shown tab's: the bar's codes or the fade's tables.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        barInfo_->setVisible(tabs_->currentWidget() != fades_);
        Recompute();
    });
    connect(output_, &OutputPanel::Edited, this, edit);
    connect(settings_, &SettingsPanel::Problem, this, &StudioWindow::ShowProblem);
    connect(output_, &OutputPanel::Problem, this, &StudioWindow::ShowProblem);
    connect(settings_, &SettingsPanel::PaletteFileWanted, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, "Open a palette");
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
    connect(editor_, &BarEditor::StopSelected, this, &StudioWindow::SelectStop);
    connect(editor_, &BarEditor::StopMoved, this, [this](int index, double position) {
        Project next = document_.Current();
        selected_ = MoveStop(next.bar.stops, index, position);
        document_.Edit("Move stop", next);
    });
    connect(editor_, &BarEditor::StopAdded, this,
            [this](const ColorChoice& color, double position) {
                Project next = document_.Current();
                selected_ = InsertStop(next.bar.stops, {color, position});
                document_.Edit("Add stop", next);
            });
    connect(editor_, &BarEditor::StopRemoved, this, [this](int index) {
        Project next = document_.Current();
        if (!RemoveStop(next.bar.stops, index)) {
            statusBar()->showMessage("A bar keeps at least two stops", 3000);
            return;
        }
        selected_ = std::min(index, int(next.bar.stops.size()) - 1);
        document_.Edit("Delete stop", next);
    });
    connect(stopColor_, &QLineEdit::editingFinished, this, [this] {
        const QString text = stopColor_->text().trimmed();
        const std::optional<ColorChoice> color = ParseColorChoice(text.toStdString());
        if (!color) {
            ShowProblem("Stop colour: '" + text +
                        "' is not a palette code 00-7F or a colour #RRGGBB");
            Refresh();
            return;
        }
        SetStopColor(*color);
    });
    connect(zoom, &QSpinBox::valueChanged, view_, &BarView::SetZoom);
    connect(view_, &BarView::LineHovered, hover_, &QLabel::setText);

    resize(1100, 720);
    document_.Reset(Project{}, {});
}

void StudioWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    AddAction(file, "&New", QKeySequence::New, this, [this] {
        if (ConfirmDiscard())
            document_.Reset(Project{}, {});
    });
    AddAction(file, "&Open...", QKeySequence::Open, this, [this] {
        if (!ConfirmDiscard())
            return;
        const QString path =
            QFileDialog::getOpenFileName(this, "Open a project", {}, ProjectFilter);
        if (!path.isEmpty())
            OpenProject(path);
    });
    AddAction(file, "&Save", QKeySequence::Save, this, [this] {
        if (document_.Path().isEmpty())
            SaveProjectAs();
        else
            SaveProject(document_.Path());
    });
    AddAction(file, "Save &as...", QKeySequence::SaveAs, this, [this] { SaveProjectAs(); });
    file->addSeparator();
    AddAction(file, "&Quit", QKeySequence::Quit, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu("&Edit");
    QAction* undo = document_.Edits().createUndoAction(this, "&Undo");
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = document_.Edits().createRedoAction(this, "&Redo");
    redo->setShortcuts({QKeySequence("Ctrl+Shift+Z"), QKeySequence::Redo});
    edit->addAction(undo);
    edit->addAction(redo);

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

StudioWindow::~StudioWindow() {
    // The controls would outlive the document, and a field that loses its focus as the window
    // goes would edit it.
    delete centralWidget();
}

std::filesystem::path StudioWindow::Folder() const {
    return document_.Path().isEmpty() ? std::filesystem::path()
                                      : PathOf(document_.Path()).parent_path();
}

void StudioWindow::Refresh() {
    const Project& project = document_.Current();
    if (project.palette != paletteShown_) {
        paletteShown_ = project.palette;
        try {
            palette_ = LoadChosenPalette(project.palette, {});
        } catch (const std::exception& e) {
            palette_ = {};
            ShowProblem("Palette: " + QString(e.what()));
        }
        barPalette_.reset();
        grid_->SetPalette(palette_);
    }
    ShowStops();
    settings_->Show(project);
    fades_->Show(project);
    output_->Show(project);

    const QString name =
        document_.Path().isEmpty() ? "Untitled" : QFileInfo(document_.Path()).fileName();
    setWindowTitle(name + "[*] — Velloran Studio");
    setWindowModified(!document_.Edits().isClean());
    Recompute();
}

void StudioWindow::Recompute() {
    // As the project file names its palette, so that the header reads as velloran-cli's.
    Project project = document_.Current();
    if (!document_.Path().isEmpty())
        project.palette = RelativePalette(project.palette, Folder());
    try {
        if (tabs_->currentWidget() == fades_) {
            const DesignOutput output = FadeOutput(project, ComputeFade(project, palette_),
                                                   palette_, FadeCommandHeader(project));
            output_->ShowResult(output.text, output.picture);
            fades_->ShowGrid(output.picture);
            return;
        }
        if (!barPalette_ || barPalette_->method() != project.rule)
            barPalette_.emplace(palette_, project.rule);
        const BarLines bar = ComputeBar(project, palette_, *barPalette_);
        const DesignOutput output = BarOutput(project, bar, palette_, BarCommandHeader(project));
        output_->ShowResult(output.text, output.picture);
        view_->ShowBar(output.picture, bar);
        summary_->setText(view_->Summary());
    } catch (const std::exception& e) {
        output_->ShowError(e.what());
    }
}

// Selecting changes no input, so nothing is made again.
void StudioWindow::SelectStop(int index) {
    selected_ = index;
    ShowStops();
}

void StudioWindow::ShowStops() {
    const BarDesign& bar = document_.Current().bar;
    selected_ = std::clamp(selected_, 0, int(bar.stops.size()) - 1);
    std::vector<TColor> colors;
    for (const BarStop& stop : bar.stops)
        colors.push_back(stop.color.ColorIn(palette_));
    editor_->Show(bar.stops, colors, bar.lines, selected_);
    stopColor_->setText(QString::fromStdString(ColorChoiceText(bar.stops[selected_].color)));
}

void StudioWindow::SetStopColor(const ColorChoice& color) {
    Project next = document_.Current();
    next.bar.stops[selected_].color = color;
    document_.Edit("Stop colour", next);
}

void StudioWindow::ShowProblem(const QString& message) {
    statusBar()->showMessage(message, 10000);
    auto* box =
        new QMessageBox(QMessageBox::Warning, "Velloran Studio", message, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

bool StudioWindow::OpenProject(const QString& path) {
    try {
        Project project = ReadProjectFile(PathOf(path));
        // Held by its absolute path, so that the palette stays the same file on Save as.
        project.palette = AbsolutePalette(project.palette, PathOf(path).parent_path());
        document_.Reset(project, path);
        return true;
    } catch (const std::exception& e) {
        ShowProblem(e.what());
        return false;
    }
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
    Refresh();
    return true;
}

// False when the user cancels the dialog or the save fails.
bool StudioWindow::SaveProjectAs() {
    QString path =
        QFileDialog::getSaveFileName(this, "Save the project", document_.Path(), ProjectFilter);
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += ".velloran";
    return SaveProject(path);
}

bool StudioWindow::ConfirmDiscard() {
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
