#pragma once

#include "project/project.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QUndoStack>

namespace velloran {

// Edits that undo as one when they follow each other in one burst: those of one kind (a stop
// moved a line at a time, say) where each finds its subject (the stop's index) where the last
// left it, each within a second of the last, and nothing else done between.
struct EditRun {
    int kind = 0; // 0: an edit on its own
    int from = 0;
    int to = 0;
};

// The stop an edit changes, selected before and after it, so that undo and redo select it
// again; -1: an edit of no one stop.
struct StopChange {
    int before = -1;
    int after = -1;
};

// The project being edited. Every change is an undoable edit on one stack; the widgets show the
// project and send edits, and repaint when it changes.
class ProjectDocument : public QObject {
    Q_OBJECT
public:
    explicit ProjectDocument(QObject* parent = nullptr);

    const Project& Current() const { return project_; }
    QUndoStack& Edits() { return edits_; }
    // The file the project was last read from or saved to; empty for a new project.
    const QString& Path() const { return path_; }

    // Records an edit named what (as the Edit menu shows it); nothing when next is the same.
    void Edit(const QString& what, const Project& next, EditRun run = {}, StopChange stop = {});
    // Ends a burst of edits: something else was done.
    void EndRun() { runEnd_ = -1; }
    // Starts over with a project read or made anew: no edits to undo, nothing unsaved.
    void Reset(const Project& project, const QString& path);
    void MarkSaved(const QString& path);

    // How long a burst waits for its next edit.
    static constexpr qint64 RunPauseMs = 1000;

signals:
    // Before Changed when an edit of a stop is undone or done again.
    void StopSelected(int index);
    void Changed();

private:
    friend class ProjectEdit;
    void Set(const Project& project, int selected);

    Project project_;
    QUndoStack edits_;
    QString path_;
    // Where the last edit of a burst left the stack, and when; -1: no burst open.
    int runEnd_ = -1;
    QElapsedTimer sinceRunEdit_;
};

} // namespace velloran
