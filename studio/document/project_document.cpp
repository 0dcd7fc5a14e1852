#include "studio/document/project_document.h"

#include <QUndoCommand>

namespace velloran {

// An edit keeps the whole project before and after it: a project is a few hundred bytes.
class ProjectEdit : public QUndoCommand {
public:
    ProjectEdit(ProjectDocument& document, const QString& what, Project before, Project after,
                EditRun run)
        : QUndoCommand(what), document_(document), before_(std::move(before)),
          after_(std::move(after)), run_(run) {}

    void undo() override { document_.Set(before_); }
    void redo() override { document_.Set(after_); }
    int id() const override { return run_.kind == 0 ? -1 : run_.kind; }

    bool mergeWith(const QUndoCommand* command) override {
        const auto* next = static_cast<const ProjectEdit*>(command);
        if (next->run_.from != run_.to)
            return false;
        after_ = next->after_;
        run_.to = next->run_.to;
        // A run that ends where it began leaves nothing to undo.
        setObsolete(after_ == before_);
        return true;
    }

private:
    ProjectDocument& document_;
    Project before_;
    Project after_;
    EditRun run_;
};

ProjectDocument::ProjectDocument(QObject* parent) : QObject(parent) {}

void ProjectDocument::Edit(const QString& what, const Project& next, EditRun run) {
    if (next != project_)
        edits_.push(new ProjectEdit(*this, what, project_, next, run));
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
