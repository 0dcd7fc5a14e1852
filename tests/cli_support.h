#pragma once

// Runs the built velloran-cli as a user would, and the files around it.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QtGlobal>

struct Outcome {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

inline Outcome Cli(const QStringList& arguments, const QString& workDir = {},
                   const QString& program = VELLORAN_CLI) {
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        qFatal("velloran-cli did not finish");
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write a fixture");
}

// A file of the test's own in its folder; its path.
inline QString WriteFixture(const QTemporaryDir& dir, const QString& name,
                            const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    WriteFile(path, bytes);
    return path;
}

// A run that fails with exactly this status and message, and writes nothing to standard output.
inline void VerifyFailure(const QStringList& arguments, int status, const QString& message) {
    const Outcome cli = Cli(arguments);
    QCOMPARE(QString::fromUtf8(cli.err), "velloran-cli: " + message + "\n");
    QCOMPARE(cli.status, status);
    QCOMPARE(cli.out, QByteArray());
}
