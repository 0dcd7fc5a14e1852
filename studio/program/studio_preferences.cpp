#include "studio/program/studio_preferences.h"

#include <QSettings>

namespace velloran {

namespace {

constexpr char Organization[] = "Velloran";
constexpr char Application[] = "Velloran Studio";
constexpr char EmulatorKey[] = "run/emulator";

} // namespace

QString EmulatorSetting() {
    return QSettings(Organization, Application).value(EmulatorKey).toString();
}

void SaveEmulatorSetting(const QString& command) {
    QSettings(Organization, Application).setValue(EmulatorKey, command);
}

} // namespace velloran
