#pragma once

#include "export/design_job.h"
#include "studio/program/emulator_command.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <optional>

class QMainWindow;

namespace velloran {

class DesignWorker;
class ProjectDocument;

// The Run menu: the bar's Plus/4 program run on an emulator (F5) or exported, where the program
// shows the bar, and the preferences. The program is the one velloran-cli writes with --format
// prg for the same project.
class ProgramActions : public QObject {
    Q_OBJECT
public:
    // Adds the menu to the window's menu bar.
    ProgramActions(ProjectDocument& document, QMainWindow* window);

    // The bar is worked out on a thread of its own, and the program written when it is done:
    // Written tells the file, Problem any failure, which Run tells at once when it has no
    // emulator. Run writes the program into a folder of its own, made at the first run and
    // removed with the window, and starts the emulator without waiting for it, telling the
    // command in the status bar. The last asked for wins.
    void Run();
    void ExportProgram(const QString& path);

signals:
    void Written(const QString& path);
    void Problem(const QString& message);

private:
    // The program's file name: the project's, or untitled.prg.
    QString FileName() const;
    void Start(const QString& path, std::optional<EmulatorCommand> run);
    void Finish(const DesignResult& result);

    ProjectDocument& document_;
    QMainWindow* window_;
    std::optional<QTemporaryDir> runs_;
    DesignWorker* worker_;
    DesignJob job_;
    // Where the program asked for goes, and the emulator to run it on.
    QString path_;
    std::optional<EmulatorCommand> run_;
};

} // namespace velloran
