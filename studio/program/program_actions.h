#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <optional>

class QMainWindow;

namespace velloran {

class ProjectDocument;

// The Run menu: the bar's Plus/4 program run on an emulator (F5) or exported, where the program
// shows the bar, and the preferences. The program is the one velloran-cli writes with --format
// prg for the same project.
class ProgramActions : public QObject {
    Q_OBJECT
public:
    // Adds the menu to the window's menu bar.
    ProgramActions(ProjectDocument& document, QMainWindow* window);

    // Each reports a failure through Problem and returns false. Run writes the program into a
    // folder of its own, made at the first run and removed with the window, and starts the emulator
    // without waiting for it, telling the command in the status bar.
    bool Run();
    bool ExportProgram(const QString& path);

signals:
    void Problem(const QString& message);

private:
    // The program's file name: the project's, or untitled.prg.
    QString FileName() const;

    ProjectDocument& document_;
    QMainWindow* window_;
    std::optional<QTemporaryDir> runs_;
};

} // namespace velloran
