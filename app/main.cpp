#include "ui/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The window's layout is in pixels at 96 dpi: neither the screen's dpi nor
    // the desktop's scale may enlarge it or the style's parts. A scale the user
    // asks of this program alone, in QT_SCALE_FACTOR, still applies.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    QApplication application(argc, argv);
    // Lets Wayland compositors and taskbars find the menu entry and its icon.
    QGuiApplication::setDesktopFileName("org.velloran.Velloran");
    velloran::TfrmVelloran frmVelloran;
    frmVelloran.show();
    return application.exec();
}
