#include <QApplication>
#include <QWidget>

// The yardstick for the program's start-up: an empty Qt window of the same size.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(585, 453);
    window.show();
    return application.exec();
}
