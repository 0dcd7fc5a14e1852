#include "ui/beep.h"

#include <QApplication>

namespace velloran {

namespace {
std::function<void()>& Replacement() {
    static std::function<void()> beep;
    return beep;
}
} // namespace

void Beep() {
    if (Replacement())
        Replacement()();
    else
        QApplication::beep();
}

void SetBeep(std::function<void()> beep) {
    Replacement() = std::move(beep);
}

} // namespace velloran
