#include "ui/error_box.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace velloran {

namespace {

void ShowErrorBox(const QString& title, const QString& text) {
    QMessageBox::critical(nullptr, title, text);
}

ErrorReporter& Reporter() {
    static ErrorReporter reporter = ShowErrorBox;
    return reporter;
}

} // namespace

QString ApplicationTitle(const QString& executableFileName) {
    const QString name = executableFileName.section(u'.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void SetErrorReporter(ErrorReporter reporter) {
    Reporter() = reporter ? std::move(reporter) : ShowErrorBox;
}

void ShowingErrors(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        Reporter()(ApplicationTitle(executable), ErrorBoxText(QString::fromUtf8(error.what())));
    }
}

} // namespace velloran
