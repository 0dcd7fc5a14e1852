#include "studio/program/emulator_command.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace velloran {

QString KnownEmulatorNames() {
    QStringList names;
    for (const KnownEmulator& known : KnownEmulators)
        names << known.program;
    return names.join(", ");
}

std::optional<EmulatorCommand> EmulatorFor(const QString& setting, const QString& file,
                                           VideoSystem video) {
    // Blank, or only quotes such as "", it names no program.
    QStringList words = QProcess::splitCommand(setting);
    if (words.isEmpty()) {
        for (const KnownEmulator& known : KnownEmulators) {
            const QString found = QStandardPaths::findExecutable(known.program);
            if (found.isEmpty())
                continue;
            EmulatorCommand command{found, {}};
            if (video == VideoSystem::Ntsc && known.ntsc)
                command.arguments << QString(known.ntsc).split(' ');
            if (known.autostart)
                command.arguments << known.autostart;
            command.arguments << file;
            return command;
        }
        return std::nullopt;
    }
    EmulatorCommand command{words.takeFirst(), {}};
    bool placed = false;
    for (QString word : words) {
        placed = placed || word.contains("%f");
        command.arguments << word.replace("%f", file);
    }
    if (!placed)
        command.arguments << file;
    return command;
}

QString CommandLine(const EmulatorCommand& command) {
    static const QRegularExpression plain("^[A-Za-z0-9_@%+=:,./-]+$");
    QStringList words;
    for (const QString& word : QStringList(command.program) + command.arguments)
        words << (plain.match(word).hasMatch() ? word
                                               : "'" + QString(word).replace("'", "'\\''") + "'");
    return words.join(' ');
}

} // namespace velloran
