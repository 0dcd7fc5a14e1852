#pragma once

#include "core/colour/color.h"
#include "core/raster/bar_palette.h"
#include "project/project.h"
#include "studio/project_document.h"

#include <QMainWindow>
#include <filesystem>
#include <optional>

class QLabel;
class QLineEdit;
class QTabWidget;

namespace velloran {

class BarEditor;
class BarView;
class FadePanel;
class OutputPanel;
class PaletteGrid;
class SettingsPanel;

// Velloran Studio's window: the palette, the bar's stops and settings, its preview and the
// output, all shown from one project document that every control edits.
class StudioWindow : public QMainWindow {
    Q_OBJECT
public:
    StudioWindow();
    ~StudioWindow() override;

    ProjectDocument& Document() { return document_; }
    // Each reports a failure in a message box and keeps the current work.
    bool OpenProject(const QString& path);
    bool SaveProject(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void Refresh();
    void Recompute();
    void ShowProblem(const QString& message);
    // Asks what to do with unsaved changes; false when the user cancels.
    bool ConfirmDiscard();
    bool SaveProjectAs();
    void SelectStop(int index);
    void ShowStops();
    void SetStopColor(const ColorChoice& color);
    // The project's folder, where a palette file is found from; empty while it has no file.
    std::filesystem::path Folder() const;

    ProjectDocument document_;
    TPalette palette_{};
    // palette_ made ready for the bar modes under the project's rule, kept across edits of the
    // bar, which far outnumber changes of the palette or the rule.
    std::optional<BarPalette> barPalette_;
    std::optional<PaletteChoice> paletteShown_; // the project's palette that palette_ holds
    int selected_ = 0;

    PaletteGrid* grid_;
    SettingsPanel* settings_;
    QTabWidget* tabs_;
    QWidget* barInfo_;
    BarEditor* editor_;
    QLineEdit* stopColor_;
    BarView* view_;
    QLabel* hover_;
    QLabel* summary_;
    FadePanel* fades_;
    OutputPanel* output_;
};

} // namespace velloran
