// velloran-cli's --project, run as a user would: a project gives what the command line in its
// source header gives, from any folder.

#include "cli_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class CliProjectTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void Project_GivesWhatItsHeaderCommandGives_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("header");
        QTest::newRow("bar, defaults") << QByteArray("{}") << "gradient"
                                       << "06@0 71@100 --mode nearest --steps 16 --rule "
                                          "keep-track --space exact --format line";
        QTest::newRow("three stops, pal, ca65 with every output option")
            << QByteArray("{\"bar\": {\"stops\": [{\"color\": \"06\", \"position\": 0}, "
                          "{\"color\": \"#80FFFF\", \"position\": 37.5}, {\"color\": \"71\", "
                          "\"position\": 100}], \"lines\": 40, \"mode\": \"pal\", \"above\": "
                          "\"00\"}, \"rule\": \"oklab\", \"space\": \"oklab\", \"palette\": "
                          "\"yape-pal\", \"output\": {\"format\": \"ca65\", \"label\": \"bar\", "
                          "\"segment\": \"RODATA\", \"lower\": true, \"align\": true}}")
            << "gradient"
            << "06@0 '#80FFFF@37.5' 71@100 --mode pal --above 00 --steps 40 --rule oklab --space "
               "oklab --palette yape-pal --format ca65 --label bar --segment RODATA --align "
               "--lower";
        // The label is kept for a format that has labels, and left out here.
        QTest::newRow("interlace, mirrored, json keeps no label")
            << QByteArray("{\"bar\": {\"mirror\": true, \"lines\": 24, \"mode\": \"interlace\", "
                          "\"flicker\": 16}, \"rule\": \"ciede2000\", \"output\": {\"format\": "
                          "\"json\", \"label\": \"bar\"}}")
            << "gradient"
            << "06@0 71@100 --mirror --mode interlace --flicker 16 --steps 24 --rule ciede2000 "
               "--space exact --format json";
        QTest::newRow("fade by colour, keeping hue")
            << QByteArray("{\"fade\": {\"codes\": \"00-0F,71\", \"to\": \"#FFFFFF\", \"steps\": "
                          "5, \"layout\": \"by-colour\", \"keepHue\": true}, \"output\": "
                          "{\"format\": \"acme\"}}")
            << "fade"
            << "--to '#FFFFFF' --codes 00-0F,71 --layout by-colour --keep-hue --steps 5 --rule "
               "keep-track --space exact --format acme";
        // The routine takes no alignment; the project keeps it for the tables alone.
        QTest::newRow("routine in ca65, placed")
            << QByteArray("{\"bar\": {\"lines\": 20, \"mode\": \"pal\"}, \"rule\": \"oklab\", "
                          "\"output\": {\"format\": \"ca65\", \"label\": \"sky\", \"align\": true, "
                          "\"routine\": true, \"rasterLine\": 40, \"outside\": \"06\"}}")
            << "gradient"
            << "06@0 71@100 --mode pal --steps 20 --rule oklab --space exact --format ca65 "
               "--label sky --routine --raster-line 40 --outside 06";
        QTest::newRow("program, centred")
            << QByteArray("{\"bar\": {\"mode\": \"interlace\"}, \"rule\": \"redmean\", "
                          "\"output\": {\"format\": \"prg\", \"label\": \"bar\", \"outside\": "
                          "\"71\"}}")
            << "gradient"
            << "06@0 71@100 --mode interlace --flicker 32 --steps 16 --rule redmean --space exact "
               "--format prg --outside 71";
        // A position a number prints with an exponent is written out, as the command takes it.
        QTest::newRow("a stop near 0")
            << QByteArray("{\"bar\": {\"stops\": [{\"color\": \"06\", \"position\": 0.0001}, "
                          "{\"color\": \"71\", \"position\": 100}]}, \"output\": {\"format\": "
                          "\"acme\"}}")
            << "gradient"
            << "06@0.0001 71@100 --mode nearest --steps 16 --rule keep-track --space exact "
               "--format acme";
    }

    void Project_GivesWhatItsHeaderCommandGives() {
        QFETCH(QByteArray, json);
        QFETCH(QString, command);
        QFETCH(QString, header);
        const Outcome project = Cli({command, "--project", WriteFixture(dir_, "p.velloran", json)});
        QCOMPARE(QString::fromUtf8(project.err), QString());
        QCOMPARE(project.status, 0);

        // The header quotes as a shell does; these arguments have no spaces inside quotes. Run
        // as given, the header's command writes itself as the header, so the outputs are equal.
        QStringList arguments{command};
        for (const QString& word : header.split(' '))
            arguments << QString(word).remove('\'');
        const Outcome given = Cli(arguments);
        QCOMPARE(given.status, 0);
        QCOMPARE(QString::fromUtf8(project.out), QString::fromUtf8(given.out));
    }

    // A palette file is found beside the project, whichever folder velloran-cli runs in, and
    // the header names it as the project does, so that the file is the same from any folder.
    void PaletteFile_IsTakenFromTheProjectsFolder() {
        QDir(dir_.path()).mkpath("designs");
        const QByteArray grey = QByteArray("40 40 40\n").repeated(128);
        WriteFixture(dir_, "designs/grey.vpl", grey);
        WriteFixture(
            dir_, "designs/grey.velloran",
            "{\"palette\": \"grey.vpl\", \"output\": {\"format\": \"c\", \"label\": \"bar\"}}");
        const Outcome cli = Cli({"gradient", "--project", "designs/grey.velloran"}, dir_.path());
        QCOMPARE(QString::fromUtf8(cli.err), QString());
        QVERIFY(cli.out.contains("--palette grey.vpl --format c"));
        QVERIFY(cli.out.contains("0x00, 0x00, 0x00"));
    }

    // A named palette stays a name beside a folder named alike: only a regular file hides it.
    void NamedPalette_StaysANameBesideAFolderOfThatName() {
        QDir(dir_.path()).mkpath("named/vice");
        const QByteArray json = "{\"palette\": \"vice\"}";
        const Outcome beside =
            Cli({"gradient", "--project", WriteFixture(dir_, "named/p.velloran", json)});
        QCOMPARE(QString::fromUtf8(beside.err), QString());
        QCOMPARE(beside.status, 0);
        QCOMPARE(beside.out,
                 Cli({"gradient", "--project", WriteFixture(dir_, "p.velloran", json)}).out);
    }

    void Misuse_IsRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString project = WriteFixture(dir_, "ok.velloran", "{}");
        QTest::newRow("an input beside the project")
            << QStringList{"gradient", "--project", project, "--steps", "4"} << 2
            << "--steps excludes --project";
        QTest::newRow("a stop beside the project")
            << QStringList{"gradient", "06", "--project", project} << 2
            << "FROM excludes --project";
        QTest::newRow("no stops and no project")
            << QStringList{"gradient"} << 2 << "gradient needs FROM";
        QTest::newRow("no target and no project") << QStringList{"fade"} << 2 << "fade needs --to";
        const QString missing = dir_.filePath("missing.velloran");
        QTest::newRow("missing project")
            << QStringList{"fade", "--project", missing} << 1 << missing + ": File not found";
        // What the output stage refuses is named by the file and its keys, as the reader names
        // what it refuses.
        const QString low = WriteFixture(
            dir_, "low.velloran", "{\"output\": {\"format\": \"prg\", \"rasterLine\": 251}}");
        QTest::newRow("a bar that does not fit from its raster line")
            << QStringList{"gradient", "--project", low, "-o", dir_.filePath("bar.prg")} << 2
            << low + ": output.rasterLine, bar.lines: a bar of 16 lines does not fit from raster "
                     "line 251: 1 fit from there down to line 251, the last shown";
        const QString tall =
            WriteFixture(dir_, "tall.velloran",
                         "{\"bar\": {\"lines\": 300}, \"output\": {\"format\": \"prg\"}}");
        QTest::newRow("a bar taller than the screen")
            << QStringList{"gradient", "--project", tall, "-o", dir_.filePath("bar.prg")} << 2
            << tall + ": bar.lines: a bar of 300 lines does not fit on a PAL screen, which shows "
                      "288 lines";
        const QString prg =
            WriteFixture(dir_, "prg.velloran", "{\"output\": {\"format\": \"prg\"}}");
        QTest::newRow("a fade as a program")
            << QStringList{"fade", "--project", prg, "-o", dir_.filePath("fade.prg")} << 2
            << prg + ": output.format: a fade table makes no program: prg shows a gradient's bar";
    }

    void Misuse_IsRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        VerifyFailure(arguments, status, message);
    }
};

QTEST_MAIN(CliProjectTest)
#include "cli_project_test.moc"
