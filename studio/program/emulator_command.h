#pragma once

#include "core/raster/video_system.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace velloran {

// A command that starts a Plus/4 emulator on a program file.
struct EmulatorCommand {
    QString program;
    QStringList arguments;
};

// The emulators looked for on the PATH when no command is set, in this order: the program, the
// option that loads and starts a program file (none: the file alone does), and the options that
// make it an NTSC Plus/4 (none: not known).
struct KnownEmulator {
    const char* program;
    const char* autostart;
    const char* ntsc = nullptr;
};
constexpr KnownEmulator KnownEmulators[] = {
    {"xplus4", "-autostart", "-model plus4ntsc"}, // VICE
    {"plus4emu", "-prg"},
    {"yape", nullptr},
    {"yapesdl", nullptr}, // YAPE's SDL build, as its makefile names it
};

// "xplus4, plus4emu, ...", for messages.
QString KnownEmulatorNames();

// The command that starts file: the setting, a command line in which %f stands for the file (added
// at the end when no argument holds %f), or when it names no program the first known emulator on
// the PATH, as a machine of the program's video system where it can be told. None when the
// setting names no program and no known emulator is found.
std::optional<EmulatorCommand> EmulatorFor(const QString& setting, const QString& file,
                                           VideoSystem video = VideoSystem::Pal);

// The command as a shell would take it back, for the status bar.
QString CommandLine(const EmulatorCommand& command);

} // namespace velloran
