#pragma once

#include <QApplication>

namespace velloran {

// Shows any error that an event handler raises in the error box instead of
// letting it unwind through Qt's event loop.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace velloran
