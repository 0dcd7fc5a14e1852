#include "cli_support.h"
#include "core/utf8_path.h"
#include "project/design_choices.h"
#include "project/project_file.h"
#include "studio/bar_editor.h"
#include "studio/color_drag.h"
#include "studio/output_panel.h"
#include "studio/studio_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace velloran;

namespace {

// "06@0 71@100": the stops, positions rounded, so that a failed comparison shows them.
QString Stops(const Project& project) {
    QStringList stops;
    for (const BarStop& stop : project.bar.stops)
        stops << QString::fromStdString(ColorChoiceText(stop.color)) + "@" +
                     QString::number(qRound(*stop.position));
    return stops.join(' ');
}

} // namespace

class StudioTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    static QString OutputText(StudioWindow& window) {
        return window.findChild<QPlainTextEdit*>()->toPlainText();
    }

private slots:
    void BadProjectFile_NamesTheFileAndKeepsTheWork_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray() << "File not found";
        QTest::newRow("not JSON") << QByteArray("{\"bar\": ") << "not a project: not JSON";
        QTest::newRow("not an object")
            << QByteArray("[1]") << "not a project: expected a JSON object";
        QTest::newRow("lines not a number") << QByteArray("{\"bar\": {\"lines\": \"16\"}}")
                                            << "bar.lines: expected a whole number 2-401";
        QTest::newRow("lines out of range")
            << QByteArray("{\"bar\": {\"lines\": 402}}") << "bar.lines: 402 is outside 2-401";
        QTest::newRow("position out of range")
            << QByteArray("{\"bar\": {\"stops\": [{\"color\": \"06\", \"position\": 0}, "
                          "{\"color\": \"71\", \"position\": 101}]}}")
            << "bar.stops[1].position: expected a number 0-100";
        QTest::newRow("one stop")
            << QByteArray("{\"bar\": {\"stops\": [{\"color\": \"06\", \"position\": 0}]}}")
            << "bar.stops: expected a list of two or more stops";
        QTest::newRow("bad colour")
            << QByteArray("{\"bar\": {\"stops\": [{\"color\": \"80\", \"position\": 0}, "
                          "{\"color\": \"71\", \"position\": 100}]}}")
            << "bar.stops[0].color: '80' is not a palette code 00-7F or a colour "
               "#RRGGBB";
        QTest::newRow("unknown rule")
            << QByteArray("{\"rule\": \"best\"}")
            << "rule: 'best' is not one of luminance, "
               "keep-track, keep-track-2, redmean, oklab, ciede2000, hyab";
        QTest::newRow("mirror not a flag")
            << QByteArray("{\"bar\": {\"mirror\": 1}}") << "bar.mirror: expected true or false";
        QTest::newRow("unknown key")
            << QByteArray("{\"bar\": {\"line\": 16}}") << "bar.line: unknown key";
        QTest::newRow("unknown palette")
            << QByteArray("{\"palette\": \"none.pal\"}")
            << "palette: none.pal: File not found, and not a palette name (colodore, yape-pal, "
               "yape-ntsc, vice)";
        QTest::newRow("empty palette")
            << QByteArray("{\"palette\": \"\"}")
            << "palette: expected a palette file or name, or null for the palette beside the "
               "program";
        QTest::newRow("key given twice")
            << QByteArray("{\"bar\": {\"stops\": [{\"color\": \"06\", \"position\": 0}, "
                          "{\"color\": \"71\", \"color\": \"72\", \"position\": 9}]}}")
            << "bar.stops[1].color: given twice";
        QTest::newRow("lines beyond a long long")
            << QByteArray("{\"bar\": {\"lines\": 18446744073709551615}}")
            << "bar.lines: 18446744073709551615 is outside 2-401";
        QTest::newRow("rule the mode refuses")
            << QByteArray("{\"bar\": {\"mode\": \"pal\"}, \"rule\": \"luminance\"}")
            << "rule: the pal mode cannot use luminance; it can use keep-track, redmean, oklab, "
               "ciede2000 and hyab";
    }

    void BadProjectFile_NamesTheFileAndKeepsTheWork() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString path = QTest::currentDataTag() == QByteArray("missing")
                                 ? dir_.filePath("missing.velloran")
                                 : WriteFixture(dir_, "p.velloran", bytes);
        StudioWindow window;
        Project edited = window.Document().Current();
        edited.bar.lines = 30;
        window.Document().Edit("Lines", edited);

        QVERIFY(!window.OpenProject(path));
        auto* box = window.findChild<QMessageBox*>();
        QVERIFY(box);
        QCOMPARE(box->text(), path + ": " + message);
        QCOMPARE(window.Document().Current(), edited);
        QVERIFY(window.Document().Edits().canUndo());
    }

    void Editor_AddsMovesAndDeletesStopsWithUndo() {
        StudioWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* editor = window.findChild<BarEditor*>();
        const Project start = window.Document().Current(); // 06@0 71@100, 16 lines

        // A colour dropped in the middle adds a stop on the nearest line.
        QMimeData* data = ColorMimeData(CodeChoice(0x3A), 0);
        QDragEnterEvent enter(editor->PositionPoint(50), Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(editor, &enter);
        QDropEvent drop(editor->PositionPoint(50), Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(editor, &drop);
        delete data;
        QCOMPARE(Stops(window.Document().Current()), QString("06@0 3A@53 71@100"));

        // Dragged with the mouse, the new stop snaps to line 3 of 15.
        QTest::mousePress(editor, Qt::LeftButton, {}, editor->StopPoint(1));
        QTest::mouseMove(editor, editor->PositionPoint(21));
        QTest::mouseRelease(editor, Qt::LeftButton, {}, editor->PositionPoint(21));
        QCOMPARE(window.Document().Current().bar.stops[1].position, 20.0);

        // Typed colours: a code, a colour, and a mistake that changes nothing.
        QLineEdit* color = nullptr;
        for (QLineEdit* edit : window.findChildren<QLineEdit*>())
            if (edit->accessibleName() == "Stop colour")
                color = edit;
        for (const char* typed : {"$4b", "#80ff00", "zz"}) {
            color->selectAll();
            QTest::keyClicks(color, typed);
            QTest::keyClick(color, Qt::Key_Return);
        }
        QCOMPARE(window.Document().Current().bar.stops[1].color, *ParseColorChoice("#80FF00"));
        auto* problem = window.findChild<QMessageBox*>();
        QVERIFY(problem);
        QCOMPARE(problem->text(),
                 QString("Stop colour: 'zz' is not a palette code 00-7F or a colour #RRGGBB"));
        problem->close();

        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(Stops(window.Document().Current()), QString("06@0 71@100"));
        // Two stops stay.
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(window.Document().Current().bar.stops.size(), std::size_t(2));

        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.Document().Current().bar.stops[1].color, *ParseColorChoice("#80FF00"));
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.Document().Current(), start);
        QVERIFY(!window.isWindowModified());
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(window.Document().Current().bar.stops.size(), std::size_t(3));
        QVERIFY(window.isWindowModified());
    }

    // A drag of the studio's own type whose text is no colour (from another program, or
    // another version) adds nothing, and the editor does not take it.
    void Editor_RefusesADropThatIsNoColour() {
        StudioWindow window;
        auto* editor = window.findChild<BarEditor*>();
        const Project start = window.Document().Current();
        QMimeData data;
        data.setData("application/x-velloran-color", "not a colour");
        QDragEnterEvent enter(editor->PositionPoint(50), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(editor, &enter);
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(editor->PositionPoint(50), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(editor, &drop);
        QCOMPARE(window.Document().Current(), start);
    }

    void Project_SavedAndReadBack_IsTheSameAndShowsWhatTheCliWrites_data() {
        QTest::addColumn<QByteArray>("project");
        QTest::newRow("defaults") << QByteArray("{}");
        QTest::newRow("three stops, pal, ca65") << QByteArray(
            "{\"bar\": {\"stops\": [{\"color\": \"06\", \"position\": 0}, {\"color\": \"#80FFFF\", "
            "\"position\": 40}, {\"color\": \"71\", \"position\": 100}], \"lines\": 40, \"mode\": "
            "\"pal\", \"above\": \"00\"}, \"rule\": \"oklab\", \"space\": \"oklab\", \"output\": "
            "{\"format\": \"ca65\", \"label\": \"bar\"}}");
        QTest::newRow("fade by colour, kickass")
            << QByteArray("{\"fade\": {\"codes\": \"00-0F\", \"to\": \"71\", \"steps\": 4, "
                          "\"layout\": \"by-colour\", \"keepHue\": true}, \"palette\": "
                          "\"yape-ntsc\", \"output\": {\"format\": \"kickass\", \"label\": "
                          "\"fade\", \"align\": true}}");
        QTest::newRow("interlace, mirrored, dasm") << QByteArray(
            "{\"bar\": {\"mirror\": true, \"lines\": 24, \"mode\": \"interlace\", \"flicker\": "
            "16}, \"rule\": \"ciede2000\", \"output\": {\"format\": \"dasm\"}}");
    }

    void Project_SavedAndReadBack_IsTheSameAndShowsWhatTheCliWrites() {
        QFETCH(QByteArray, project);
        StudioWindow window;
        QVERIFY(window.OpenProject(WriteFixture(dir_, "in.velloran", project)));
        const QString saved = dir_.filePath("saved.velloran");
        QVERIFY(window.SaveProject(saved));
        QCOMPARE(ReadProjectFile(PathFromUtf8(saved.toStdString())), window.Document().Current());

        // The bar's output on its tab, the fade's on the other.
        auto* tabs = window.findChild<QTabWidget*>();
        for (const char* command : {"gradient", "fade"}) {
            const Outcome cli = Cli({command, "--project", saved});
            QCOMPARE(cli.status, 0);
            QCOMPARE(window.findChild<OutputPanel*>()->Text(), QString::fromUtf8(cli.out));
            tabs->setCurrentIndex(1);
        }
    }

    // A palette file beside the project stays named relative to it, so that the folder can move
    // with its palette; saved elsewhere, the project still names the same file.
    void PaletteFile_StaysRelativeToTheProject() {
        QDir(dir_.path()).mkpath("designs/pals");
        QDir(dir_.path()).mkpath("elsewhere");
        WriteFixture(dir_, "designs/pals/grey.vpl", QByteArray("40 40 40\n").repeated(128));
        StudioWindow window;
        QVERIFY(window.OpenProject(
            WriteFixture(dir_, "designs/p.velloran", "{\"palette\": \"pals/grey.vpl\"}")));
        const auto saved = [&](const QString& name) {
            return window.SaveProject(dir_.filePath(name))
                       ? QJsonDocument::fromJson(ReadFile(dir_.filePath(name)))["palette"]
                             .toString()
                       : QString("not saved");
        };
        QCOMPARE(saved("designs/p.velloran"), QString("pals/grey.vpl"));
        QCOMPARE(saved("elsewhere/p.velloran"), QString("../designs/pals/grey.vpl"));
        QCOMPARE(window.statusBar()->currentMessage(), QString());
    }

    // Two controls on show with one Alt+letter make the shortcut ambiguous, and neither works.
    void Mnemonics_AreUniqueOnEachTab() {
        StudioWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* tabs = window.findChild<QTabWidget*>();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QStringList texts;
            for (QAction* menu : window.menuBar()->actions())
                texts << menu->text();
            for (int t = 0; t < tabs->count(); ++t)
                texts << tabs->tabText(t);
            for (QLabel* label : window.findChildren<QLabel*>())
                if (label->isVisible() && label->buddy())
                    texts << label->text();
            for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
                if (button->isVisible())
                    texts << button->text();
            QMap<QChar, QString> owners;
            for (const QString& text : texts) {
                const qsizetype at = text.indexOf('&');
                if (at < 0 || at + 1 >= text.size())
                    continue;
                const QChar key = text[at + 1].toLower();
                QVERIFY2(!owners.contains(key),
                         qPrintable(owners[key] + " and " + text + " on " + tabs->tabText(tab)));
                owners[key] = text;
            }
        }
    }

    // Each control, worked from the keyboard, changes the output, and Ctrl+Z takes it back.
    void EveryControl_ChangesTheOutputAndUndoes_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        for (const char* control :
             {"Lines", "Rule", "Space", "Mode", "Palette", "Mirror the stops"})
            QTest::newRow(control) << control << "nearest"
                                   << "json"
                                   << "";
        QTest::newRow("Flicker limit") << "Flicker limit"
                                       << "interlace"
                                       << "json"
                                       << "";
        QTest::newRow("Above the bar") << "Above the bar"
                                       << "pal"
                                       << "json"
                                       << "71";
        QTest::newRow("Stop colour") << "Stop colour"
                                     << "nearest"
                                     << "json"
                                     << "3A";
        QTest::newRow("Format") << "Format"
                                << "nearest"
                                << "line"
                                << "";
        QTest::newRow("Label") << "Label"
                               << "nearest"
                               << "ca65"
                               << "bar";
        QTest::newRow("Align to pages") << "Align to pages"
                                        << "nearest"
                                        << "ca65"
                                        << "";
        QTest::newRow("Fade codes") << "Codes"
                                    << "nearest"
                                    << "json"
                                    << "00-0F";
        QTest::newRow("Fade target") << "Fade to"
                                     << "nearest"
                                     << "json"
                                     << "71";
        QTest::newRow("Fade steps") << "Steps"
                                    << "nearest"
                                    << "json"
                                    << "";
        QTest::newRow("Fade layout") << "Layout"
                                     << "nearest"
                                     << "acme"
                                     << "";
        QTest::newRow("Keep hue") << "Keep each colour's hue"
                                  << "nearest"
                                  << "json"
                                  << "";
    }

    void EveryControl_ChangesTheOutputAndUndoes() {
        QFETCH(QString, control);
        QFETCH(QString, mode);
        QFETCH(QString, format);
        QFETCH(QString, typed);
        StudioWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Project start = window.Document().Current();
        start.bar.mode = *FindBarMode(mode.toStdString());
        start.output.format = *FindFormat(format.toStdString());
        window.Document().Edit("Start", start);
        QWidget* widget = nullptr;
        for (QWidget* child : window.findChildren<QWidget*>())
            if (child->accessibleName() == control && child->isEnabled())
                widget = child;
        QVERIFY2(widget, qPrintable(control + " is not there or not enabled"));
        auto* tabs = window.findChild<QTabWidget*>();
        for (QWidget* parent = widget; parent; parent = parent->parentWidget())
            if (tabs->indexOf(parent) >= 0)
                tabs->setCurrentWidget(parent);
        const QString before = OutputText(window);

        widget->setFocus();
        if (qobject_cast<QLineEdit*>(widget)) {
            qobject_cast<QLineEdit*>(widget)->selectAll();
            QTest::keyClicks(widget, typed);
            QTest::keyClick(widget, Qt::Key_Return);
        } else if (qobject_cast<QAbstractButton*>(widget)) {
            QTest::keyClick(widget, Qt::Key_Space);
        } else {
            QTest::keyClick(widget, qobject_cast<QComboBox*>(widget) ? Qt::Key_Down : Qt::Key_Up);
        }
        QVERIFY2(OutputText(window) != before, qPrintable(OutputText(window)));
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(OutputText(window), before);
    }

    // The summary under the preview follows every edit, as the JSON output's dE00 does.
    void Summary_FollowsEachEdit() {
        StudioWindow window;
        QLabel* summary = nullptr;
        for (QLabel* label : window.findChildren<QLabel*>())
            if (label->accessibleName() == "Bar dE00")
                summary = label;
        Project next = window.Document().Current();
        next.output.format = OutputFormat::Json;
        for (const BarMode mode : {BarMode::Nearest, BarMode::Pal, BarMode::Interlace}) {
            next.bar.mode = mode;
            window.Document().Edit("Mode", next);
            const QJsonObject dE00 =
                QJsonDocument::fromJson(OutputText(window).toUtf8())["dE00"].toObject();
            QCOMPARE(summary->text(), QString("mean dE00 %1, max %2")
                                          .arg(dE00["mean"].toDouble(), 0, 'f', 2)
                                          .arg(dE00["max"].toDouble(), 0, 'f', 2));
        }
        // It sits beneath the tabs and tells of the bar: the Fades tab hides it.
        window.show();
        auto* tabs = window.findChild<QTabWidget*>();
        tabs->setCurrentIndex(1);
        QVERIFY(!summary->isVisible());
        tabs->setCurrentIndex(0);
        QVERIFY(summary->isVisible());
    }
};

QTEST_MAIN(StudioTest)
#include "studio_test.moc"
