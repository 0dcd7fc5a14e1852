#include "studio/studio_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Velloran Studio");
    QApplication::setApplicationVersion(VELLORAN_VERSION);
    // Lets Wayland compositors and taskbars find the menu entry and its icon.
    QGuiApplication::setDesktopFileName("org.velloran.Studio");
    velloran::StudioWindow window;
    // Shown first, so that a project that cannot be read is told in a box over the window.
    window.show();
    if (argc > 1)
        window.OpenProject(QString::fromLocal8Bit(argv[1]));
    return application.exec();
}
