#include "studio/project_document.h"

#include <QUndoCommand>

namespace velloran {

// An edit keeps the whole project before and after it: a project is a few hundred bytes.
class ProjectEdit : public QUndoCommand {
public:
    ProjectEdit(ProjectDocument& document, const QString& what, Project before, Project after)
        : QUndoCommand(what), document_(document), before_(std::move(before)),
          after_(std::move(after)) {}

    void undo() override { document_.Set(before_); }
    void redo() override { document_.Set(after_); }

private:
    ProjectDocument& document_;
    Project before_;
    Project after_;
};

ProjectDocument::ProjectDocument(QObject* parent) : QObject(parent) {}

void ProjectDocument::Edit(const QString& what, const Project& next) {
    if (next != project_)
        edits_.push(new ProjectEdit(*this, what, project_, next));
}

void ProjectDocument::Reset(const Project& project, const QString& path) {
    edits_.clear();
    path_ = path;
    Set(project);
}

void ProjectDocument::MarkSaved(const QString& path) {
    path_ = path;
    edits_.setClean();
}

void ProjectDocument::Set(const Project& project) {
    project_ = project;
    emit Changed();
}

} // namespace velloran
