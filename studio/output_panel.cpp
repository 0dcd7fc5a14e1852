#include "studio/output_panel.h"

#include "export/format_tables.h"
#include "project/design_choices.h"
#include "project/label_check.h"
#include "studio/project_change.h"
#include "studio/whole_file.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velloran {

OutputPanel::OutputPanel(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* options = new QHBoxLayout;
    layout->addLayout(options);
    format_ = new QComboBox(this);
    for (const std::string& name : FormatNames())
        format_->addItem(QString::fromStdString(name));
    format_->setAccessibleName("Format");
    auto* formatLabel = new QLabel("F&ormat:", this);
    formatLabel->setBuddy(format_);
    label_ = new QLineEdit(this);
    label_->setAccessibleName("Label");
    label_->setPlaceholderText("none");
    auto* labelLabel = new QLabel("Label:", this);
    labelLabel->setBuddy(label_);
    align_ = new QCheckBox("Ali&gn to pages", this);
    align_->setAccessibleName("Align to pages");
    for (QWidget* widget : {static_cast<QWidget*>(formatLabel), static_cast<QWidget*>(format_),
                            static_cast<QWidget*>(labelLabel), static_cast<QWidget*>(label_),
                            static_cast<QWidget*>(align_)})
        options->addWidget(widget);
    options->addStretch();

    box_ = new QPlainTextEdit(this);
    box_->setReadOnly(true);
    box_->setLineWrapMode(QPlainTextEdit::NoWrap);
    box_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    box_->setAccessibleName("Output");
    layout->addWidget(box_);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    copy_ = new QPushButton("&Copy", this);
    save_ = new QPushButton("Sa&ve as...", this);
    export_ = new QPushButton("E&xport PNG...", this);
    copy_->setAccessibleName("Copy");
    save_->setAccessibleName("Save output as");
    export_->setAccessibleName("Export PNG");
    buttons->addStretch();
    for (QPushButton* button : {copy_, save_, export_})
        buttons->addWidget(button);

    // The list holds the formats in the order of their values.
    connect(format_, &QComboBox::currentIndexChanged, this, [this](int format) {
        emit Edited("Format",
                    Changed(shown_, [&](Project& p) { p.output.format = OutputFormat(format); }));
    });
    connect(label_, &QLineEdit::editingFinished, this, [this] {
        const std::string label = label_->text().trimmed().toStdString();
        const std::string problem = label.empty() ? "" : LabelProblem(label);
        if (!problem.empty()) {
            emit Problem("Label: " + QString::fromStdString(problem));
            label_->setText(QString::fromStdString(shown_.output.label));
            return;
        }
        emit Edited("Label", Changed(shown_, [&](Project& p) { p.output.label = label; }));
    });
    connect(align_, &QCheckBox::toggled, this, [this](bool on) {
        emit Edited("Align", Changed(shown_, [&](Project& p) { p.output.align = on; }));
    });
    connect(copy_, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(QString::fromStdString(text_)); });
    connect(save_, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, "Save the output");
        if (!path.isEmpty())
            SaveText(path);
    });
    connect(export_, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, "Export the picture", {}, "PNG pictures (*.png)");
        if (!path.isEmpty())
            ExportPng(path);
    });
}

void OutputPanel::Show(const Project& project) {
    shown_ = project;
    const QSignalBlocker formatBlocker(format_);
    const QSignalBlocker alignBlocker(align_);
    format_->setCurrentIndex(int(project.output.format));
    label_->setText(QString::fromStdString(project.output.label));
    align_->setChecked(project.output.align);
    const FormatTakes takes = TakesOf(project.output);
    label_->setEnabled(takes.label);
    align_->setEnabled(takes.align);
}

void OutputPanel::ShowResult(const std::string& text, const Picture& picture) {
    text_ = text;
    picture_ = picture;
    // Bytes are no text to show or copy; Save as... writes them.
    const bool binary = IsBinary(shown_.output.format);
    box_->setPlainText(binary ? QString("%1 bytes: Save as... writes them").arg(text.size())
                              : QString::fromStdString(text));
    for (QPushButton* button : {copy_, save_, export_})
        button->setEnabled(true);
    copy_->setEnabled(!binary);
}

void OutputPanel::ShowError(const QString& error) {
    text_.clear();
    box_->setPlainText(error);
    for (QPushButton* button : {copy_, save_, export_})
        button->setEnabled(false);
}

QString OutputPanel::Text() const {
    return QString::fromStdString(text_);
}

void OutputPanel::SaveText(const QString& path) {
    const QString error = WriteWholeFile(path, QByteArray::fromStdString(text_));
    if (!error.isEmpty())
        emit Problem(error);
}

void OutputPanel::ExportPng(const QString& path) {
    try {
        const QString error = WriteWholeFile(path, QByteArray::fromStdString(PngBytes(picture_)));
        if (!error.isEmpty())
            emit Problem(error);
    } catch (const std::exception& e) {
        emit Problem(path + ": " + e.what());
    }
}

} // namespace velloran
