#include "studio/program/studio_preferences.h"

#include <QFileInfo>
#include <QSettings>

namespace velloran {

namespace {

constexpr char Organization[] = "Velloran";
constexpr char Application[] = "Velloran Studio";
constexpr char EmulatorKey[] = "run/emulator";
constexpr char RecentKey[] = "file/recent";
constexpr qsizetype RecentCount = 8;

} // namespace

QString EmulatorSetting() {
    return QSettings(Organization, Application).value(EmulatorKey).toString();
}

void SaveEmulatorSetting(const QString& command) {
    QSettings(Organization, Application).setValue(EmulatorKey, command);
}

QStringList RecentProjects() {
    QStringList paths = QSettings(Organization, Application).value(RecentKey).toStringList();
    paths.removeIf([](const QString& path) { return !QFileInfo(path).isFile(); });
    return paths;
}

void RememberRecentProject(const QString& path) {
    QStringList paths = RecentProjects();
    const QString whole = QFileInfo(path).absoluteFilePath();
    paths.removeAll(whole);
    paths.prepend(whole);
    QSettings(Organization, Application).setValue(RecentKey, paths.mid(0, RecentCount));
}

void ForgetRecentProjects() {
    QSettings(Organization, Application).remove(RecentKey);
}

} // namespace velloran
