#include "studio/document/project_document.h"

#include <QUndoCommand>

namespace velloran {

// An edit keeps the whole project before and after it: a project is a few hundred bytes.
class ProjectEdit : public QUndoCommand {
public:
    ProjectEdit(ProjectDocument& document, const QString& what, Project before, Project after,
                EditRun run, StopChange stop, bool continuesRun)
        : QUndoCommand(what), document_(document), before_(std::move(before)),
          after_(std::move(after)), run_(run), stop_(stop), continuesRun_(continuesRun) {}

    void undo() override { document_.Set(before_, stop_.before); }
    void redo() override { document_.Set(after_, stop_.after); }
    int id() const override { return run_.kind == 0 ? -1 : run_.kind; }

    bool mergeWith(const QUndoCommand* command) override {
        const auto* next = static_cast<const ProjectEdit*>(command);
        if (!next->continuesRun_ || next->run_.from != run_.to)
            return false;
        after_ = next->after_;
        run_.to = next->run_.to;
        stop_.after = next->stop_.after;
        // A run that ends where it began leaves nothing to undo.
        setObsolete(after_ == before_);
        return true;
    }

private:
    ProjectDocument& document_;
    Project before_;
    Project after_;
    EditRun run_;
    StopChange stop_;
    bool continuesRun_;
};

ProjectDocument::ProjectDocument(QObject* parent) : QObject(parent) {
    // Undo and redo end a burst; so does an edit of another kind, which the stack does not merge.
    connect(&edits_, &QUndoStack::indexChanged, this, [this](int index) {
        if (index != runEnd_)
            EndRun();
    });
}

void ProjectDocument::Edit(const QString& what, const Project& next, EditRun run, StopChange stop) {
    if (next == project_)
        return;
    const bool continuesRun = run.kind != 0 && runEnd_ == edits_.index() &&
                              sinceRunEdit_.isValid() && sinceRunEdit_.elapsed() <= RunPauseMs;
    edits_.push(new ProjectEdit(*this, what, project_, next, run, stop, continuesRun));
    runEnd_ = run.kind == 0 ? -1 : edits_.index();
    sinceRunEdit_.start();
}

void ProjectDocument::Reset(const Project& project, const QString& path) {
    edits_.clear();
    path_ = path;
    Set(project, -1);
}

void ProjectDocument::MarkSaved(const QString& path) {
    path_ = path;
    edits_.setClean();
}

void ProjectDocument::Set(const Project& project, int selected) {
    project_ = project;
    if (selected >= 0)
        emit StopSelected(selected);
    emit Changed();
}

} // namespace velloran
