// Runs the built velloran-cli as a user would, for the tests that check its results.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

struct Outcome {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

inline Outcome Cli(const QStringList& arguments, const QString& workDir = {}) {
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.start(VELLORAN_CLI, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        qFatal("velloran-cli did not finish");
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
