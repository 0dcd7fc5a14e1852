// Velloran Studio's Run menu: the program run on a stand-in emulator that records its arguments,
// the program exported, the program's settings and the preferences, offscreen.

#include "cli_support.h"
#include "studio/program/program_actions.h"
#include "studio/program/studio_preferences.h"
#include "studio/studio_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace velloran;

namespace {

// An interlace bar placed on the screen, and a pal bar centred with its own outside colour.
const QByteArray Interlace("{\"bar\": {\"lines\": 30, \"mode\": \"interlace\"}, \"rule\": "
                           "\"oklab\", \"output\": {\"format\": \"prg\", \"rasterLine\": 40}}");
const QByteArray Ntsc("{\"output\": {\"format\": \"prg\", \"video\": \"ntsc\"}}");
const QByteArray Pal("{\"bar\": {\"stops\": [{\"color\": \"06\", \"position\": 0}, {\"color\": "
                     "\"3A\", \"position\": 30}, {\"color\": \"71\", \"position\": 100}], "
                     "\"lines\": 100, \"mode\": \"pal\", \"above\": \"00\"}, \"output\": "
                     "{\"format\": \"prg\", \"outside\": \"06\"}}");

QAction* MenuAction(StudioWindow& window, const QString& text) {
    for (QAction* action : window.menuBar()->findChildren<QAction*>())
        if (action->text() == text)
            return action;
    qFatal("no menu entry %s", qPrintable(text));
}

// The control of that accessible name in parent.
template <typename Control> Control* Named(QWidget* parent, const QString& name) {
    for (Control* control : parent->findChildren<Control*>())
        if (control->accessibleName() == name)
            return control;
    qFatal("no control named %s", qPrintable(name));
}

// The open dialog whose title starts so.
QDialog* OpenDialog(QWidget* window, const QString& title) {
    for (QDialog* dialog : window->findChildren<QDialog*>())
        if (dialog->isVisible() && dialog->windowTitle().startsWith(title))
            return dialog;
    qFatal("no dialog %s", qPrintable(title));
}

} // namespace

class StudioProgramTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    const QByteArray path_ = qgetenv("PATH");
    const QByteArray temporary_ = qgetenv("TMPDIR");

    void RestoreEnvironment() {
        qputenv("PATH", path_);
        if (temporary_.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", temporary_);
    }

    // velloran-cli's program for a project file.
    QByteArray CliProgram(const QString& project) {
        const QString out = dir_.filePath("cli.prg");
        const Outcome cli = Cli({"gradient", "--project", project, "-o", out});
        if (cli.status != 0)
            qFatal("velloran-cli: %s", cli.err.constData());
        return ReadFile(out);
    }

    // A stand-in emulator called name in folder, which writes the arguments it was given, a line
    // each, to folder/arguments.
    QString StandIn(const QString& folder, const QString& name) {
        QDir().mkpath(folder);
        const QString record = folder + "/arguments";
        const QString path = folder + "/" + name;
        WriteFile(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.toUtf8() +
                            ".part' && /bin/mv '" + record.toUtf8() + ".part' '" + record.toUtf8() +
                            "'\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    static QStringList Recorded(const QString& folder) {
        return QString::fromUtf8(ReadFile(folder + "/arguments")).split('\n', Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.filePath("config"));
    }

    void init() {
        SaveEmulatorSetting({});
        RestoreEnvironment();
    }

    void cleanupTestCase() { RestoreEnvironment(); }

    // With no command set, the first known emulator on the PATH, each with its own option.
    void Run_StartsTheEmulatorWithTheProgram_data() {
        QTest::addColumn<QStringList>("onPath");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("arguments"); // FILE: the program's file
        QTest::addColumn<QByteArray>("project");
        QTest::newRow("xplus4 first") << QStringList{"yape", "plus4emu", "xplus4"} << ""
                                      << QStringList{"-autostart", "FILE"} << Interlace;
        QTest::newRow("plus4emu") << QStringList{"yape", "plus4emu"} << ""
                                  << QStringList{"-prg", "FILE"} << Interlace;
        QTest::newRow("yape") << QStringList{"yape"} << "" << QStringList{"FILE"} << Interlace;
        QTest::newRow("a command with %f") << QStringList{"xplus4"} << "STAND-IN --fast %f --quit"
                                           << QStringList{"--fast", "FILE", "--quit"} << Interlace;
        QTest::newRow("a command without")
            << QStringList{} << "STAND-IN -default" << QStringList{"-default", "FILE"} << Interlace;
        QTest::newRow("a command of empty quotes")
            << QStringList{"xplus4"} << "\"\"" << QStringList{"-autostart", "FILE"} << Interlace;
        // An NTSC program on an NTSC machine where the emulator can be told; as typed otherwise.
        QTest::newRow("xplus4, ntsc")
            << QStringList{"xplus4"} << ""
            << QStringList{"-model", "plus4ntsc", "-autostart", "FILE"} << Ntsc;
        QTest::newRow("plus4emu, ntsc")
            << QStringList{"plus4emu"} << "" << QStringList{"-prg", "FILE"} << Ntsc;
        QTest::newRow("a command, ntsc")
            << QStringList{"xplus4"} << "STAND-IN %f" << QStringList{"FILE"} << Ntsc;
    }

    void Run_StartsTheEmulatorWithTheProgram() {
        QFETCH(QStringList, onPath);
        QFETCH(QString, setting);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, project);
        const QString folder = dir_.filePath(QString(QTest::currentDataTag()).replace(' ', '_'));
        for (const QString& name : onPath)
            StandIn(folder, name);
        qputenv("PATH", folder.toUtf8());
        SaveEmulatorSetting(setting.replace("STAND-IN", StandIn(folder, "stand-in")));
        // The program's folder is made by the first run, and gone with the window.
        const QDir temporary(folder + "/tmp");
        QVERIFY(temporary.mkpath("."));
        qputenv("TMPDIR", temporary.path().toUtf8());
        const auto inTemporary = [&] {
            return temporary.entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        };

        auto window = std::make_unique<StudioWindow>();
        QVERIFY(window->OpenProject(WriteFixture(dir_, "bar.velloran", project)));
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(inTemporary(), QStringList());
        QTest::keyClick(window.get(), Qt::Key_F5);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + "/arguments"), 10000);
        QCOMPARE(inTemporary().size(), 1);

        const QStringList recorded = Recorded(folder);
        QCOMPARE(recorded.size(), arguments.size());
        const QString file = recorded[arguments.indexOf("FILE")];
        QCOMPARE(recorded, arguments.replaceInStrings("FILE", file));
        QCOMPARE(QFileInfo(file).fileName(), QString("bar.prg"));
        QCOMPARE(ReadFile(file), CliProgram(dir_.filePath("bar.velloran")));
        const QString message = window->statusBar()->currentMessage();
        QVERIFY2(message.startsWith("Running: " + folder + "/") &&
                     message.endsWith(" " + recorded.join(' ')),
                 qPrintable(message));
        window.reset();
        QCOMPARE(inTemporary(), QStringList());
    }

    void Run_WithoutAnEmulator_SaysWhatToDo() {
        QTemporaryDir empty;
        qputenv("PATH", empty.path().toUtf8());
        StudioWindow window;
        window.findChild<ProgramActions*>()->Run();
        // Told at once, before any bar is worked out.
        auto* box = window.findChild<QMessageBox*>();
        QVERIFY(box);
        QCOMPARE(box->text(), QString("No emulator found to run the program: none of xplus4, "
                                      "plus4emu, yape, yapesdl is on the PATH. Install one, or "
                                      "set its command in Run > Preferences."));
    }

    // A bar the screen cannot show gives no program, and no emulator is started.
    void Run_ABarThatDoesNotFit_IsRefused() {
        const QString folder = dir_.filePath("refused");
        SaveEmulatorSetting(StandIn(folder, "stand-in"));
        StudioWindow window;
        Project tall = window.Document().Current();
        tall.bar.lines = 300;
        window.Document().Edit("Lines", tall);
        window.findChild<ProgramActions*>()->Run();
        QTRY_VERIFY(window.findChild<QMessageBox*>());
        QCOMPARE(window.findChild<QMessageBox*>()->text(),
                 QString("No program: a bar of 300 lines does not fit on a PAL screen, which "
                         "shows 288 lines"));
        QTest::qWait(200);
        QVERIFY(!QFile::exists(folder + "/arguments"));
    }

    void ExportProgram_IsWhatTheCliWrites_data() {
        QTest::addColumn<QByteArray>("project");
        QTest::newRow("interlace from line 40") << Interlace;
        QTest::newRow("pal, centred, outside 06") << Pal;
        QTest::newRow("ntsc, centred") << Ntsc;
    }

    void ExportProgram_IsWhatTheCliWrites() {
        QFETCH(QByteArray, project);
        const QString path = WriteFixture(dir_, "export.velloran", project);
        StudioWindow window;
        QVERIFY(window.OpenProject(path));
        const QString exported = dir_.filePath("export.prg");
        QFile::remove(exported);
        auto* actions = window.findChild<ProgramActions*>();
        QSignalSpy written(actions, &ProgramActions::Written);
        actions->ExportProgram(exported);
        QVERIFY(written.wait(20000));
        QCOMPARE(written.front().front().toString(), exported);
        QCOMPARE(ReadFile(exported), CliProgram(path));
    }

    // The settings dialog edits the project, undoably; the preferences outlive the window.
    void Dialogs_EditTheProgramAndKeepThePreferences() {
        StudioWindow window;
        MenuAction(window, "Program &settings...")->trigger();
        QDialog* settings = OpenDialog(&window, "Program settings");
        // NTSC's frame ends at line 261, PAL's at 311.
        auto* line = Named<QSpinBox>(settings, "First raster line");
        line->setValue(300);
        Named<QComboBox>(settings, "Television system")->setCurrentText("NTSC");
        QCOMPARE(line->value(), 261);
        Named<QComboBox>(settings, "Television system")->setCurrentText("PAL");
        QCOMPARE(line->maximum(), 311);
        Named<QComboBox>(settings, "Television system")->setCurrentText("NTSC");
        line->setValue(100);
        Named<QLineEdit>(settings, "Outside colour")->setText("35");
        settings->findChild<QCheckBox*>()->setChecked(true);
        settings->accept();
        const OutputSettings& output = window.Document().Current().output;
        QCOMPARE(output.rasterLine, std::optional<int>(100));
        QCOMPARE(output.video, VideoSystem::Ntsc);
        QCOMPARE(output.outside, 0x35);
        QVERIFY(output.routine);
        window.Document().Edits().undo();
        QCOMPARE(window.Document().Current().output, OutputSettings{});

        MenuAction(window, "&Preferences...")->trigger();
        QDialog* preferences = OpenDialog(&window, "Preferences");
        Named<QLineEdit>(preferences, "Emulator command")->setText("  x64sc -autostart %f  ");
        preferences->accept();
        QCOMPARE(EmulatorSetting(), QString("x64sc -autostart %f"));
        StudioWindow next;
        MenuAction(next, "&Preferences...")->trigger();
        QCOMPARE(Named<QLineEdit>(OpenDialog(&next, "Preferences"), "Emulator command")->text(),
                 QString("x64sc -autostart %f"));
    }
};

QTEST_MAIN(StudioProgramTest)
#include "studio_program_test.moc"
