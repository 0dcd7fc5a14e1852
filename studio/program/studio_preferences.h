#pragma once

#include <QStringList>

namespace velloran {

// The studio's preferences, kept between runs by QSettings (the user's configuration folder);
// designs are kept in project files instead.

// The command line that runs a program, %f standing for its file; empty: a known emulator on the
// PATH (see EmulatorFor).
QString EmulatorSetting();
void SaveEmulatorSetting(const QString& command);

// The projects last opened or saved, the latest first, those still there.
QStringList RecentProjects();
void RememberRecentProject(const QString& path);
void ForgetRecentProjects();

} // namespace velloran
