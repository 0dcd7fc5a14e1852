/*
 * Runs the studio's main window under Qt Test and checks it against the project it holds, the text
 * it shows and what velloran-cli writes for the same design. A typical test builds a window, gives
 * its document a start design by Reset or Edit, works a control by key, mouse or direct call, and
 * compares the document, the undo stack and the view. Results are worked out in the background, so
 * a test that reads output or line texts waits on Settled first. Tests that need focus or
 * shortcuts call ShowActive before sending keys. The tests share one temporary folder, which also
 * holds the preferences, so files and the recent list carry over from one test to the next.
 */
#include "cli_support.h"
#include "core/raster/color_stops.h"
#include "core/utf8_path.h"
#include "export/design_job.h"
#include "project/design_choices.h"
#include "project/palette_choice.h"
#include "project/project_file.h"
#include "studio/fields/checked_field.h"
#include "studio/panels/fade_panel.h"
#include "studio/panels/output_panel.h"
#include "studio/program/studio_preferences.h"
#include "studio/studio_window.h"
#include "studio/views/bar_editor.h"
#include "studio/views/bar_view.h"
#include "studio/views/color_drag.h"
#include "studio/views/palette_grid.h"
#include "studio/views/stop_color_dialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStandardItemModel>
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

// Finds a control by its accessible name, the same name a screen reader reads, so renaming a
// control there breaks the tests that look it up. The first match in findChildren order wins,
// whether or not it is visible or enabled.
template <typename Control = QWidget> Control* Named(const QWidget& window, const QString& name) {
    for (auto* control : window.findChildren<Control*>())
        if (control->accessibleName() == name)
            return control;
    // Many callers dereference the result at once, so a name that matches nothing, or that belongs
    // to a control of another type than the one asked for, ends in a null pointer and not in a
    // failed comparison.
    return nullptr;
}

// The problem told under the named field, empty for none.
QString ProblemOf(const QWidget& window, const QString& field) {
    // The name is that of the control inside the CheckedField, not of the wrapper around it, so
    // the same string serves here and in Named.
    for (auto* checked : window.findChildren<CheckedField*>())
        if (checked->Field()->accessibleName() == field)
            return checked->Problem();
    // A text that is not empty, so that a misspelled name fails a comparison with an empty problem
    // and does not pass as a field without one.
    return "no such field";
}

// Until the window shows the exact result of its project.
[[nodiscard]] bool Settled(const StudioWindow& window) {
    // qWaitFor runs the event loop while it polls, which lets the background result reach the
    // window. It gives false after 20 seconds; nodiscard makes the caller check that, as otherwise
    // a test would go on with a result that is not yet there.
    return QTest::qWaitFor([&] { return !window.Working(); }, 20000);
}

// Types over what the field holds, the text not yet sent: neither Enter nor the focus gone.
void TypeOver(QWidget* field, const QString& text) {
    field->setFocus();
    // The old text is selected so that the first key replaces it: "24" typed over "16" must give
    // "24", not "1624". Line edits and spin boxes share no base class with selectAll, so each is
    // tried in turn and the cast that does not fit gives null.
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        spin->selectAll();
    QTest::keyClicks(field, text);
}

void Type(QWidget* field, const QString& text) {
    TypeOver(field, text);
    // Enter is what sends the text to the project; TypeOver alone leaves it pending in the field.
    QTest::keyClick(field, Qt::Key_Return);
}

// Answers the next file dialog, once it is open, with a name typed into it; `seen` gets the
// folder it opened in and the name it offered.
void AnswerFileDialog(const QString& name, QStringList* seen) {
    // This has to be called before the command that opens the dialog, because a modal dialog runs
    // its own event loop and the command does not return until it is closed. The timer fires
    // inside that inner loop and answers from there.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // No file dialog is open yet, or another modal window is: the timer tries again at its
        // next tick.
        if (!dialog)
            return;
        // Stopped before the keys are sent, since handling them can run events and a second tick
        // would answer the dialog twice. deleteLater, and not delete, because this code runs
        // inside the timer's own signal.
        poll->stop();
        poll->deleteLater();
        // "fileNameEdit" is the object name of the name field in Qt's own file dialog; a native
        // dialog of the platform has no such child. The folder and the offered name are read
        // before the field is overwritten. The list behind `seen` belongs to the caller and has to
        // live until the dialog is answered.
        auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
        *seen = {dialog->directory().absolutePath(), field->text()};
        field->setText(name);
        QTest::keyClick(field, Qt::Key_Return);
    });
    // Every 10 ms, so that the dialog is answered soon after it shows.
    poll->start(10);
}

// The window on a design of the file format's defaults, two stops over 16 lines in nearest mode,
// which the rows here are written for; the studio starts on NewDesign.
class DefaultWindow : public StudioWindow {
public:
    // Reset and not Edit, so that the undo stack starts empty and the window unmodified; tests
    // count undo steps and check the modified mark from here. The empty second argument leaves the
    // design without a file path.
    DefaultWindow() { Document().Reset(Project{}, {}); }
};

Project ThreeStops(int lines, BarMode mode, MatchMethod rule) {
    Project project;
    project.bar.stops = {
        {CodeChoice(0x06), 0.0}, {CodeChoice(0x3A), 50.0}, {CodeChoice(0x71), 100.0}};
    project.bar.lines = lines;
    project.bar.mode = mode;
    project.rule = rule;
    return project;
}

} // namespace

// Qt Test calls the private slots one by one as tests. A slot ending in _data runs before the test
// of the same name and fills its table, and that test then runs once for each row. The helpers
// above the slots section are plain members, so they are not run as tests.
class StudioTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    static QString OutputText(StudioWindow& window) {
        // Takes the first plain text edit found in the window, which the tests rely on being the
        // output text; another QPlainTextEdit in the window could be picked in its place.
        return window.findChild<QPlainTextEdit*>()->toPlainText();
    }

    static void ShowActive(StudioWindow& window) {
        window.show();
        // Qt gives the keyboard focus and delivers shortcuts only in the active window, so showing
        // it is not enough for tests that send keys or ask for the focus widget. Activation comes
        // later through the window system, hence the wait.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

private slots:
    // The preferences the studio keeps stay in the test's folder.
    void initTestCase() {
        // Has to come before the first window is built, because setPath has no effect on QSettings
        // objects that already exist. Qt Test runs initTestCase ahead of the other tests.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.filePath("config"));
    }

    // Each row is the content of a project file and the message told for it. Most messages begin
    // with the path of the key at fault, such as bar.stops[1].position, counting stops from 0, and
    // then say what was expected there.
    void BadProjectFile_NamesTheFileAndKeepsTheWork_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray() << "File not found";
        // The object is cut off after the key, so the text fails in the JSON parser, before any
        // key is looked at. The next row is valid JSON whose top level is a list, which fails one
        // step later.
        QTest::newRow("not JSON") << QByteArray("{\"bar\": ") << "not a project: not JSON";
        QTest::newRow("not an object")
            << QByteArray("[1]") << "not a project: expected a JSON object";
        // The number is given as a string; it is refused and not converted, although "16" would be
        // in range.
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
        // 80 is one past the last palette code, 7F, so it looks like a code but is out of range.
        QTest::newRow("bad colour")
            << QByteArray("{\"bar\": {\"stops\": [{\"color\": \"80\", \"position\": 0}, "
                          "{\"color\": \"71\", \"position\": 100}]}}")
            << "bar.stops[0].color: '80' is not a palette code 00-7F or a colour "
               "#RRGGBB";
        QTest::newRow("unknown rule")
            << QByteArray("{\"rule\": \"best\"}")
            << "rule: 'best' is not one of luminance, "
               "keep-track, keep-track-2, redmean, oklab, ciede2000, hyab";
        // A 1 is not taken for true; the flag has to be a JSON boolean.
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
        // The second stop has "color" twice. Many JSON readers silently keep one of the two, so
        // this row pins that the repeat is noticed and told with the index of its stop.
        QTest::newRow("key given twice")
            << QByteArray("{\"bar\": {\"stops\": [{\"color\": \"06\", \"position\": 0}, "
                          "{\"color\": \"71\", \"color\": \"72\", \"position\": 9}]}}")
            << "bar.stops[1].color: given twice";
        // The number is 2^64 - 1, above the largest signed 64-bit value, 9223372036854775807. It
        // has to be told with its own digits, not wrapped to -1 or rounded as a double.
        QTest::newRow("lines beyond a long long")
            << QByteArray("{\"bar\": {\"lines\": 18446744073709551615}}")
            << "bar.lines: 18446744073709551615 is outside 2-401";
        // Both values are valid alone; only the pair is refused. The message goes to the rule and
        // lists the rules the mode does take.
        QTest::newRow("rule the mode refuses")
            << QByteArray("{\"bar\": {\"mode\": \"pal\"}, \"rule\": \"luminance\"}")
            << "rule: the pal mode cannot use luminance; it can use keep-track, redmean, oklab, "
               "ciede2000 and hyab";
        // 00-7F gives 128 codes and 7F-00 another 128, which is exactly the 256 allowed; the 55 is
        // the 257th.
        QTest::newRow("too many fade codes")
            << QByteArray("{\"fade\": {\"codes\": \"00-7F,7F-00,55\"}}")
            << "fade.codes: '00-7F,7F-00,55' holds more than 256 codes, the most a fade table "
               "takes (every code twice)";
        QTest::newRow("bad segment")
            << QByteArray("{\"output\": {\"segment\": \"1x\"}}")
            << "output.segment: '1x' is not a segment name: a letter or _, then letters, digits "
               "or _";
    }

    void BadProjectFile_NamesTheFileAndKeepsTheWork() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // The row named "missing" must not have a file, so its path is only put together; for the
        // other rows the bytes are written to a file that each row overwrites.
        const QString path = QTest::currentDataTag() == QByteArray("missing")
                                 ? dir_.filePath("missing.velloran")
                                 : WriteFixture(dir_, "p.velloran", bytes);
        DefaultWindow window;
        // The window gets unsaved work first, as a failed open can only be seen to keep the work
        // if there is some to lose.
        Project edited = window.Document().Current();
        edited.bar.lines = 30;
        window.Document().Edit("Lines", edited);

        QVERIFY(!window.OpenProject(path));
        // The box is still a child of the window after OpenProject has returned, so it does not
        // block the caller, and its text can be read here without answering it.
        auto* box = window.findChild<QMessageBox*>();
        QVERIFY(box);
        QCOMPARE(box->text(), path + ": " + message);
        QCOMPARE(window.Document().Current(), edited);
        // An equal project is not enough: a failed open that reset the document and put the
        // project back would have emptied the undo stack.
        QVERIFY(window.Document().Edits().canUndo());
    }

    void Editor_AddsMovesAndDeletesStopsWithUndo() {
        DefaultWindow window;
        ShowActive(window);
        auto* editor = window.findChild<BarEditor*>();
        auto* color = Named<QLineEdit>(window, "Stop colour");
        // Compared again after all the undos below, so it is taken before the first edit.
        const Project start = window.Document().Current(); // 06@0 71@100, 16 lines

        // A colour dropped in the middle adds a stop on the nearest line, selected.
        QMimeData* data = ColorMimeData(CodeChoice(0x3A), 0);
        // The drag is played by sending the enter and drop events straight to the editor, since
        // QTest has no call for drag and drop. The events only point to the mime data, so it has
        // to live until the drop has been handled.
        QDragEnterEvent enter(editor->PositionPoint(50), Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(editor, &enter);
        QDropEvent drop(editor->PositionPoint(50), Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(editor, &drop);
        // No QDrag ever owned the data, so the test frees it itself.
        delete data;
        QCOMPARE(Stops(window.Document().Current()), QString("06@0 3A@53 71@100"));
        QCOMPARE(color->text(), QString("3A"));

        // Dragged with the mouse, the new stop snaps to line 3 of 15.
        QTest::mousePress(editor, Qt::LeftButton, {}, editor->StopPoint(1));
        QTest::mouseMove(editor, editor->PositionPoint(21));
        QTest::mouseRelease(editor, Qt::LeftButton, {}, editor->PositionPoint(21));
        QCOMPARE(window.Document().Current().bar.stops[1].position, 20.0);

        // Typed colours: a code, a colour, and a mistake that changes nothing.
        for (const char* typed : {"$4b", "#80ff00", "zz"})
            Type(color, typed);
        // The last typed text, "zz", is refused and leaves the colour typed before it. The two
        // good ones make an undo step each, which the count of undos below relies on.
        QCOMPARE(window.Document().Current().bar.stops[1].color, *ParseColorChoice("#80FF00"));

        // With the focus still in the colour field, Delete would edit its text and not remove the
        // stop.
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(Stops(window.Document().Current()), QString("06@0 71@100"));
        // Two stops stay.
        QTest::keyClick(editor, Qt::Key_Delete);
        // The refused Delete adds no undo step; otherwise the first Ctrl+Z below would undo
        // nothing visible and the stop would not come back.
        QCOMPARE(window.Document().Current().bar.stops.size(), std::size_t(2));
        QCOMPARE(window.statusBar()->currentMessage(), QString("A bar keeps at least two stops"));

        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.Document().Current().bar.stops[1].color, *ParseColorChoice("#80FF00"));
        // Five edits were made: the drop, the drag, two typed colours and the deletion. The undo
        // above took back the deletion, and these four take back the rest.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.Document().Current(), start);
        // Back at the state of the last Reset the window no longer counts as modified; the redo
        // after it must set the mark again.
        QVERIFY(!window.isWindowModified());
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(window.Document().Current().bar.stops.size(), std::size_t(3));
        QVERIFY(window.isWindowModified());
    }

    // A double click on a stop opens its colour dialog: a code from the palette, or a colour
    // typed or picked, is the stop's colour; what is no colour is told and nothing changes.
    void ColourDialog_SetsTheStopsColour() {
        StudioWindow window;
        window.Document().Reset(ThreeStops(21, BarMode::Nearest, mmOklab), {});
        ShowActive(window);
        auto* editor = window.findChild<BarEditor*>();
        // Opens the dialog anew each time by a double click on the middle stop. Dialogs closed
        // earlier can still be children of the window, so the visible one is picked.
        const auto open = [&] {
            QTest::mouseDClick(editor, Qt::LeftButton, {}, editor->StopPoint(1));
            for (auto* dialog : window.findChildren<StopColorDialog*>())
                if (dialog->isVisible())
                    return dialog;
            // The cast gives the lambda one return type on both paths; a bare nullptr would not
            // match the StopColorDialog pointer returned above.
            return static_cast<StopColorDialog*>(nullptr);
        };

        StopColorDialog* dialog = open();
        QVERIFY(dialog);
        auto* typed = Named<QLineEdit>(*dialog, "Colour");
        QCOMPARE(typed->text(), QString("3A"));
        // The signal is raised by hand in place of a click on a cell of the grid. The palette, the
        // colour picker and the typed field all feed one value, which the field's text shows: a
        // code stays a code, and a picked colour is written as #RRGGBB.
        emit dialog->findChild<PaletteGrid*>()->ColorPicked(0x55);
        QCOMPARE(typed->text(), QString("55"));
        dialog->findChild<QColorDialog*>()->setCurrentColor(QColor(0x12, 0xAB, 0xEF));
        QCOMPARE(typed->text(), QString("#12ABEF"));
        dialog->accept();
        QCOMPARE(Stops(window.Document().Current()), QString("06@0 #12ABEF@50 71@100"));

        dialog = open();
        QVERIFY(dialog);
        typed = Named<QLineEdit>(*dialog, "Colour");
        typed->setText("zz");
        dialog->accept();
        // accept() is called, yet the dialog stays open with the problem under its field, so that
        // the text can be corrected in place.
        QVERIFY(dialog->isVisible());
        QCOMPARE(ProblemOf(*dialog, "Colour"),
                 QString("'zz' is not a palette code 00-7F or a colour #RRGGBB"));
        typed->setText("$2c");
        dialog->accept();
        QCOMPARE(Stops(window.Document().Current()), QString("06@0 2C@50 71@100"));
        // One step for each dialog accepted with a colour; neither the picks inside the dialog nor
        // the refused accept made a step of their own.
        QCOMPARE(window.Document().Edits().count(), 2);
    }

    // Compared with another mode and rule, the view shows that choice's own codes and seen
    // colours beside the bar's; Swap makes it the bar's, undoably, and compares with the old.
    void Compare_ShowsTheOtherChoiceAndSwapsItIn() {
        StudioWindow window;
        const Project start = ThreeStops(21, BarMode::Nearest, mmKeepTrack);
        window.Document().Reset(start, {});
        auto* compare = Named<QComboBox>(window, "Compare with");
        auto* view = window.findChild<BarView*>();
        // Works out the expected bar apart from the window, with a prepared palette of its own, so
        // nothing the window has cached can leak into the expectation. It takes the project by
        // value because it changes the mode and rule before computing.
        const auto computed = [](Project project, BarMode mode, MatchMethod rule) {
            project.bar.mode = mode;
            project.rule = rule;
            PreparedBarPalette prepared;
            return ComputeBar(project, LoadChosenPalette({}, {}), prepared).value();
        };
        // The comparison arrives from the background, so this polls until both the codes and the
        // seen colours are equal. An earlier comparison still on show merely fails a round and
        // does not end the wait.
        const auto comparedIs = [&](const BarLines& expected) {
            return QTest::qWaitFor([&] {
                return view->Compared() && view->Compared()->codes.codes == expected.codes.codes &&
                       view->Compared()->seen == expected.seen;
            });
        };

        // The entries are found by their text, "mode, rule", the same form the swapped choice is
        // checked against below.
        compare->setCurrentIndex(compare->findText("dither, oklab"));
        QVERIFY(comparedIs(computed(start, BarMode::Dither, mmOklab)));
        Named<QPushButton>(window, "Swap the compared choice with the bar's")->click();
        QCOMPARE(window.Document().Current().bar.mode, BarMode::Dither);
        QCOMPARE(window.Document().Current().rule, mmOklab);
        QCOMPARE(compare->currentText(), QString("nearest, keep-track"));
        QVERIFY(comparedIs(computed(start, BarMode::Nearest, mmKeepTrack)));
        // A single undo has to bring back both mode and rule, so the swap must be one edit.
        window.Document().Edits().undo();
        QCOMPARE(window.Document().Current(), start);

        // The first entry stands for no comparison; the view drops the compared bar at once,
        // without waiting for any work.
        compare->setCurrentIndex(0);
        QVERIFY(!view->Compared());

        // A comparison turned off before its result comes shows nothing when it does.
        compare->setCurrentIndex(compare->findText("dither, ciede2000"));
        compare->setCurrentIndex(0);
        // The wait has to outlast the comparison that was started and then dropped, or the check
        // after it would pass simply because the result had not come yet.
        QTest::qWait(2000);
        QVERIFY(!view->Compared());
    }

    // The Stop menu's actions, from their keys and from the context menus of the stops and the
    // view (the same actions); each keeps the selection on the stop it made or moved, and each
    // undoes. On the Fades tab they are off, so Delete there removes no stop.
    void StopMenu_ActsOnTheSelectedStop() {
        StudioWindow window;
        window.Document().Reset(ThreeStops(21, BarMode::Nearest, mmOklab), {});
        ShowActive(window);
        auto* editor = window.findChild<BarEditor*>();
        auto* view = window.findChild<BarView*>();
        auto* line = Named<QSpinBox>(window, "Stop line");
        auto* color = Named<QLineEdit>(window, "Stop colour");
        const auto stops = [&] {
            return Stops(window.Document().Current());
        };

        // The context menus are made from the widgets' own actions, so comparing the list for both
        // widgets pins the texts, the order and the keys in one go. An action without a key leaves
        // the tab at its end, as Colour does.
        for (QWidget* shown : {static_cast<QWidget*>(editor), static_cast<QWidget*>(view)}) {
            QStringList items;
            for (QAction* action : shown->actions())
                items << action->text() + "\t" + action->shortcut().toString();
            QCOMPARE(items,
                     (QStringList{"&Add stop\tIns", "&Delete stop\tDel", "D&uplicate stop\tCtrl+D",
                                  "&Colour...\t", "&Reverse the bar\tCtrl+R",
                                  "Di&stribute stops evenly\tCtrl+Shift+D"}));
        }

        // A right click on a stop selects it for its menu.
        QTest::mousePress(editor, Qt::RightButton, {}, editor->StopPoint(2));
        QTest::mouseRelease(editor, Qt::RightButton, {}, editor->StopPoint(2));
        QCOMPARE(color->text(), QString("71"));
        QTest::keyClick(editor, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(stops(), QString("06@0 3A@50 71@75 71@100"));
        QCOMPARE(line->value(), 15);

        QTest::keyClick(editor, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(stops(), QString("71@0 71@25 3A@50 06@100"));
        QCOMPARE(line->value(), 5);

        QTest::keyClick(editor, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(stops(), QString("71@0 71@35 3A@65 06@100"));
        QCOMPARE(line->value(), 7);
        QCOMPARE(window.Document().Edits().undoText(), QString("Distribute stops"));

        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(stops(), QString("71@0 3A@65 06@100"));
        // Duplicate, reverse, distribute and delete: one undo step each.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.Document().Current(), ThreeStops(21, BarMode::Nearest, mmOklab));

        auto* tabs = window.findChild<QTabWidget*>();
        tabs->setCurrentIndex(1);
        // Sent to the window and not to the editor, so that it can only act through the menu's
        // shortcut, which has to be off on this tab.
        QTest::keyClick(&window, Qt::Key_Delete);
        QCOMPARE(window.Document().Current().bar.stops.size(), std::size_t(3));
        // The Stop menu is taken by its place in the menu bar, so a menu added before it changes
        // which one is checked here.
        QVERIFY(!window.menuBar()->actions()[2]->isEnabled());
    }

    // A drag of the studio's own type whose text is no colour (from another program, or
    // another version) adds nothing, and the editor does not take it.
    void Editor_RefusesADropThatIsNoColour() {
        DefaultWindow window;
        auto* editor = window.findChild<BarEditor*>();
        const Project start = window.Document().Current();
        QMimeData data;
        data.setData("application/x-velloran-color", "not a colour");
        QDragEnterEvent enter(editor->PositionPoint(50), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(editor, &enter);
        QVERIFY(!enter.isAccepted());
        // In a real drag Qt sends no drop to a widget that refused the enter event. Sending it
        // anyway checks that the drop handler tests the text for itself.
        QDropEvent drop(editor->PositionPoint(50), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(editor, &drop);
        QCOMPARE(window.Document().Current(), start);
    }

    // Insert adds a stop halfway to the next (from the one before for the last), a double click
    // on the strip or on a line of the view adds one there; each has the bar's own colour there,
    // so the bar keeps its look, and is selected.
    void Stops_AddedFromTheKeyboardAndByDoubleClick_AreSelected() {
        DefaultWindow window;
        ShowActive(window);
        auto* editor = window.findChild<BarEditor*>();
        auto* view = window.findChild<BarView*>();
        auto* line = Named<QSpinBox>(window, "Stop line");
        auto* color = Named<QLineEdit>(window, "Stop colour");
        QVERIFY(Settled(window));
        const QString target7 = view->LineText(7).section("target ", 1).left(7);

        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Insert);
        QCOMPARE(Stops(window.Document().Current()), "06@0 " + target7 + "@47 71@100");
        QCOMPARE(line->value(), 7);
        QCOMPARE(color->text(), target7);
        // The last stop's new neighbour goes before it.
        QTest::keyClick(editor, Qt::Key_Right);
        QTest::keyClick(editor, Qt::Key_Insert);
        QCOMPARE(line->value(), 11);
        QCOMPARE(window.Document().Current().bar.stops.size(), std::size_t(4));

        // A double click ends with its button let go, which QTest leaves to the caller.
        QTest::mouseDClick(editor, Qt::LeftButton, {}, editor->PositionPoint(20));
        QTest::mouseRelease(editor, Qt::LeftButton, {}, editor->PositionPoint(20));
        QCOMPARE(window.Document().Current().bar.stops.size(), std::size_t(5));
        QCOMPARE(line->value(), 3);
        QVERIFY(Settled(window));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->LineRect(13).center());
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, view->LineRect(13).center());
        QCOMPARE(window.Document().Current().bar.stops.size(), std::size_t(6));
        QCOMPARE(line->value(), 13);
        QCOMPARE(*window.Document().Current().bar.stops[4].position, PositionOnEntry(13, 16));
    }

    // Shift and an arrow, or the stop's line field, move a stop a line; moves of one stop in a
    // row are one step to undo, and moving another starts a new one.
    void Nudges_OfOneStopInABurst_UndoAsOne_AndSelectIt() {
        DefaultWindow window;
        ShowActive(window);
        // The middle stop where the studio puts a stop on its line.
        Project three = ThreeStops(16, BarMode::Nearest, mmKeepTrack);
        three.bar.stops[1].position = PositionOnEntry(8, 16);
        window.Document().Edit("Start", three);
        auto* editor = window.findChild<BarEditor*>();
        auto* line = Named<QSpinBox>(window, "Stop line");
        const Project start = window.Document().Current();
        // The edit that set the start is already on the stack, so the steps below are counted from
        // this number and not from zero.
        const int steps = window.Document().Edits().count();

        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Right); // stop 1
        QCOMPARE(line->value(), 8);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        line->setFocus();
        QTest::keyClick(line, Qt::Key_Up);
        QCOMPARE(line->value(), 12);
        QCOMPARE(window.Document().Edits().count(), steps + 1);
        // Another stop's move is a step of its own.
        editor->setFocus();
        // Left without Shift only selects the first stop; the move that follows is the first of a
        // new run.
        QTest::keyClick(editor, Qt::Key_Left);
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(window.Document().Edits().count(), steps + 2);

        // Undo and redo select the stop they move.
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(line->value(), 0);
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(line->value(), 8);
        QCOMPARE(window.Document().Current(), start);
        QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(line->value(), 12);
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);

        // Moves that come back where they began leave nothing to undo.
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(window.Document().Current(), start);
        // index() is the number of steps applied, while count() also includes undone steps still
        // waiting for a redo, so index is the one to compare after undos.
        QCOMPARE(window.Document().Edits().index(), steps);

        // A burst ends with a pause, with another stop selected, or with an undo.
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        // Longer than the pause that ends a run, with 200 ms to spare for a slow machine.
        // Shortening it would let the next move join the step before it.
        QTest::qWait(ProjectDocument::RunPauseMs + 200);
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(window.Document().Edits().index(), steps + 2);
        // Away to the first stop and back to the middle one: the stop moved next is the same as
        // before, yet its run was ended by the selection in between.
        QTest::keyClick(editor, Qt::Key_Left);
        QTest::keyClick(editor, Qt::Key_Right);
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(window.Document().Edits().index(), steps + 3);
        // The redo brings the same project back, but the next move must not join the redone step,
        // or undoing it would also take back the moves made before.
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(window.Document().Edits().index(), steps + 4);
        QCOMPARE(line->value(), 12);
    }

    // Every key is bound once, so none is ambiguous; undo and redo work from a field that
    // would keep them for its own text.
    void UndoAndRedo_HaveTheirKeysFromAnyField() {
        // Qt only warns when two actions claim the same key and then triggers neither, so the
        // warning is turned into a failure for this test.
        QTest::failOnWarning(QRegularExpression("Ambiguous shortcut"));
        DefaultWindow window;
        ShowActive(window);
        // Maps each key to the action that first claimed it, so that a second claim can name both
        // actions in its message.
        QMap<QString, QString> owners;
        for (const QAction* action : window.findChildren<QAction*>())
            for (const QKeySequence& key : action->shortcuts()) {
                const QString name = key.toString();
                QVERIFY2(!owners.contains(name),
                         qPrintable(name + ": " + owners[name] + " and " + action->text()));
                owners[name] = action->text();
            }
        QCOMPARE(owners.value("Ctrl+Shift+S"), QString("Save &as..."));

        const Project start = window.Document().Current();
        Project edited = start;
        edited.bar.lines = 30;
        window.Document().Edit("Lines", edited);
        // Two spin boxes and a line edit; these have an undo of their own that would otherwise
        // take Ctrl+Z for their text while they have the focus.
        for (const char* field : {"Lines", "Stop colour", "Stop line"}) {
            QWidget* control = Named(window, field);
            control->setFocus();
            QTest::keyClick(control, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(window.Document().Current(), start);
            QTest::keyClick(control, Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(window.Document().Current(), edited);
            QTest::keyClick(control, Qt::Key_Z, Qt::ControlModifier);
            // Redo has two keys, Ctrl+Y and Ctrl+Shift+Z. Each round ends on the edited project,
            // so the next field starts from the same state.
            QTest::keyClick(control, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(window.Document().Current(), edited);
        }
    }

    // What a field cannot take is told under it, the typed text kept to correct, without a
    // message box; the project stays as it was.
    void BadInput_IsToldBesideItsField_TheTextKept_data() {
        // The mode and format columns set up a design in which the field can be used, which the
        // test checks before it types: "Above the bar" is tried in the pal mode and "Label" in a
        // ca65 table, for instance.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem");
        const QString colour = "'zz' is not a palette code 00-7F or a colour #RRGGBB";
        QTest::newRow("stop colour") << "Stop colour"
                                     << "nearest"
                                     << "line"
                                     << "zz" << colour;
        QTest::newRow("above") << "Above the bar"
                               << "pal"
                               << "line"
                               << "zz" << colour;
        QTest::newRow("fade target") << "Fade towards"
                                     << "nearest"
                                     << "line"
                                     << "zz" << colour;
        QTest::newRow("lines over") << "Lines"
                                    << "nearest"
                                    << "line"
                                    << "999"
                                    << "999 is over the maximum, 401";
        QTest::newRow("lines under") << "Lines"
                                     << "nearest"
                                     << "line"
                                     << "1"
                                     << "1 is under the minimum, 2";
        QTest::newRow("flicker") << "Flicker limit"
                                 << "interlace"
                                 << "line"
                                 << "300"
                                 << "300 is over the maximum, 255";
        QTest::newRow("fade steps") << "Steps"
                                    << "nearest"
                                    << "line"
                                    << "402"
                                    << "402 is over the maximum, 401";
        // The lines of the 16-line bar are counted from 0, so the last one is 15. The maximum here
        // follows the bar and is not a fixed limit like the 401 of "Lines".
        QTest::newRow("stop line") << "Stop line"
                                   << "nearest"
                                   << "line"
                                   << "16"
                                   << "16 is over the maximum, 15";
        QTest::newRow("fade codes")
            << "Codes"
            << "nearest"
            << "line"
            << "00-80"
            << "'00-80' is not a list of codes 00-7F and ranges such as 00-0F,71";
        // Both full ranges fill the 256 places and 00-01 adds two more, 258 in all. Each code in
        // the list is valid; only their number is refused.
        QTest::newRow("fade codes, too many")
            << "Codes"
            << "nearest"
            << "line"
            << "00-7F,7F-00,00-01"
            << "'00-7F,7F-00,00-01' holds more than 256 codes, the most a fade table takes (every "
               "code twice)";
        QTest::newRow("label") << "Label"
                               << "nearest"
                               << "ca65"
                               << "lda"
                               << "'lda' is a 6502 instruction";
        QTest::newRow("segment") << "Segment"
                                 << "nearest"
                                 << "ca65"
                                 << "1x"
                                 << "'1x' is not a segment name: a letter or _, then letters, "
                                    "digits or _";
    }

    void BadInput_IsToldBesideItsField_TheTextKept() {
        QFETCH(QString, field);
        QFETCH(QString, mode);
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(QString, problem);
        DefaultWindow window;
        ShowActive(window);
        Project start = window.Document().Current();
        start.bar.mode = *FindBarMode(mode.toStdString());
        start.output.format = *FindFormat(format.toStdString());
        window.Document().Edit("Start", start);
        QWidget* control = Named(window, field);
        // A misspelled name, or a row whose mode leaves the field closed, stops here and is not
        // mistaken for a field that tells no problem.
        QVERIFY(control && control->isEnabled());
        auto* tabs = window.findChild<QTabWidget*>();
        // Walks up from the field to the tab page that holds it and shows that page, as a hidden
        // field cannot take the focus or the keys. A field outside the tabs finds no page and
        // leaves the tab as it is.
        for (QWidget* parent = control; parent; parent = parent->parentWidget())
            if (tabs->indexOf(parent) >= 0)
                tabs->setCurrentWidget(parent);

        Type(control, typed);
        QCOMPARE(ProblemOf(window, field), problem);
        // A spin box is asked for its text and not its value, because the refused text stands for
        // no value the box could hold.
        const auto shown = [&] {
            return qobject_cast<QLineEdit*>(control)
                       ? qobject_cast<QLineEdit*>(control)->text()
                       : qobject_cast<QAbstractSpinBox*>(control)->text();
        };
        QCOMPARE(shown(), typed);
        QCOMPARE(window.Document().Current(), start);
        QVERIFY(!window.findChild<QMessageBox*>());
        // Saving is no edit: the typing and its problem stay.
        QVERIFY(window.SaveProject(dir_.filePath("bad input.velloran")));
        QCOMPARE(ProblemOf(window, field), problem);
        QCOMPARE(shown(), typed);
        // The field's next edit, or any other, takes the problem away.
        Project next = start;
        // The edit touches none of the fields in the table, so it also shows that a problem goes
        // with any change of the project and not only with a change of its own setting.
        next.bar.mirror = true;
        window.Document().Edit("Mirror", next);
        QCOMPARE(ProblemOf(window, field), QString());
    }

    // The rule list offers what the mode can use; a mode that cannot use the rule takes
    // keep-track and says so, until the next edit.
    void Rules_OnlyThoseTheModeTakesAreOffered() {
        DefaultWindow window;
        auto* rule = Named<QComboBox>(window, "Rule");
        auto* mode = Named<QComboBox>(window, "Mode");
        // The items are read from the list's model, where a single entry can be disabled and carry
        // a tool tip. The lambda relies on the model being a QStandardItemModel and on the name
        // being in the list.
        const auto item = [&](const char* name) {
            return qobject_cast<QStandardItemModel*>(rule->model())->item(rule->findText(name));
        };
        QVERIFY(item("luminance")->isEnabled());
        rule->setCurrentIndex(rule->findText("luminance"));

        // The mode refuses the chosen rule, so this one choice has to change both mode and rule.
        mode->setCurrentIndex(mode->findText("pal"));
        QCOMPARE(window.Document().Current().rule, mmKeepTrack);
        QCOMPARE(window.Document().Current().bar.mode, BarMode::Pal);
        QCOMPARE(window.statusBar()->currentMessage(),
                 QString("The pal mode cannot use luminance; it can use keep-track, redmean, "
                         "oklab, ciede2000 and hyab: the rule is now keep-track"));
        for (const char* refused : {"luminance", "keep-track-2"}) {
            QVERIFY(!item(refused)->isEnabled());
            QVERIFY(
                item(refused)->toolTip().startsWith(QString("The pal mode cannot use ") + refused));
        }
        QVERIFY(item("ciede2000")->isEnabled());
        // Stale once the next edit is made.
        rule->setCurrentIndex(rule->findText("oklab"));
        QCOMPARE(window.statusBar()->currentMessage(), QString());
        // Undone as one edit.
        window.Document().Edits().undo();
        // The first undo took back oklab and this one takes back the pal mode. Had the mode and
        // the forced rule been two edits, the second undo would stop between them and the rule
        // would not be luminance again.
        window.Document().Edits().undo();
        QCOMPARE(window.Document().Current().rule, mmLuminanceOnly);
        QCOMPARE(window.Document().Current().bar.mode, BarMode::Nearest);
    }

    // The Fades tab shows the settings the fades share with the bar open, and the bar's own
    // closed, saying why.
    void Settings_TheFadesCannotUseAreClosed() {
        StudioWindow window;
        auto* tabs = window.findChild<QTabWidget*>();
        const QStringList barOwn = {"Lines", "Mode", "Mirror the stops", "Above the bar"};
        // The Fades tab comes first and the bar's tab after it, so that the controls are seen to
        // open again, with their tool tips gone, and not only to be open from the start.
        for (int tab : {1, 0}) {
            tabs->setCurrentIndex(tab);
            for (const QString& name : barOwn + QStringList{"Rule", "Space", "Palette"}) {
                QWidget* control = Named(window, name);
                const bool closed = tab == 1 && barOwn.contains(name);
                QVERIFY2(control->isEnabled() == !closed, qPrintable(name));
                QCOMPARE(control->toolTip(),
                         closed ? QString("The fades do not use the bar's settings") : QString());
            }
        }
    }

    // A stop put on a line is written as the shortest position that lands there, and the line
    // the studio tells for a position is where the bar puts it.
    // A new design, at the start and from File > New, is the studio's own, as the README states
    // it; a file without keys still reads with the file's defaults.
    void NewDesign_IsThePalBarTheReadmeStates() {
        StudioWindow window;
        Project stated;
        stated.bar.stops = {{CodeChoice(0x06), 0.0},
                            {CodeChoice(0x4E), 40.0},
                            {CodeChoice(0x6D), 75.0},
                            {CodeChoice(0x71), 100.0}};
        stated.bar.lines = 48;
        stated.bar.mode = BarMode::Pal;
        stated.bar.above = CodeChoice(0x00);
        stated.rule = mmCiede2000;
        QCOMPARE(window.Document().Current(), stated);
        // simplified() turns each run of white space into one space, so the sentence may be
        // wrapped anywhere in the README; its wording has to stay as it is here. A change to the
        // studio's first design needs the README and this test changed with it.
        QVERIFY(
            QString(ReadFile(VELLORAN_SOURCE "/README.md"))
                .simplified()
                .contains("a new design is a `pal` bar from 06@0, 4E@40, 6D@75 to 71@100 over 48 "
                          "lines under `ciede2000`, black above it"));
        const QString empty = WriteFixture(dir_, "empty.velloran", "{}");
        QVERIFY(window.OpenProject(empty));
        // A file without keys has to give the defaults of Project itself and not the studio's own
        // new design, or older short files would change their look.
        QCOMPARE(window.Document().Current(), Project{});
    }

    // A list longer than a line edit holds by default is taken whole, not cut and saved cut.
    void FadeCodes_ALongListIsTakenWhole() {
        DefaultWindow window;
        auto* codes = qobject_cast<QLineEdit*>(Named(window, "Codes"));
        // 40005 characters, above the 32767 a QLineEdit takes unless told otherwise. The last code
        // stands after the spaces, so a cut list would lose the 71 and show in the comparison
        // below.
        codes->setText("00," + QString(40000, ' ') + "71");
        codes->setFocus();
        QTest::keyClick(codes, Qt::Key_Return);
        QCOMPARE(ProblemOf(window, "Codes"), QString());
        QCOMPARE(window.Document().Current().fade.codes, (std::vector<int>{0, 0x71}));
    }

    void StopPositions_AreShortAndOnTheBarsLines_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("mirror");
        QTest::addColumn<int>("line");
        QTest::addColumn<double>("position");
        QTest::newRow("40 lines") << 40 << false << 26 << 67.0;
        QTest::newRow("401 lines") << 401 << false << 107 << 26.7;
        QTest::newRow("mirrored, 40 lines") << 40 << true << 13 << 68.0;
        QTest::newRow("mirrored, last line") << 16 << true << 7 << 100.0;
    }

    void StopPositions_AreShortAndOnTheBarsLines() {
        QFETCH(int, lines);
        QFETCH(bool, mirror);
        QFETCH(int, line);
        QFETCH(double, position);
        DefaultWindow window;
        Project start = window.Document().Current();
        start.bar.lines = lines;
        start.bar.mirror = mirror;
        window.Document().Edit("Start", start);
        auto* field = Named<QSpinBox>(window, "Stop line");
        // The first stop is selected from the start, so the field moves stop 0.
        field->setValue(line);
        QCOMPARE(*window.Document().Current().bar.stops[0].position, position);
        const QString saved = dir_.filePath("short.velloran");
        QVERIFY(window.SaveProject(saved));
        // The file must hold the short number too: 67.0 is looked for as 67 and 26.7 as it stands,
        // without a tail of digits from the binary fraction.
        QVERIFY(ReadFile(saved).contains(QString("\"position\": %1").arg(position).toUtf8()));
    }

    // 70 % of a 46-line bar is line 31.5 exactly, so line 32; in double it is 31.499...
    void StopLine_IsTheLineTheBarPutsItOn() {
        DefaultWindow window;
        Project start = window.Document().Current();
        start.bar.lines = 46;
        start.bar.stops = {{CodeChoice(0x06), 0.0}, {CodeChoice(0x3A), 70.0}};
        window.Document().Edit("Start", start);
        window.findChild<BarEditor*>()->setFocus();
        // The middle of the range is not needed here: Right goes from the first stop to the
        // second, the one at 70 %, and the field then tells its line.
        QTest::keyClick(window.findChild<BarEditor*>(), Qt::Key_Right);
        QCOMPARE(Named<QSpinBox>(window, "Stop line")->value(), 32);
        QVERIFY(window.findChild<BarEditor*>()->accessibleDescription().contains("line 32"));
    }

    void Project_SavedAndReadBack_IsTheSameAndShowsWhatTheCliWrites_data() {
        // The rows differ in mode, palette, fade settings and output format, so that between them
        // many of the keys are written, read back and passed to velloran-cli.
        QTest::addColumn<QByteArray>("project");
        QTest::newRow("defaults") << QByteArray("{}");
        QTest::newRow("three stops, pal, ca65") << QByteArray(
            "{\"bar\": {\"stops\": [{\"color\": \"06\", \"position\": 0}, {\"color\": \"#80FFFF\", "
            "\"position\": 40}, {\"color\": \"71\", \"position\": 100}], \"lines\": 40, \"mode\": "
            "\"pal\", \"above\": \"00\"}, \"rule\": \"oklab\", \"space\": \"oklab\", \"output\": "
            "{\"format\": \"ca65\", \"label\": \"bar\", \"segment\": \"RODATA\", \"lower\": "
            "true}}");
        QTest::newRow("fade by colour, kickass")
            << QByteArray("{\"fade\": {\"codes\": \"00-0F\", \"to\": \"71\", \"steps\": 4, "
                          "\"layout\": \"by-colour\", \"keepHue\": true}, \"palette\": "
                          "\"yape-ntsc\", \"output\": {\"format\": \"kickass\", \"label\": "
                          "\"fade\", \"align\": true}}");
        // Placed as the bar places them: the third stop stands at 100, where the second does.
        QTest::newRow("stops out of order, acme")
            << QByteArray("{\"bar\": {\"stops\": [{\"color\": \"06\", \"position\": 0}, "
                          "{\"color\": \"71\", \"position\": 100}, {\"color\": \"3A\", "
                          "\"position\": 50}]}, \"output\": {\"format\": \"acme\"}}");
        QTest::newRow("interlace, mirrored, dasm") << QByteArray(
            "{\"bar\": {\"mirror\": true, \"lines\": 24, \"mode\": \"interlace\", \"flicker\": "
            "16}, \"rule\": \"ciede2000\", \"output\": {\"format\": \"dasm\"}}");
    }

    void Project_SavedAndReadBack_IsTheSameAndShowsWhatTheCliWrites() {
        QFETCH(QByteArray, project);
        DefaultWindow window;
        QVERIFY(window.OpenProject(WriteFixture(dir_, "in.velloran", project)));
        const QString saved = dir_.filePath("saved.velloran");
        QVERIFY(window.SaveProject(saved));
        // Reads the file apart from the window and compares whole projects, so a setting that is
        // shown but not written, or written but not read, fails here.
        QCOMPARE(ReadProjectFile(PathFromUtf8(saved.toStdString())), window.Document().Current());

        // The bar's output on its tab, the fade's on the other.
        auto* tabs = window.findChild<QTabWidget*>();
        // The window starts on the bar's tab, which goes with "gradient"; the switch at the end of
        // the round puts it on the Fades tab for "fade".
        for (const char* command : {"gradient", "fade"}) {
            const Outcome cli = Cli({command, "--project", saved});
            QCOMPARE(cli.status, 0);
            QVERIFY(Settled(window));
            // The panel's text is compared with the program's output as a whole, line ends
            // included.
            QCOMPARE(window.findChild<OutputPanel*>()->Text(), QString::fromUtf8(cli.out));
            tabs->setCurrentIndex(1);
        }
    }

    // Copy as puts the shown design in another format, or its picture, on the clipboard as
    // velloran-cli writes them, and leaves the project as it was.
    void CopyAs_GivesTheCliOutputOfAnotherFormat() {
        const QString file = WriteFixture(dir_, "copy.velloran", "{\"bar\": {\"lines\": 20}}");
        // The same design with the format it is copied as.
        QVERIFY(QDir(dir_.path()).mkpath("acme"));
        const QString acme = WriteFixture(dir_, "acme/copy.velloran",
                                          "{\"bar\": {\"lines\": 20}, \"output\": {\"format\": "
                                          "\"acme\"}}");
        StudioWindow window;
        QVERIFY(window.OpenProject(file));
        QVERIFY(Settled(window));
        QMenu* copyAs = window.findChild<OutputPanel*>()->CopyAsMenu();
        QStringList items;
        for (QAction* action : copyAs->actions())
            items << action->text();
        // The menu's order is pinned here because the test goes on to take its entries by place:
        // index 2 is acme and the last one is the picture.
        QCOMPARE(items, QStringList({"line", "commas", "acme", "ca65", "kickass", "64tass", "dasm",
                                     "c", "preview", "json", "&Picture"}));
        auto* tabs = window.findChild<QTabWidget*>();
        for (const char* command : {"gradient", "fade"}) {
            tabs->setCurrentIndex(QString(command) == "fade");
            QVERIFY(Settled(window));
            // The project stays in the line format, so the text on the clipboard can only match
            // the acme file's output if the copy was worked out for the chosen format.
            copyAs->actions()[2]->trigger();
            const Outcome cli = Cli({command, "--project", acme});
            QCOMPARE(cli.status, 0);
            QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8(cli.out));
        }
        const QString png = dir_.filePath("copy.png");
        // The loop left the window on the Fades tab, so the picture copied below is the fade's and
        // is compared with the one of the fade command.
        QCOMPARE(Cli({"fade", "--project", file, "--png", png}).status, 0);
        copyAs->actions().last()->trigger();
        // Both images are brought to one pixel format first, as QImage compares pixels only
        // between images of like format and the clipboard may hand back another one than the file.
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB888),
                 QImage(png).convertToFormat(QImage::Format_RGB888));
        QCOMPARE(window.Document().Current().output.format, OutputFormat::Line);
        QCOMPARE(window.Document().Edits().count(), 0);
    }

    // Every example, opened from File > Examples as a new design, shows on its tab what
    // velloran-cli writes for the file.
    void Examples_OpenFromTheMenuAndGiveTheCliBytes_data() {
        QTest::addColumn<QString>("name");
        const QStringList files =
            QDir(VELLORAN_SOURCE "/data/examples").entryList({"*.velloran"}, QDir::Files);
        // Counts the files first, so that a wrong folder, which would give no rows at all, fails.
        // An example added or removed needs this number changed too.
        QCOMPARE(files.size(), 7);
        for (const QString& file : files)
            QTest::newRow(qPrintable(file)) << QFileInfo(file).completeBaseName();
    }

    void Examples_OpenFromTheMenuAndGiveTheCliBytes() {
        QFETCH(QString, name);
        StudioWindow window;
        QMenu* examples = nullptr;
        // The menu is found by its title with the mnemonic in it, and the example by its file name
        // without the extension, which is how the menu lists it.
        for (QMenu* menu : window.menuBar()->findChildren<QMenu*>())
            if (menu->title() == "E&xamples")
                examples = menu;
        QVERIFY(examples);
        QAction* example = nullptr;
        for (QAction* action : examples->actions())
            if (action->text() == name)
                example = action;
        QVERIFY(example);
        example->trigger();
        const QString file = VELLORAN_SOURCE "/data/examples/" + name + ".velloran";
        // No path is kept, so a later save has to ask for a name and does not write over the
        // example.
        QCOMPARE(window.Document().Path(), QString());
        QCOMPARE(window.Document().Current().bar.lines,
                 ReadProjectFile(PathFromUtf8(file.toStdString())).bar.lines);
        // The start of the file name decides both the tab to read and the command to compare with,
        // so an example of a fade needs a name that begins with "fade".
        const bool fade = name.startsWith("fade");
        if (fade)
            window.findChild<QTabWidget*>()->setCurrentIndex(1);
        const Outcome cli = Cli({fade ? "fade" : "gradient", "--project", file});
        QCOMPARE(cli.status, 0);
        QVERIFY(Settled(window));
        QCOMPARE(window.findChild<OutputPanel*>()->Text(), QString::fromUtf8(cli.out));
    }

    void SaveDialogs_OpenBesideTheProjectAndAddTheExtension_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("extension");
        QTest::newRow("project") << "Save &as..."
                                 << "velloran";
        QTest::newRow("program") << "&Export program..."
                                 << "prg";
        QTest::newRow("picture") << "E&xport PNG..."
                                 << "png";
    }

    void SaveDialogs_OpenBesideTheProjectAndAddTheExtension() {
        QFETCH(QString, command);
        QFETCH(QString, extension);
        QTemporaryDir dir;
        const QString folder = QDir(dir.path()).absoluteFilePath("designs");
        QVERIFY(QDir().mkpath(folder));
        StudioWindow window;
        window.Document().Reset(ThreeStops(16, BarMode::Nearest, mmKeepTrack),
                                folder + "/sky.velloran");
        QVERIFY(Settled(window));
        QStringList seen;
        // Set up before the command, as the dialog opens and closes within trigger() or click()
        // below. The name is typed without an extension, which the window has to add.
        AnswerFileDialog("copy", &seen);
        // The command may be a menu action or a push button, so both kinds are searched by their
        // text, mnemonic included.
        for (QAction* action : window.findChildren<QAction*>())
            if (action->text() == command)
                action->trigger();
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->text() == command)
                button->click();
        // The folder is that of the project, and the offered name is the project's own with the
        // extension of what is being saved: sky.velloran gives sky.prg for the program.
        QCOMPARE(seen, QStringList({folder, "sky." + extension}));
        // The program is written once its bar is worked out.
        QTRY_VERIFY(QFileInfo(folder + "/copy." + extension).size() > 0);
    }

    // Open recent lists what was opened or saved, the latest first, without the files gone;
    // a name's & is not taken for a mnemonic.
    void OpenRecent_ListsTheProjectsLastOpenedOrSaved() {
        const QString first = WriteFixture(dir_, "a.velloran", "{}");
        const QString second = dir_.filePath("r&b.velloran");
        const QString gone = WriteFixture(dir_, "gone.velloran", "{}");
        StudioWindow window;
        QMenu* recent = nullptr;
        for (QMenu* menu : window.menuBar()->findChildren<QMenu*>())
            if (menu->title() == "Open &recent")
                recent = menu;
        QVERIFY(recent);
        // The menu is filled when it is about to open, so the signal is raised by hand to fill it
        // anew without showing it. Disabled entries are marked "(closed)" so that one list of
        // texts tells both what is there and what can be chosen.
        const auto items = [&] {
            emit recent->aboutToShow();
            QStringList texts;
            for (QAction* action : recent->actions())
                if (!action->isSeparator())
                    texts << action->text() + (action->isEnabled() ? "" : " (closed)");
            return texts;
        };
        // The recent projects are kept in the preferences, which earlier tests have already
        // written to, so the list is emptied first.
        ForgetRecentProjects();
        QCOMPARE(items(), QStringList({"No project yet (closed)", "&Clear the list (closed)"}));

        QVERIFY(window.OpenProject(gone));
        QVERIFY(window.OpenProject(first));
        QVERIFY(window.SaveProject(second));
        QVERIFY(window.OpenProject(first));
        QVERIFY(QFile::remove(gone));
        // The first file was opened twice but is listed once, at the top, where its second opening
        // put it; the deleted file is left out. The digit before each name is its mnemonic, and
        // the & of "r&b" is doubled so that it shows as a plain character.
        QCOMPARE(items(), QStringList({"&1 " + first, "&2 " + QString(second).replace("&", "&&"),
                                       "&Clear the list"}));
        // Uses the entries the last call of items() left in the menu. The path is then compared
        // with the undoubled name, so the text for show must not be what is opened.
        recent->actions()[1]->trigger();
        QCOMPARE(window.Document().Path(), second);
        recent->actions().last()->trigger();
        QCOMPARE(items(), QStringList({"No project yet (closed)", "&Clear the list (closed)"}));
    }

    // Where to begin is told at the start, and gone with the first edit.
    void TheFirstView_SaysWhereToBeginUntilTheFirstEdit() {
        StudioWindow window;
        QVERIFY(window.statusBar()->currentMessage().startsWith("To begin: drag a colour"));
        Project next = window.Document().Current();
        next.bar.lines = 40;
        window.Document().Edit("Lines", next);
        QCOMPARE(window.statusBar()->currentMessage(), QString());
    }

    // Typing not yet sent, the focus still in its field, goes with the project when a key
    // saves it or a tab is clicked, and stays in the field: it was saved without it, or lost, and
    // the field showed the old value over it.
    void Typing_IsTakenBySaveAndByAnotherTab_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("save"); // Ctrl+S, else a click on the other tab
        QTest::addColumn<QByteArray>("expected");
        Project start;
        start.output.format = OutputFormat::Ca65;
        // Makes the expected file text from the defaults in the ca65 format with one change. The
        // test sets its window to the same start, so the typed value is the only difference
        // between them.
        const auto with = [&](auto change) {
            Project project = start;
            change(project);
            return QByteArray::fromStdString(ProjectText(project));
        };
        const QByteArray label = with([](Project& p) { p.output.label = "bar"; });
        QTest::newRow("label, saved") << "Label"
                                      << "bar" << true << label;
        // The label field stays on show on both tabs, so it can keep the focus and its text after
        // the click on the other tab; fields that belong to one page are tried with the save
        // alone.
        QTest::newRow("label, tab") << "Label"
                                    << "bar" << false << label;
        QTest::newRow("lines, saved") << "Lines"
                                      << "24" << true << with([](Project& p) { p.bar.lines = 24; });
        QTest::newRow("stop colour, saved")
            << "Stop colour"
            << "3A" << true << with([](Project& p) { p.bar.stops[0].color = CodeChoice(0x3A); });
        QTest::newRow("fade steps, saved")
            << "Steps"
            << "12" << true << with([](Project& p) { p.fade.steps = 12; });
    }

    void Typing_IsTakenBySaveAndByAnotherTab() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, save);
        QFETCH(QByteArray, expected);
        DefaultWindow window;
        ShowActive(window);
        auto* tabs = window.findChild<QTabWidget*>();
        if (field == "Steps")
            tabs->setCurrentIndex(1);
        Project start = window.Document().Current();
        start.output.format = OutputFormat::Ca65;
        window.Document().Edit("Start", start);
        const QString path = dir_.filePath("typed.velloran");
        // The first save gives the project a path, so that Ctrl+S below writes to that file at
        // once and opens no dialog.
        QVERIFY(window.SaveProject(path));

        QWidget* control = Named(window, field);
        // Typed without Enter: the save or the click on the tab has to take the pending text by
        // itself.
        TypeOver(control, typed);
        if (save) {
            QTest::keyClick(control, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(ReadFile(path), expected);
            // The typed value has to be an edit before the save marks the stack clean. Taken
            // afterwards, it would leave the window modified right after saving.
            QVERIFY(window.Document().Edits().isClean());
        } else {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                              tabs->tabBar()->tabRect(1).center());
            QCOMPARE(tabs->currentIndex(), 1);
        }
        QCOMPARE(QByteArray::fromStdString(ProjectText(window.Document().Current())), expected);
        // The focus and the text stay, so the user can go on typing where they were.
        QCOMPARE(QApplication::focusWidget(), control);
        const auto* spin = qobject_cast<QAbstractSpinBox*>(control);
        QCOMPARE(spin ? spin->text() : qobject_cast<QLineEdit*>(control)->text(), typed);
    }

    // A palette file beside the project stays named relative to it, so that the folder can move
    // with its palette; saved elsewhere, the project still names the same file.
    void PaletteFile_StaysRelativeToTheProject() {
        QDir(dir_.path()).mkpath("designs/pals");
        QDir(dir_.path()).mkpath("elsewhere");
        // One grey for each of the 128 codes, 00-7F.
        WriteFixture(dir_, "designs/pals/grey.vpl", QByteArray("40 40 40\n").repeated(128));
        DefaultWindow window;
        QVERIFY(window.OpenProject(
            WriteFixture(dir_, "designs/p.velloran", "{\"palette\": \"pals/grey.vpl\"}")));
        // Gives the palette entry as written in the file. A failed save gives "not saved", so it
        // shows in the comparison and is not read as an empty entry.
        const auto saved = [&](const QString& name) {
            return window.SaveProject(dir_.filePath(name))
                       ? QJsonDocument::fromJson(ReadFile(dir_.filePath(name)))["palette"]
                             .toString()
                       : QString("not saved");
        };
        QCOMPARE(saved("designs/p.velloran"), QString("pals/grey.vpl"));
        // From elsewhere/ the way to the palette goes up one folder and into designs/pals, so the
        // entry changes while the file it names stays the same.
        QCOMPARE(saved("elsewhere/p.velloran"), QString("../designs/pals/grey.vpl"));
        QCOMPARE(window.statusBar()->currentMessage(), QString());
    }

    // On a 1366x768 laptop, beside a panel and under the window's title, every control and the
    // status bar are in reach; and the first size leaves room for the frame on any screen.
    void Window_FitsASmallScreen() {
        StudioWindow window;
        window.show();
        // The size of the frame is known only once the window is on the screen, and frameGeometry
        // is read right after this.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.frameGeometry().height() <= window.screen()->availableGeometry().height());
        auto* tabs = window.findChild<QTabWidget*>();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            // The least size is asked for again on each tab, since it depends on what the tab
            // shows.
            const QSize least = window.minimumSizeHint();
            QVERIFY2(least.width() <= 1366 && least.height() <= 768 - 70,
                     qPrintable(QString("%1x%2").arg(least.width()).arg(least.height())));
        }
    }

    // Fitted to the view, the tallest bar takes a pixel a line rather than a scroll bar.
    void View_FitsTheTallestBar() {
        StudioWindow window;
        window.resize(1229, 691);
        ShowActive(window);
        Project tall = window.Document().Current();
        tall.bar.lines = StepCount::Most;
        window.Document().Edit("Lines", tall);
        QVERIFY(Settled(window));
        auto* view = window.findChild<BarView*>();
        // A maximum of 0 means that there is nothing to scroll, so the whole bar fits.
        QCOMPARE(view->verticalScrollBar()->maximum(), 0);
        // Each pixel row tells the line drawn there, the first and last among them.
        const QRect first = view->LineRect(0);
        const QRect last = view->LineRect(StepCount::Most - 1);
        // Goes through every pixel row from the top of the first line to the bottom of the last,
        // and checks that LineAt and LineRect agree in both directions. This holds however the
        // spare height is shared out among the lines.
        for (int y = first.top(); y <= last.bottom(); ++y) {
            const int line = view->LineAt({first.left(), y});
            QVERIFY2(view->LineRect(line).top() <= y && y <= view->LineRect(line).bottom(),
                     qPrintable(QString("row %1, line %2").arg(y).arg(line)));
        }
        QCOMPARE(view->LineAt(first.topLeft()), 0);
        QCOMPARE(view->LineAt(last.topLeft()), StepCount::Most - 1);
    }

    // Two controls on show with one Alt+letter make the shortcut ambiguous, and neither works.
    void Mnemonics_AreUniqueOnEachTab() {
        DefaultWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* tabs = window.findChild<QTabWidget*>();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QStringList texts;
            // A menu the tab cannot use is disabled, its key with it.
            for (QAction* menu : window.menuBar()->actions())
                if (menu->isEnabled())
                    texts << menu->text();
            // The titles of all tabs are in view whichever one is open, so their letters are taken
            // on every page.
            for (int t = 0; t < tabs->count(); ++t)
                texts << tabs->tabText(t);
            // A label's letter works only through its buddy, so a label without one claims no key.
            for (QLabel* label : window.findChildren<QLabel*>())
                if (label->isVisible() && label->buddy())
                    texts << label->text();
            for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
                if (button->isVisible())
                    texts << button->text();
            QMap<QChar, QString> owners;
            for (const QString& text : texts) {
                const qsizetype at = text.indexOf('&');
                // A text without a mark, or with the mark as its last character, has no letter to
                // compare.
                if (at < 0 || at + 1 >= text.size())
                    continue;
                // Lower case, because Alt+D and Alt+d are the same shortcut: "D&uplicate" and
                // "&Undo" would both claim u.
                const QChar key = text[at + 1].toLower();
                QVERIFY2(!owners.contains(key),
                         qPrintable(owners[key] + " and " + text + " on " + tabs->tabText(tab)));
                owners[key] = text;
            }
        }
    }

    // Every control the keyboard reaches has a name, a list the name of what it chooses; the
    // named fields have mnemonics, and a tab's takes the focus into it.
    void Controls_AreNamedAndReachable() {
        DefaultWindow window;
        ShowActive(window);
        auto* tabs = window.findChild<QTabWidget*>();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            for (QWidget* widget : window.findChildren<QWidget*>()) {
                // Leaves out what is hidden and what Tab does not reach. The line edit inside a
                // spin box is left out too, as the spin box around it is the control that is
                // named.
                if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus) ||
                    qobject_cast<QAbstractSpinBox*>(widget->parentWidget()))
                    continue;
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
                QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                         widget->metaObject()->className());
                // A list's current text tells what is chosen but not what the list is for, so a
                // name equal to it does not count as one.
                if (auto* list = qobject_cast<QComboBox*>(widget))
                    QVERIFY2(!list->accessibleName().isEmpty() &&
                                 list->accessibleName() != list->currentText(),
                             qPrintable(list->currentText()));
            }
        }
        // Each label's Alt+letter takes the focus to its control.
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            for (QLabel* label : window.findChildren<QLabel*>()) {
                const qsizetype at = label->text().indexOf('&');
                // Controls closed in the present mode or format cannot take the focus, so their
                // labels are passed over here; the check of names below makes up for the ones this
                // leaves out.
                if (!label->isVisible() || !label->buddy() || !label->buddy()->isEnabled() ||
                    at < 0)
                    continue;
                QTest::keyClick(&window, label->text()[at + 1].toLower().toLatin1(),
                                Qt::AltModifier);
                QVERIFY2(QApplication::focusWidget() == label->buddy(), qPrintable(label->text()));
            }
        }
        // The loop above passes over a label without a mnemonic or with a closed control, so these
        // six are also checked by text, whether or not they are on show.
        QStringList labels;
        for (QLabel* label : window.findChildren<QLabel*>())
            labels << label->text();
        for (const char* named :
             {"&Label:", "Flic&ker limit:", "C&odes:", "Fade to&wards:", "S&teps:", "La&yout:"})
            QVERIFY2(labels.contains(named), named);

        tabs->setCurrentIndex(0);
        Named(window, "Lines")->setFocus();
        QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
        // The shortcut changes the tab and moves the focus, which may take a turn of the event
        // loop, hence the retrying checks. Alt+D has to end somewhere within the fade panel and
        // Alt+B on the strip of stops.
        QTRY_VERIFY(window.findChild<FadePanel*>()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(&window, Qt::Key_B, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), window.findChild<BarEditor*>());
    }

    // Each control, worked from the keyboard, changes the output, and Ctrl+Z takes it back.
    void EveryControl_ChangesTheOutputAndUndoes_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        // These work in the plainest mode and without typed text, so they share a loop. Controls
        // that need another mode or format, or a text, have rows of their own below.
        for (const char* control :
             {"Lines", "Rule", "Space", "Mode", "Palette", "Mirror the stops", "Stop line"})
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
        // Starts from "line" and not "json", so that the step down the list goes to another
        // format; Down on the last entry of a list changes nothing.
        QTest::newRow("Format") << "Format"
                                << "nearest"
                                << "line"
                                << "";
        QTest::newRow("Label") << "Label"
                               << "nearest"
                               << "ca65"
                               << "bar";
        QTest::newRow("Segment") << "Segment"
                                 << "nearest"
                                 << "ca65"
                                 << "RODATA";
        QTest::newRow("Align to pages") << "Align to pages"
                                        << "nearest"
                                        << "ca65"
                                        << "";
        QTest::newRow("Lower-case hex") << "Lower-case hex"
                                        << "nearest"
                                        << "ca65"
                                        << "";
        QTest::newRow("Fade codes") << "Codes"
                                    << "nearest"
                                    << "json"
                                    << "00-0F";
        QTest::newRow("Fade target") << "Fade towards"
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
        DefaultWindow window;
        ShowActive(window);
        Project start = window.Document().Current();
        start.bar.mode = *FindBarMode(mode.toStdString());
        start.output.format = *FindFormat(format.toStdString());
        window.Document().Edit("Start", start);
        QWidget* widget = nullptr;
        // Unlike Named, this passes over disabled controls, so a name shared by an open and a
        // closed control gives the open one.
        for (QWidget* child : window.findChildren<QWidget*>())
            if (child->accessibleName() == control && child->isEnabled())
                widget = child;
        QVERIFY2(widget, qPrintable(control + " is not there or not enabled"));
        auto* tabs = window.findChild<QTabWidget*>();
        for (QWidget* parent = widget; parent; parent = parent->parentWidget())
            if (tabs->indexOf(parent) >= 0)
                tabs->setCurrentWidget(parent);
        QVERIFY(Settled(window));
        const QString before = OutputText(window);

        widget->setFocus();
        if (qobject_cast<QLineEdit*>(widget))
            Type(widget, typed);
        else if (qobject_cast<QAbstractButton*>(widget))
            QTest::keyClick(widget, Qt::Key_Space);
        else
            QTest::keyClick(widget, qobject_cast<QComboBox*>(widget) ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY(Settled(window));
        // The message shows the output itself, as a control that had no effect leaves the same
        // text as before.
        QVERIFY2(OutputText(window) != before, qPrintable(OutputText(window)));
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(Settled(window));
        // The text is compared and not only the project, so the undone design has to be worked out
        // and shown again.
        QCOMPARE(OutputText(window), before);
    }

    // The line under the view follows every edit, as the JSON output's dE00 does, and tells of
    // the fade table on its tab.
    void Summary_FollowsEachEdit() {
        DefaultWindow window;
        auto* summary = Named<QLabel>(window, "Design summary");
        Project next = window.Document().Current();
        // The JSON format is chosen so that the shown output holds the dE00 numbers the summary is
        // compared with; the summary has them with two decimals.
        next.output.format = OutputFormat::Json;
        for (const BarMode mode : {BarMode::Nearest, BarMode::Pal, BarMode::Interlace}) {
            next.bar.mode = mode;
            window.Document().Edit("Mode", next);
            QVERIFY(Settled(window));
            const QJsonObject dE00 =
                QJsonDocument::fromJson(OutputText(window).toUtf8())["dE00"].toObject();
            QCOMPARE(summary->text(), QString("mean dE00 %1, max %2")
                                          .arg(dE00["mean"].toDouble(), 0, 'f', 2)
                                          .arg(dE00["max"].toDouble(), 0, 'f', 2));
        }
        // The window is shown only now because isVisible() is false for any child of a window not
        // on show; the texts above can be read without it.
        window.show();
        window.findChild<QTabWidget*>()->setCurrentIndex(1);
        QVERIFY(Settled(window));
        QVERIFY(summary->isVisible());
        QCOMPARE(summary->text(), QString("128 colours towards 00 in 8 steps"));
    }

    // The line pointed at is told again, as it is now, when the bar changes under it.
    void HoveredLine_IsToldAgainWhenTheBarChanges() {
        DefaultWindow window;
        ShowActive(window);
        auto* view = window.findChild<BarView*>();
        auto* hover = Named<QLabel>(window, "Line under the pointer");
        QVERIFY(Settled(window));
        QTest::mouseMove(view->viewport(), view->LineRect(5).center());
        QTRY_VERIFY2(hover->text().startsWith("Line 5: "), qPrintable(hover->text()));
        const QString before = hover->text();
        Named<QSpinBox>(window, "Lines")->setValue(30);
        QVERIFY(Settled(window));
        QCOMPARE(hover->text(), view->LineText(5));
        QVERIFY(hover->text() != before);
    }

    // The codes are worked out away from the window: edits made while a slow bar is worked out
    // are all kept, and what shows in the end is the last one's result, exactly.
    void Work_OffTheWindowsThread_TheLastEditShows() {
        DefaultWindow window;
        auto* output = window.findChild<OutputPanel*>();
        Project slow = ThreeStops(200, BarMode::Dither, mmCiede2000);
        slow.output.format = OutputFormat::Json;
        window.Document().Edit("Slow", slow);
        // Checked before the event loop runs again, so the window has to count as working from the
        // edit itself and not from the moment the background work starts. Settled depends on this:
        // it would otherwise return at once with the old result.
        QVERIFY(window.Working());
        QVERIFY(output->Pending());
        // The slow bar is under way; the edits come meanwhile.
        QTest::qWait(20);
        Project edited = slow;
        // Each edit overtakes the one before while the slow bar is still being worked out; the
        // last one, 197 lines, is the result to expect.
        for (const int lines : {199, 198, 197}) {
            edited.bar.lines = lines;
            window.Document().Edit("Lines", edited);
        }
        QVERIFY(Settled(window));
        QCOMPARE(window.Document().Current(), edited);
        // The expected text is worked out here on the test's own thread with a fresh prepared
        // palette, so it owes nothing to the order in which the window did its work.
        PreparedBarPalette prepared;
        const std::optional<DesignResult> expected =
            ComputeDesign({Design::Bar, edited, LoadChosenPalette({}, {})}, prepared, {});
        QVERIFY(expected && expected->error.empty());
        QCOMPARE(output->Text(), QString::fromStdString(expected->text));
        QCOMPARE(window.findChild<BarView*>()->Summary(),
                 Named<QLabel>(window, "Design summary")->text());
        // An older result that comes late does not replace it.
        QTest::qWait(300);
        // Compared a second time after the wait: the first comparison could pass and a late result
        // still write over the text.
        QCOMPARE(output->Text(), QString::fromStdString(expected->text));
        QVERIFY(!window.Working());
    }

    // While a stop is dragged the view shows the bar with the stop where it is, its exact codes
    // as soon as they come; the project changes only when the stop is let go.
    void Drag_TheViewFollowsBeforeTheStopIsLetGo() {
        DefaultWindow window;
        ShowActive(window);
        window.Document().Edit("Start", ThreeStops(40, BarMode::Pal, mmOklab));
        auto* editor = window.findChild<BarEditor*>();
        auto* view = window.findChild<BarView*>();
        QVERIFY(Settled(window));
        const Project start = window.Document().Current();
        const QString line10 = view->LineText(10);

        QTest::mousePress(editor, Qt::LeftButton, {}, editor->StopPoint(1));
        QTest::mouseMove(editor, editor->PositionPoint(25));
        QTRY_VERIFY(view->Exact());
        QVERIFY(view->LineText(10) != line10);
        // The view already shows the moved stop while the document is unchanged, so the drag adds
        // no undo steps on the way.
        QCOMPARE(window.Document().Current(), start);
        QTest::mouseRelease(editor, Qt::LeftButton, {}, editor->PositionPoint(25));
        QVERIFY(window.Document().Current() != start);
        QVERIFY(Settled(window));
        const QString movedLine10 = view->LineText(10);

        // Escape puts a dragged stop back.
        const Project moved = window.Document().Current();
        QTest::mousePress(editor, Qt::LeftButton, {}, editor->StopPoint(1));
        QTest::mouseMove(editor, editor->PositionPoint(75));
        QTest::keyClick(editor, Qt::Key_Escape);
        // The button is let go after Escape, far from where the stop began. This release must not
        // count as a drop, or the stop would move after all.
        QTest::mouseRelease(editor, Qt::LeftButton, {}, editor->PositionPoint(75));
        QCOMPARE(window.Document().Current(), moved);
        QVERIFY(Settled(window));
        // The view has to drop the codes it showed during the drag as well, not only the document
        // its move.
        QCOMPARE(view->LineText(10), movedLine10);
    }

    // Copy tells what it copied; the label field shows the label the tables get without one.
    void Output_CopyTellsAndTheLabelShowsItsDefault() {
        DefaultWindow window;
        Project start = window.Document().Current();
        start.output.format = OutputFormat::Ca65;
        window.Document().Edit("Start", start);
        QVERIFY(Settled(window));
        auto* label = Named<QLineEdit>(window, "Label");
        // The placeholder is the default label and follows the tab, "gradient" for the bar and
        // "fade" for the fades, while the field itself stays empty.
        QCOMPARE(label->placeholderText(), QString("gradient"));
        window.findChild<QTabWidget*>()->setCurrentIndex(1);
        QCOMPARE(label->placeholderText(), QString("fade"));
        window.findChild<QTabWidget*>()->setCurrentIndex(0);
        // Back on the bar's tab its text has to be worked out again before Copy, as the clipboard
        // is compared with what is on show.
        QVERIFY(Settled(window));

        Named<QPushButton>(window, "Copy")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), OutputText(window));
        // Lines are counted by their line ends, so the last line counts only because it ends with
        // one too.
        QCOMPARE(window.statusBar()->currentMessage(),
                 QString("Copied %1 lines to the clipboard").arg(OutputText(window).count('\n')));
    }
};

// Gives the program its main, with a QApplication, and runs the slots of the class. The class with
// Q_OBJECT is declared in a .cpp file, so the code moc makes for it has to be included at the end,
// after the class.
QTEST_MAIN(StudioTest)
#include "studio_test.moc"
