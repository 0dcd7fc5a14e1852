#pragma once

#include "core/colour/color.h"
#include "export/design_job.h"
#include "project/project.h"
#include "studio/document/project_document.h"

#include <QMainWindow>
#include <filesystem>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class QTabWidget;

namespace velloran {

class BarEditor;
class BarView;
class CheckedField;
class ComparedChoice;
class DesignRequests;
class FadePanel;
class NumberField;
class OutputPanel;
class PaletteGrid;
class SettingsPanel;

// Velloran Studio's window: the palette and the settings, the bar's stops over the view of what
// the screen shows (or the fade table's grid), and the output, all shown from one project
// document that every control edits. The codes are worked out off the window's thread, the
// newest edit first; until they come the view shows the nearest codes and the output says so.
class StudioWindow : public QMainWindow {
    Q_OBJECT
public:
    StudioWindow();
    ~StudioWindow() override;

    ProjectDocument& Document() { return document_; }
    // Each reports a failure in a message box and keeps the current work. An example opens as a
    // new design, to be saved elsewhere.
    bool OpenProject(const QString& path);
    bool OpenExample(const QString& path);
    bool SaveProject(const QString& path);
    // Whether the exact result of what is shown is still being worked out.
    bool Working() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildStopMenu();
    QWidget* BuildBarTab();
    void ConnectStops();
    void Refresh();
    void ShowTitle();
    void Recompute();
    void RequestCompared();
    DesignJob JobFor(const Project& project) const;
    // Shows the job's result when it is known, else asks the worker for it; a bar shows its
    // nearest codes meanwhile, at once while a stop is dragged.
    void RequestDesign(const DesignJob& job, bool dragging);
    void ShowResult(const std::shared_ptr<const DesignResult>& result);
    void ShowNearest(const BarLines& bar);
    void ShowSummary();
    void ShowHovered(const QString& text);
    void ShowProblem(const QString& message);
    void ShowStatus(const QString& message);
    std::optional<Project> ReadProject(const QString& path);
    // Asks what to do with unsaved changes; false when the user cancels.
    bool ConfirmDiscard();
    bool SaveProjectAs();
    void SelectStop(int index);
    void ShowStops();
    void ChooseStopColor();
    void SetStopColor(const ColorChoice& color);
    // A stop of the bar's own colour on the line of the position, selected.
    void AddStopAt(double position);
    void EditStops(const QString& what, const Project& next, int selected, EditRun run = {});
    // The project's folder, where a palette file is found from; empty while it has no file.
    std::filesystem::path Folder() const;

    ProjectDocument document_;
    TPalette palette_{};
    std::optional<PaletteChoice> paletteShown_; // the project's palette that palette_ holds
    int selected_ = 0;

    QAction* undo_;
    QList<QAction*> stopActions_;
    QMenu* stopMenu_;
    QAction* redo_;
    DesignRequests* designs_;
    // Another mode's or rule's bar, shown beside the project's.
    ComparedChoice* compared_;
    QString problem_; // the output's error, for the line under the view

    PaletteGrid* grid_;
    SettingsPanel* settings_;
    QTabWidget* tabs_;
    BarEditor* editor_;
    QLineEdit* stopColor_;
    CheckedField* stopColorField_;
    NumberField* stopLine_;
    CheckedField* stopLineField_;
    QLabel* stopPosition_;
    QSpinBox* zoom_;
    BarView* view_;
    QLabel* hover_;
    QLabel* summary_;
    FadePanel* fades_;
    OutputPanel* output_;
};

} // namespace velloran
