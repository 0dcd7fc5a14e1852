#include "studio/panels/output_panel.h"

#include "export/format_tables.h"
#include "project/design_choices.h"
#include "project/label_check.h"
#include "studio/document/file_dialogs.h"
#include "studio/document/project_change.h"
#include "studio/document/whole_file.h"
#include "studio/fields/checked_field.h"
#include "studio/fields/control_label.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <memory>
#include <utility>

namespace velloran {

namespace {

// What is wrong with a name typed into a field; an empty one is the default.
QString NameProblem(const std::string& name, std::string (*problem)(std::string_view)) {
    return QString::fromStdString(name.empty() ? "" : problem(name));
}

} // namespace

OutputPanel::OutputPanel(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, layout->contentsMargins().right(), 0);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    format_ = new QComboBox(this);
    for (const std::string& name : FormatNames())
        format_->addItem(QString::fromStdString(name));
    form->addRow(ControlLabel("Form&at:", format_, this), format_);
    label_ = new QLineEdit(this);
    labelField_ = new CheckedField(label_, this);
    form->addRow(ControlLabel("&Label:", label_, this), labelField_);
    segment_ = new QLineEdit(this);
    segment_->setPlaceholderText("the current one");
    segmentField_ = new CheckedField(segment_, this);
    form->addRow(ControlLabel("Segment:", segment_, this), segmentField_);
    auto* flags = new QHBoxLayout;
    align_ = new QCheckBox("Ali&gn to pages", this);
    align_->setAccessibleName("Align to pages");
    lower_ = new QCheckBox("Lower-case hex", this);
    lower_->setAccessibleName("Lower-case hex");
    flags->addWidget(align_);
    flags->addWidget(lower_);
    flags->addStretch();
    form->addRow("", flags);

    pending_ = new QLabel("Working out the exact codes…", this);
    pending_->setAccessibleName("Output state");
    // Its room is kept while hidden, so that the text below does not jump.
    QSizePolicy keep = pending_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    pending_->setSizePolicy(keep);
    pending_->hide();
    layout->addWidget(pending_);

    box_ = new QPlainTextEdit(this);
    box_->setReadOnly(true);
    box_->setLineWrapMode(QPlainTextEdit::NoWrap);
    box_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    box_->setAccessibleName("Output");
    layout->addWidget(box_);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    copy_ = new QPushButton("&Copy", this);
    save_ = new QPushButton("Save as...", this);
    export_ = new QPushButton("E&xport PNG...", this);
    copy_->setAccessibleName("Copy");
    save_->setAccessibleName("Save output as");
    export_->setAccessibleName("Export PNG");
    buttons->addStretch();
    for (QPushButton* button : {copy_, save_, export_})
        buttons->addWidget(button);

    copyAs_ = new QMenu("Copy &as", this);
    const std::vector<std::string> formats = FormatNames();
    for (int format = 0; std::cmp_less(format, formats.size()); ++format)
        if (!IsBinary(OutputFormat(format)))
            copyAs_->addAction(QString::fromStdString(formats[format]), this,
                               [this, format] { CopyAs(OutputFormat(format)); });
    copyAs_->addAction("&Picture", this, [this] { CopyPicture(); });
    copyAs_->setEnabled(false);
    box_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(box_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        std::unique_ptr<QMenu> menu(box_->createStandardContextMenu(at));
        menu->addSeparator();
        menu->addMenu(copyAs_);
        menu->exec(box_->viewport()->mapToGlobal(at));
    });

    // The list holds the formats in the order of their values.
    connect(format_, &QComboBox::currentIndexChanged, this, [this](int format) {
        emit Edited("Format",
                    Changed(shown_, [&](Project& p) { p.output.format = OutputFormat(format); }));
    });
    connect(label_, &QLineEdit::editingFinished, this, [this] {
        const std::string label = label_->text().trimmed().toStdString();
        if (labelField_->Check(NameProblem(label, LabelProblem)))
            emit Edited("Label", Changed(shown_, [&](Project& p) { p.output.label = label; }));
    });
    connect(segment_, &QLineEdit::editingFinished, this, [this] {
        const std::string segment = segment_->text().trimmed().toStdString();
        if (segmentField_->Check(NameProblem(segment, SegmentProblem)))
            emit Edited("Segment",
                        Changed(shown_, [&](Project& p) { p.output.segment = segment; }));
    });
    connect(align_, &QCheckBox::toggled, this, [this](bool on) {
        emit Edited("Align", Changed(shown_, [&](Project& p) { p.output.align = on; }));
    });
    connect(lower_, &QCheckBox::toggled, this, [this](bool on) {
        emit Edited("Lower case", Changed(shown_, [&](Project& p) { p.output.lower = on; }));
    });
    connect(copy_, &QPushButton::clicked, this, [this] { CopyText(text_, {}); });
    connect(save_, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, "Save the output", ProjectFolder(projectPath_));
        if (!path.isEmpty())
            SaveText(path);
    });
    connect(export_, &QPushButton::clicked, this, [this] {
        const QString path =
            AskSavePath(this, "Export the picture", BesideProject(projectPath_, "png"),
                        "PNG pictures (*.png)", "png");
        if (!path.isEmpty())
            ExportPng(path);
    });
}

void OutputPanel::Show(const Project& project, Design design) {
    shown_ = project;
    const QSignalBlocker blockers[] = {QSignalBlocker(format_), QSignalBlocker(align_),
                                       QSignalBlocker(lower_)};
    format_->setCurrentIndex(int(project.output.format));
    label_->setText(QString::fromStdString(project.output.label));
    segment_->setText(QString::fromStdString(project.output.segment));
    labelField_->ClearProblem();
    segmentField_->ClearProblem();
    align_->setChecked(project.output.align);
    lower_->setChecked(project.output.lower);
    // What a format cannot use stays as set, for when the format changes back, but closed.
    const UsedSettings takes = UsedSettingsOf(project.output);
    const QString format = QString::fromStdString(std::string(FormatName(project.output.format)));
    const auto open = [&](QWidget* control, bool takes, const QString& lacks) {
        control->setEnabled(takes);
        control->setToolTip(takes ? QString() : "The " + format + " format has no " + lacks);
    };
    open(label_, takes.label, "labels");
    open(segment_, takes.segment, "segments");
    open(align_, takes.align, "alignment");
    open(lower_, takes.lower, "hex digits to write in lower case");
    // The name the tables get without one of their own.
    label_->setPlaceholderText(takes.label ? design == Design::Bar ? "gradient" : "fade" : "");
}

void OutputPanel::ShowResult(std::shared_ptr<const DesignResult> result) {
    result_ = std::move(result);
    text_ = result_->text;
    const std::string& text = text_;
    pending_->hide();
    // Bytes are no text to show or copy; Save as... writes them.
    const bool binary = IsBinary(shown_.output.format);
    box_->setPlainText(binary ? QString("%1 bytes: Save as... writes them").arg(text.size())
                              : QString::fromStdString(text));
    EnableButtons(true);
    copy_->setEnabled(!binary);
    copyAs_->setEnabled(true);
}

void OutputPanel::ShowError(const QString& error) {
    text_.clear();
    pending_->hide();
    box_->setPlainText(error);
    EnableButtons(false);
}

void OutputPanel::ShowPending() {
    pending_->show();
    EnableButtons(false);
}

bool OutputPanel::Pending() const {
    return !pending_->isHidden();
}

void OutputPanel::EnableButtons(bool enabled) {
    for (QPushButton* button : {copy_, save_, export_})
        button->setEnabled(enabled);
    copyAs_->setEnabled(enabled);
}

// Wide enough for most of a line of tables; the rest scrolls.
QSize OutputPanel::sizeHint() const {
    const QSize hint = QWidget::sizeHint();
    return {std::max(hint.width(), box_->fontMetrics().horizontalAdvance(QString(60, '0'))),
            hint.height()};
}

QString OutputPanel::Text() const {
    return QString::fromStdString(text_);
}

void OutputPanel::SaveText(const QString& path) {
    const QString error = WriteWholeFile(path, QByteArray::fromStdString(text_));
    if (!error.isEmpty())
        emit Problem(error);
}

void OutputPanel::CopyText(const std::string& text, const QString& format) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    const auto lines = std::count(text.begin(), text.end(), '\n');
    emit StatusMessage(QString("Copied %1 line%2%3 to the clipboard")
                           .arg(lines)
                           .arg(lines == 1 ? "" : "s")
                           .arg(format.isEmpty() ? "" : " of " + format));
}

void OutputPanel::CopyAs(OutputFormat format) {
    const QString name = QString::fromStdString(std::string(FormatName(format)));
    try {
        CopyText(DesignText(*result_, format), name);
    } catch (const std::exception& e) {
        emit Problem("Copy as " + name + ": " + e.what());
    }
}

void OutputPanel::CopyPicture() {
    const Picture picture = DesignPicture(*result_);
    QGuiApplication::clipboard()->setImage(QImage(picture.rgb.data(), picture.width, picture.height,
                                                  qsizetype(picture.width) * 3,
                                                  QImage::Format_RGB888)
                                               .copy());
    emit StatusMessage(QString("Copied the picture, %1 by %2 pixels, to the clipboard")
                           .arg(picture.width)
                           .arg(picture.height));
}

void OutputPanel::ExportPng(const QString& path) {
    try {
        const QString error =
            WriteWholeFile(path, QByteArray::fromStdString(PngBytes(DesignPicture(*result_))));
        if (!error.isEmpty())
            emit Problem(error);
    } catch (const std::exception& e) {
        emit Problem(path + ": " + e.what());
    }
}

} // namespace velloran
