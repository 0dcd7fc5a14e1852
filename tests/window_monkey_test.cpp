#include "core/app_dir.h"
#include "core/palette/palette_file.h"
#include "ui/error_box.h"
#include "ui/main_window.h"
#include "ui/panel.h"
#include "ui/step_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

using namespace velloran;

// A long seeded run of what a user can do to the window: whatever the order,
// the window must survive, show only the errors it documents, and keep a
// well-formed result.
class WindowMonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void RandomUserActions_KeepTheWindowSound() {
        QStringList errors;
        SetErrorReporter([&](const QString&, const QString& text) { errors << text; });
        TfrmVelloran window(AppDir() += PaletteFileName);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const auto swatches = window.pnColors->findChildren<TPanel*>();
        QCOMPARE(swatches.size(), 128);

        const QStringList typings = {"1",  "0",   "-7", "+", "1,5", "1.5", "99999999999",
                                     "",   "3",   "20", "5", "200", "201", "-2147483648",
                                     "x2", "401", "402"};
        // The window's strips are never 0 rows tall, so only a count of 1 can fail.
        const QStringList documented = {"Floating point division by zero."};
        const QRegularExpression wellFormed(
            "^((?:[0-9A-F]{2}|--)(?:(?:, | )(?:[0-9A-F]{2}|--))*)?$");

        constexpr quint32 Seed = 0x7E11;
        QRandomGenerator random(Seed);
        for (int action = 0; action < 3000; ++action) {
            switch (random.bounded(7)) {
            case 0: {
                TPanel* target = random.bounded(2) ? window.pnStart : window.pnFinish;
                TPanel* swatch = swatches[int(random.bounded(swatches.size()))];
                bool accept = false;
                window.pnFinishDragOver(target, swatch, {}, accept);
                QVERIFY(accept);
                window.pnFinishDragDrop(target, swatch, {});
                break;
            }
            case 1:
                window.seStep->setFocus();
                window.seStep->selectAll();
                QTest::keyClicks(window.seStep, typings[int(random.bounded(typings.size()))]);
                break;
            case 2:
                QTest::keyClick(window.seStep, random.bounded(2) ? Qt::Key_Up : Qt::Key_Down);
                break;
            case 3: {
                const int method = int(random.bounded(3));
                window.cbMethod->setFocus();
                window.cbMethod->setCurrentIndex(method);
                emit window.cbMethod->activated(method);
                break;
            }
            case 4:
                QTest::mouseClick(window.Button1, Qt::LeftButton);
                break;
            case 5:
                QTest::mouseClick(window.cbComma, Qt::LeftButton);
                break;
            case 6:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                break;
            }
            for (const QString& error : std::as_const(errors))
                QVERIFY2(documented.contains(error), qPrintable(error));
            const QString result = window.mRes->toPlainText();
            QVERIFY2(
                wellFormed.match(result).hasMatch(),
                qPrintable(QString("action %1, seed %2: %3").arg(action).arg(Seed).arg(result)));
            QVERIFY(window.isVisible());
        }
        QVERIFY(!errors.isEmpty()); // a step count of 1 was reached through a drop
    }
};

QTEST_MAIN(WindowMonkeyTest)

#include "window_monkey_test.moc"
