#pragma once

#include "project/project.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

namespace velloran {

// Edits that undo as one when they follow each other: those of one kind (a stop moved a line
// at a time, say) where each finds its subject (the stop's index) where the last left it.
struct EditRun {
    int kind = 0; // 0: an edit on its own
    int from = 0;
    int to = 0;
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
    void Edit(const QString& what, const Project& next, EditRun run = {});
    // Starts over with a project read or made anew: no edits to undo, nothing unsaved.
    void Reset(const Project& project, const QString& path);
    void MarkSaved(const QString& path);

signals:
    void Changed();

private:
    friend class ProjectEdit;
    void Set(const Project& project);

    Project project_;
    QUndoStack edits_;
    QString path_;
};

} // namespace velloran
