#include "studio/program/program_actions.h"

#include "export/bar_program.h"
#include "project/bar_lines.h"
#include "project/palette_choice.h"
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

namespace {

// The project's bar as a program, as velloran-cli's --format prg writes it.
QByteArray ProgramBytes(const Project& design) {
    Project project = design;
    project.output.format = OutputFormat::Prg;
    // The studio holds a palette file by its absolute path.
    const TPalette palette = LoadChosenPalette(project.palette, {});
    PreparedBarPalette prepared;
    const BarLines bar = ComputeBar(project, palette, prepared).value();
    const std::string bytes = ProgramText(project.output, bar.codes, {});
    return QByteArray::fromStdString(bytes);
}

} // namespace

ProgramActions::ProgramActions(ProjectDocument& document, QMainWindow* window)
    : QObject(window), document_(document), window_(window) {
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

bool ProgramActions::ExportProgram(const QString& path) {
    SendFocusedField();
    QByteArray bytes;
    try {
        bytes = ProgramBytes(document_.Current());
    } catch (const std::exception& e) {
        emit Problem("No program: " + QString::fromUtf8(e.what()));
        return false;
    }
    const QString error = WriteWholeFile(path, bytes);
    if (!error.isEmpty())
        emit Problem(error);
    return error.isEmpty();
}

bool ProgramActions::Run() {
    // Made when first needed, so that a studio never run leaves nothing behind.
    if (!runs_)
        runs_.emplace();
    if (!runs_->isValid()) {
        emit Problem("No folder for the program: " + runs_->errorString());
        runs_.reset();
        return false;
    }
    const QString file = runs_->filePath(FileName());
    if (!ExportProgram(file))
        return false;
    const std::optional<EmulatorCommand> command = EmulatorFor(EmulatorSetting(), file);
    if (!command) {
        emit Problem("No emulator found to run the program: none of " + KnownEmulatorNames() +
                     " is on the PATH. Install one, or set its command in Run > Preferences.");
        return false;
    }
    if (!QProcess::startDetached(command->program, command->arguments)) {
        emit Problem(CommandLine(*command) + ": the emulator could not be started");
        return false;
    }
    window_->statusBar()->showMessage("Running: " + CommandLine(*command));
    return true;
}

} // namespace velloran
