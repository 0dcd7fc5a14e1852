#include "ui/main_window.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Lets Wayland compositors and taskbars find the menu entry and its icon.
    QGuiApplication::setDesktopFileName("org.velloran.Velloran");
    velloran::TfrmVelloran frmVelloran;
    frmVelloran.move(application.primaryScreen()->availableGeometry().center() -
                     frmVelloran.rect().center());
    frmVelloran.show();
    return application.exec();
}
