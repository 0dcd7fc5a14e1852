#include "studio/studio_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Velloran Studio");
    QApplication::setApplicationVersion(VELLORAN_VERSION);
    // Lets Wayland compositors and taskbars find the menu entry and its icon.
    QGuiApplication::setDesktopFileName("org.velloran.Studio");
    velloran::StudioWindow window;
    if (argc > 1)
        window.OpenProject(QString::fromLocal8Bit(argv[1]));
    window.show();
    return application.exec();
}
