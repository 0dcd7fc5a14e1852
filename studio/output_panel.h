#pragma once

#include "export/picture.h"
#include "project/project.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velloran {

// The output's format, label and alignment, and the text they give, read-only, with Copy,
// Save as... and Export PNG. The text is the command line's for the same inputs.
class OutputPanel : public QWidget {
    Q_OBJECT
public:
    explicit OutputPanel(QWidget* parent = nullptr);

    void Show(const Project& project);
    // The result to show; an error instead when the inputs give none.
    void ShowResult(const std::string& text, const Picture& picture);
    void ShowError(const QString& error);
    QString Text() const;

    void SaveText(const QString& path);
    void ExportPng(const QString& path);

signals:
    void Edited(const QString& what, const velloran::Project& next);
    void Problem(const QString& message);

private:
    Project shown_;
    std::string text_;
    Picture picture_{0, 0};
    QComboBox* format_;
    QLineEdit* label_;
    QCheckBox* align_;
    QPlainTextEdit* box_;
    QPushButton* copy_;
    QPushButton* save_;
    QPushButton* export_;
};

} // namespace velloran
