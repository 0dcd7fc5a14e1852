#pragma once

#include "export/design_job.h"
#include "project/project.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace velloran {

class CheckedField;

// The output's format, label, segment, alignment and case, and the text they give, read-only,
// with Copy, Save as... and Export PNG. The text is the command line's for the same inputs. Only
// the settings the format uses are open; a name it cannot take is told under its field.
class OutputPanel : public QWidget {
    Q_OBJECT
public:
    explicit OutputPanel(QWidget* parent = nullptr);

    // design: the one whose tables are shown, which names them when the label is empty.
    void Show(const Project& project, Design design);
    // The result to show, whose picture Export PNG makes; an error instead when the inputs give
    // none.
    void ShowResult(std::shared_ptr<const DesignResult> result);
    void ShowError(const QString& error);
    // Until the next result: the text shown is an earlier design's, and cannot be taken.
    void ShowPending();
    bool Pending() const;
    QString Text() const;
    QSize sizeHint() const override;
    // Where the project's file is, beside which the output is saved.
    void SetProjectPath(const QString& path) { projectPath_ = path; }

    void SaveText(const QString& path);
    void ExportPng(const QString& path);
    // Copy as: the result in any text format, or its picture, on the clipboard, the project's
    // own format unchanged. In the Edit menu and the output's context menu; open with a result.
    QMenu* CopyAsMenu() const { return copyAs_; }
    void CopyAs(OutputFormat format);
    void CopyPicture();

signals:
    void Edited(const QString& what, const velloran::Project& next);
    void Problem(const QString& message);
    void StatusMessage(const QString& message);

private:
    void EnableButtons(bool enabled);
    // format: named in the status bar when it is not the project's.
    void CopyText(const std::string& text, const QString& format);

    Project shown_;
    QString projectPath_;
    std::string text_;
    std::shared_ptr<const DesignResult> result_;
    QComboBox* format_;
    QLineEdit* label_;
    CheckedField* labelField_;
    QLineEdit* segment_;
    CheckedField* segmentField_;
    QCheckBox* align_;
    QCheckBox* lower_;
    QMenu* copyAs_;
    QLabel* pending_;
    QPlainTextEdit* box_;
    QPushButton* copy_;
    QPushButton* save_;
    QPushButton* export_;
};

} // namespace velloran
