#include "studio/program/program_actions.h"

#include "project/palette_choice.h"
#include "studio/document/design_worker.h"
#include "studio/document/file_dialogs.h"
#include "studio/document/project_document.h"
#include "studio/document/whole_file.h"
#include "studio/fields/focused_field.h"
#include "studio/program/emulator_command.h"
#include "studio/program/preferences_dialog.h"
#include "studio/program/program_settings_dialog.h"
#include "studio/program/studio_preferences.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>

namespace velloran {

ProgramActions::ProgramActions(ProjectDocument& document, QMainWindow* window)
    : QObject(window), document_(document), window_(window), worker_(new DesignWorker(this)) {
    connect(worker_, &DesignWorker::Done, this,
            [this](const std::shared_ptr<const DesignResult>& result) { Finish(*result); });
    QMenu* menu = window->menuBar()->addMenu("R&un");
    QAction* run = menu->addAction("&Run program");
    run->setShortcut(Qt::Key_F5);
    connect(run, &QAction::triggered, this, &ProgramActions::Run);
    connect(menu->addAction("&Export program..."), &QAction::triggered, this, [this] {
        const QString path =
            AskSavePath(window_, "Export the program", BesideProject(document_.Path(), "prg"),
                        "Plus/4 programs (*.prg)", "prg");
        if (!path.isEmpty())
            ExportProgram(path);
    });
    connect(menu->addAction("Program &settings..."), &QAction::triggered, this, [this] {
        auto* dialog = new ProgramSettingsDialog(document_.Current(), window_);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QDialog::accepted, this, [this, dialog] {
            if (const std::optional<Project> next = dialog->Result())
                document_.Edit("Program settings", *next);
        });
        dialog->open();
    });
    menu->addSeparator();
    connect(menu->addAction("&Preferences..."), &QAction::triggered, this, [this] {
        auto* dialog = new PreferencesDialog(window_);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
}

QString ProgramActions::FileName() const {
    return QFileInfo(BesideProject(document_.Path(), "prg")).fileName();
}

void ProgramActions::ExportProgram(const QString& path) {
    Start(path, std::nullopt);
}

void ProgramActions::Run() {
    // Made when first needed, so that a studio never run leaves nothing behind.
    if (!runs_)
        runs_.emplace();
    if (!runs_->isValid()) {
        emit Problem("No folder for the program: " + runs_->errorString());
        runs_.reset();
        return;
    }
    const QString file = runs_->filePath(FileName());
    std::optional<EmulatorCommand> command =
        EmulatorFor(EmulatorSetting(), file, document_.Current().output.video);
    if (!command) {
        emit Problem("No emulator found to run the program: none of " + KnownEmulatorNames() +
                     " is on the PATH. Install one, or set its command in Run > Preferences.");
        return;
    }
    Start(file, std::move(command));
}

void ProgramActions::Start(const QString& path, std::optional<EmulatorCommand> run) {
    SendFocusedField();
    job_ = {Design::Bar, document_.Current(), {}};
    job_.project.output.format = OutputFormat::Prg;
    try {
        // The studio holds a palette file by its absolute path.
        job_.palette = LoadChosenPalette(job_.project.palette, {});
    } catch (const std::exception& e) {
        emit Problem("No program: " + QString::fromUtf8(e.what()));
        return;
    }
    path_ = path;
    run_ = std::move(run);
    window_->statusBar()->showMessage("Working out the program…");
    worker_->Start(job_);
}

void ProgramActions::Finish(const DesignResult& result) {
    if (!(result.job == job_) || path_.isEmpty())
        return;
    const QString path = std::exchange(path_, {});
    window_->statusBar()->clearMessage();
    if (!result.error.empty()) {
        emit Problem("No program: " + QString::fromStdString(result.error));
        return;
    }
    const QString error = WriteWholeFile(path, QByteArray::fromStdString(result.text));
    if (!error.isEmpty()) {
        emit Problem(error);
        return;
    }
    emit Written(path);
    if (!run_)
        return;
    if (!QProcess::startDetached(run_->program, run_->arguments)) {
        emit Problem(CommandLine(*run_) + ": the emulator could not be started");
        return;
    }
    window_->statusBar()->showMessage("Running: " + CommandLine(*run_));
}

} // namespace velloran
