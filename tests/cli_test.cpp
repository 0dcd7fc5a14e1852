// Runs the built velloran-cli as a user would and holds its results against the window's. The
// golden files of every format are cli_program_test's, which runs on every platform.

#include "cli_support.h"
#include "core/app_dir.h"
#include "core/gradient/gradient_run.h"
#include "core/palette/code_text.h"
#include "core/palette/palette_file.h"
#include "qtcommon/color_conversion.h"
#include "tests/dark_palette.h"
#include "ui/error_box.h"
#include "ui/image_strip.h"
#include "ui/main_window.h"
#include "ui/panel.h"
#include "ui/step_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace velloran;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELLORAN_ADDRESS_SANITIZED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(VELLORAN_ADDRESS_SANITIZED)
constexpr bool AddressSanitized = true;
#else
constexpr bool AddressSanitized = false;
#endif

namespace {

const QString ShippedPalette = QString::fromStdString((AppDir() += PaletteFileName).string());

// In MatchMethod order.
const QStringList RuleNames{"luminance", "keep-track", "keep-track-2", "redmean",
                            "oklab",     "ciede2000",  "hyab"};

// Grey n for code n: white lies too far from every entry for "keep-track-2", so bright steps
// find no match.
QByteArray DarkPalette() {
    return QByteArray::fromStdString(
        velloran::testing::DarkPaletteFile(ReadFile(ShippedPalette).toStdString()));
}

} // namespace

class CliTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString PaletteFor(const QString& palette) {
        return palette == "dark" ? WriteFixture(dir_, "dark.pal", DarkPalette()) : ShippedPalette;
    }

    // Sets an end as the user would: a code by dropping its swatch, a colour directly.
    static void SetEnd(TfrmVelloran& window, TPanel* end, const QString& argument) {
        if (argument.startsWith('#')) {
            end->SetColor(ToTColor(QColor(argument)));
            return;
        }
        const int code = QString(argument).remove('$').remove("0x").toInt(nullptr, 16);
        for (auto* swatch : window.pnColors->findChildren<TPanel*>())
            if (swatch->Caption() == QString::fromStdString(CodeText(code)))
                window.pnFinishDragDrop(end, swatch, {});
    }

    // A copy of the program in a folder of its own, beside a palette file of these bytes.
    QString ProgramWithPalette(const QString& folder, const QByteArray& palette) {
        QDir(dir_.path()).mkdir(folder);
        const QString program = dir_.filePath(folder + "/velloran-cli");
        QFile::remove(program);
        if (!QFile::copy(VELLORAN_CLI, program) ||
            !QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner))
            qFatal("cannot copy the program");
        WriteFile(dir_.filePath(folder + "/" + PaletteFileName), palette);
        return program;
    }

    // Runs the program as Cli does, but with standard output on a terminal: a pseudo-terminal,
    // whose other end nobody reads.
    static Outcome CliOnTerminal(const QStringList& arguments) {
        const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (terminal == -1 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0)
            qFatal("no pseudo-terminal");
        const QByteArray far = ::ptsname(terminal);
        QProcess process;
        process.setChildProcessModifier(
            [far] { ::dup2(::open(far.constData(), O_RDWR | O_NOCTTY), STDOUT_FILENO); });
        process.start(VELLORAN_CLI, arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            qFatal("velloran-cli did not finish");
        ::close(terminal);
        return {process.exitCode(), {}, process.readAllStandardError()};
    }

private slots:
    void init() {
        SetErrorReporter([](const QString&, const QString& text) { QFAIL(qPrintable(text)); });
    }

    void Gradient_EqualsTheWindowsText_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("commas");
        QTest::addColumn<QString>("palette");
        QTest::newRow("first run") << "#404040"
                                   << "#80FFFF" << 20 << 1 << false << "";
        QTest::newRow("codes, luminance, commas") << "3A"
                                                  << "71" << 5 << 0 << true << "";
        QTest::newRow("prefixed codes, 200 steps") << "$06"
                                                   << "0x7F" << 200 << 1 << false << "";
        QTest::newRow("keep-track-2, commas") << "00"
                                              << "71" << 9 << 2 << true << "";
        QTest::newRow("halves round to even") << "#000000"
                                              << "#000002" << 5 << 1 << false << "";
        QTest::newRow("equal ends") << "#123456"
                                    << "#123456" << 7 << 0 << false << "";
        QTest::newRow("unmatched steps") << "#000000"
                                         << "#FFFFFF" << 12 << 2 << false << "dark";
        QTest::newRow("unmatched, commas") << "#404040"
                                           << "#FFFFFF" << 6 << 2 << true << "dark";
    }

    void Gradient_EqualsTheWindowsText() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, steps);
        QFETCH(int, method);
        QFETCH(bool, commas);
        QFETCH(QString, palette);

        TfrmVelloran window(PaletteFor(palette).toStdString());
        SetEnd(window, window.pnStart, from);
        SetEnd(window, window.pnFinish, to);
        window.seStep->SetValue(steps);
        window.cbMethod->setCurrentIndex(method);
        window.cbComma->setChecked(commas);
        window.Button1Click();

        const Outcome cli = Cli({"gradient", from, to, "--steps", QString::number(steps), "--rule",
                                 RuleNames[method], "--format", commas ? "commas" : "line",
                                 "--palette", PaletteFor(palette)});
        QCOMPARE(cli.err, QByteArray());
        QCOMPARE(cli.status, 0);
        QCOMPARE(QString::fromUtf8(cli.out), window.mRes->toPlainText() + "\n");
    }

    // Rules beyond the window's: the core's own run under each, as the window would do it.
    void Gradient_EqualsTheCoresRun_data() {
        QTest::addColumn<int>("method");
        for (int method = 3; method < RuleNames.size(); ++method)
            QTest::newRow(qPrintable(RuleNames[method])) << method;
    }

    void Gradient_EqualsTheCoresRun() {
        QFETCH(int, method);
        RunInputs inputs;
        LoadPalette(ShippedPalette.toStdString(), inputs.palette);
        inputs.start = 0x00112233;
        inputs.finish = 0x00F0E0D0;
        inputs.steps = 33;
        inputs.method = static_cast<MatchMethod>(method);
        const Outcome cli =
            Cli({"gradient", "#332211", "#D0E0F0", "--steps", "33", "--rule", RuleNames[method]});
        QCOMPARE(cli.status, 0);
        QCOMPARE(cli.out.toStdString(), GradientRun(inputs) + "\n");
    }

    // The ends of an Oklab run are the ends themselves, and a flat run stays flat.
    void Gradient_OklabSpaceKeepsTheEnds() {
        const QStringList ends{"gradient", "00", "71", "--steps", "9"};
        const QList<QByteArray> exact = Cli(ends).out.trimmed().split(' ');
        const QList<QByteArray> oklab =
            Cli(ends + QStringList{"--space", "oklab"}).out.trimmed().split(' ');
        QCOMPARE(oklab.size(), 9);
        QCOMPARE(oklab.front(), exact.front());
        QCOMPARE(oklab.back(), exact.back());
        QCOMPARE(Cli({"gradient", "3A", "3A", "--steps", "4", "--space", "oklab"}).out,
                 QByteArray("3A 3A 3A 3A\n"));
    }

    void Json_HoldsEveryStep() {
        const QStringList run{"gradient", "#000000",      "#FFFFFF",   "--steps",         "12",
                              "--rule",   "keep-track-2", "--palette", PaletteFor("dark")};
        const QList<QByteArray> codes = Cli(run).out.trimmed().split(' ');
        const Outcome cli = Cli(run + QStringList{"--format", "json"});
        QCOMPARE(cli.status, 0);
        const QJsonObject json = QJsonDocument::fromJson(cli.out).object();
        QCOMPARE(json["from"].toString(), QString("#000000"));
        QCOMPARE(json["to"].toString(), QString("#FFFFFF"));
        QCOMPARE(json["rule"].toString(), QString("keep-track-2"));
        const QJsonArray entries = json["entries"].toArray();
        QCOMPARE(entries.size(), codes.size());
        for (int k = 0; k < entries.size(); ++k) {
            const QJsonObject entry = entries[k].toObject();
            // Grey n is code n in the dark palette.
            if (codes[k] == "--") {
                QVERIFY(entry["code"].isNull() && entry["matched"].isNull());
                QVERIFY(entry["dE00"].isNull());
                continue;
            }
            const int code = codes[k].toInt(nullptr, 16);
            QCOMPARE(entry["code"].toString(), QString(codes[k]));
            QCOMPARE(entry["matched"].toString(), QColor(code, code, code).name().toUpper());
            QVERIFY(entry["dE00"].toDouble() >= 0);
        }
        QCOMPARE(entries.first()["stepped"].toString(), QString("#000000"));
        QCOMPARE(entries.last()["stepped"].toString(), QString("#FFFFFF"));
    }

    // A colour's fade is the gradient from its colour to the target, in both layouts.
    void Fade_EqualsTheGradientOfEachColour_data() {
        QTest::addColumn<QString>("rule");
        for (const QString& rule : RuleNames)
            QTest::newRow(qPrintable(rule)) << rule;
    }

    void Fade_EqualsTheGradientOfEachColour() {
        QFETCH(QString, rule);
        const QStringList codes{"00", "13", "2C", "45", "6E", "7F"};
        const QStringList common{"--to", "#FFC080", "--steps", "16", "--rule", rule};
        const QList<QByteArray> byColour =
            Cli(QStringList{"fade", "--codes", codes.join(','), "--layout", "by-colour"} + common)
                .out.split('\n');
        const QList<QByteArray> byStep =
            Cli(QStringList{"fade", "--codes", codes.join(',')} + common).out.split('\n');
        QCOMPARE(byStep.size(), 16 + 1);
        for (int i = 0; i < codes.size(); ++i) {
            const Outcome gradient =
                Cli(QStringList{"gradient", codes[i], "#FFC080", "--steps", "16", "--rule", rule});
            QCOMPARE(byColour[i] + "\n", gradient.out);
            const QList<QByteArray> steps = gradient.out.trimmed().split(' ');
            for (int k = 0; k < 16; ++k)
                QCOMPARE(byStep[k].split(' ')[codes[i].toInt(nullptr, 16)], steps[k]);
        }
        // Codes that are not faded stay as they are.
        QCOMPARE(byStep[5].split(' ')[0x14], QByteArray("14"));
    }

    void BadInput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString missing = dir_.filePath("missing.pal");
        const QString shortPalette = WriteFixture(dir_, "short.pal", DarkPalette().left(535));
        const QString vpl = WriteFixture(dir_, "bad.vpl", "# Plus/4\n00 00 0G\n");
        const QString noFolder = dir_.filePath("no/such/folder/out.txt");
        const QString png =
            WriteFixture(dir_, "picture.png", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
        const QString commands = "the commands are gradient, fade, palette, palettes and rules";
        QTest::newRow("no command") << QStringList{} << 2 << "no command given; " + commands;
        QTest::newRow("only an option")
            << QStringList{"-x"} << 2 << "no command given; " + commands;
        QTest::newRow("two pictures")
            << QStringList{"gradient", "00", "71", "--png", "a.png", "--png", "b.png"} << 2
            << "--png is given more than once";
        QTest::newRow("unknown command") << QStringList{"gradeint", "00", "71"} << 2
                                         << "unknown command 'gradeint'; " + commands;
        QTest::newRow("unknown option")
            << QStringList{"gradient", "00", "71", "--bogus"} << 2 << "unknown option --bogus";
        QTest::newRow("misspelt option") << QStringList{"gradient", "00", "71", "--stpes", "5"} << 2
                                         << "unknown option --stpes; did you mean --steps?";
        QTest::newRow("misspelt option with its value")
            << QStringList{"fade", "--to", "00", "--layuot=by-colour"} << 2
            << "unknown option --layuot; did you mean --layout?";
        // The misspelt option's value is no stop: the misspelling is what the user must see.
        QTest::newRow("misspelt option after the stops")
            << QStringList{"gradient", "06", "71", "--fromat", "ca65"} << 2
            << "unknown option --fromat; did you mean --format?";
        QTest::newRow("misspelt option before the stops")
            << QStringList{"gradient", "--fromat", "ca65", "06", "71"} << 2
            << "unknown option --fromat; did you mean --format?";
        QTest::newRow("a command's option before the command")
            << QStringList{"--steps", "5", "gradient", "06", "71"} << 2
            << "--steps belongs after the command: velloran-cli gradient 06 71 --steps 5";
        QTest::newRow("a command's options before it, with =")
            << QStringList{"--format=ca65", "--steps", "5", "gradient", "06", "71"} << 2
            << "--format belongs after the command: velloran-cli gradient 06 71 --format=ca65 "
               "--steps 5";
        QTest::newRow("one argument too many")
            << QStringList{"rules", "72"} << 2 << "unexpected argument '72'";
        QTest::newRow("missing argument")
            << QStringList{"gradient", "00"} << 2 << "gradient needs TO";
        QTest::newRow("missing option")
            << QStringList{"fade", "--steps", "4"} << 2 << "fade needs --to";
        QTest::newRow("option without its value")
            << QStringList{"gradient", "00", "71", "--steps"} << 2 << "--steps needs a value";
        QTest::newRow("unknown rule")
            << QStringList{"gradient", "00", "71", "--rule", "nearest"} << 2
            << "--rule: 'nearest' is not one of " + RuleNames.join(", ");
        QTest::newRow("unknown palette format")
            << QStringList{"palette", "--format", "pal"} << 2
            << "--format: 'pal' is not one of riff, vpl, gpl, jasc, act";
        QTest::newRow("code above 7F")
            << QStringList{"gradient", "80", "71"} << 2
            << "FROM: '80' is not a palette code 00-7F or a colour #RRGGBB";
        QTest::newRow("malformed colour")
            << QStringList{"gradient", "00", "#12345G"} << 2
            << "TO: '#12345G' is not a palette code 00-7F or a colour #RRGGBB";
        QTest::newRow("short colour") << QStringList{"fade", "--to", "#FFF"} << 2
                                      << "--to: '#FFF' is not a palette code 00-7F or a colour "
                                         "#RRGGBB";
        QTest::newRow("steps below 2") << QStringList{"gradient", "00", "71", "--steps", "1"} << 2
                                       << "--steps: 1 is not 2 to 401";
        QTest::newRow("steps above 401") << QStringList{"fade", "--to", "00", "--steps", "0402"}
                                         << 2 << "--steps: 0402 is not 2 to 401";
        for (const QString steps : {"2.5", "5abc", "-5", "+5", " 5", "0x10", ""})
            QTest::newRow(qPrintable("steps '" + steps + "'"))
                << QStringList{"gradient", "00", "71", "--steps", steps} << 2
                << "--steps: '" + steps + "' is not a whole number";
        for (const QString option : {"--output", "--png", "--palette"})
            QTest::newRow(qPrintable("empty " + option))
                << QStringList{"gradient", "00", "71", option, ""} << 2
                << option + ": '' is not a file name";
        QTest::newRow("backward range with a wrong end")
            << QStringList{"fade", "--to", "00", "--codes", "0F-G0"} << 2
            << "--codes: '0F-G0' is not a list of codes 00-7F and ranges such as 00-0F,71";
        const QString label = "--label: '%1' ";
        const QStringList acme{"gradient", "00", "71", "--format", "acme", "--label"};
        QTest::newRow("label with a space")
            << acme + QStringList{"a b"} << 2
            << label.arg("a b") + "is not a label: a letter or _, then letters, digits or _";
        QTest::newRow("label an instruction")
            << acme + QStringList{"lda"} << 2 << label.arg("lda") + "is a 6502 instruction";
        QTest::newRow("label an instruction in capitals")
            << acme + QStringList{"NOP"} << 2 << label.arg("NOP") + "is a 6502 instruction";
        QTest::newRow("label a register")
            << acme + QStringList{"x"} << 2 << label.arg("x") + "is a 6502 register";
        QTest::newRow("label a C keyword")
            << acme + QStringList{"int"} << 2 << label.arg("int") + "is a C keyword";
        QTest::newRow("label main")
            << acme + QStringList{"main"} << 2 << label.arg("main") + "is the C program's entry";
        QTest::newRow("label reserved in C")
            << acme + QStringList{"_Table"} << 2 << label.arg("_Table") + "is reserved in C";
        for (const QString name : {"lax", "SAX", "kil"})
            QTest::newRow(qPrintable("label " + name))
                << acme + QStringList{name} << 2
                << label.arg(name) + "is an undocumented 6502 instruction";
        QTest::newRow("label a 64tass alias")
            << acme + QStringList{"blt"} << 2 << label.arg("blt") + "is an instruction in 64tass";
        for (const QString name : {"printf", "exit", "NULL", "EOF"})
            QTest::newRow(qPrintable("label " + name))
                << acme + QStringList{name} << 2
                << label.arg(name) + "is a name the C standard headers define";
        for (const QString name : {"s", "P", "byte", "Word", "binary"})
            QTest::newRow(qPrintable("label " + name))
                << acme + QStringList{name} << 2
                << label.arg(name) + "is built into 64tass, which warns of a label that hides it";
        QTest::newRow("label ending in a digit")
            << acme + QStringList{"col1"} << 2
            << label.arg("col1") + "ends in a digit, as the names of tables by step do";
        QTest::newRow("label without labels")
            << QStringList{"gradient", "00", "71", "--label", "bar"} << 2
            << "--label: the line format has no labels";
        QTest::newRow("label in bin")
            << QStringList{"gradient", "00", "71", "--label", "bar", "--format", "bin"} << 2
            << "--label: the bin format has no labels";
        QTest::newRow("align without alignment")
            << QStringList{"fade", "--to", "00", "--align", "--format", "c"} << 2
            << "--align: the c format has no alignment directive";
        QTest::newRow("segment outside ca65")
            << QStringList{"gradient", "00", "71", "--segment", "RODATA", "--format", "acme"} << 2
            << "--segment: the acme format has no segments";
        QTest::newRow("segment name")
            << QStringList{"gradient", "00", "71", "--segment", "RO DATA", "--format", "ca65"} << 2
            << "--segment: 'RO DATA' is not a segment name: a letter or _, then letters, digits "
               "or _";
        QTest::newRow("lower in json")
            << QStringList{"gradient", "00", "71", "--lower", "--format", "json"} << 2
            << "--lower: the json format writes no hex digits";
        QTest::newRow("picture over the table")
            << QStringList{"gradient",
                           "00",
                           "71",
                           "--png",
                           dir_.filePath("same"),
                           "-o",
                           dir_.filePath("./same")}
            << 2 << "--png: the picture and the table would go to the same place";
        // Standard output by its path is standard output still.
        const QStringList stdoutPairs[] = {{"--png", "/dev/stdout", "-o", "-"},
                                           {"--png", "/dev/stdout"},
                                           {"--png", "-", "-o", "/dev/stdout"},
                                           {"--png", "/proc/self/fd/1", "-o", "/dev/stdout"}};
        for (const QStringList& pair : stdoutPairs)
            QTest::newRow(qPrintable("picture and table to " + pair.join(' ')))
                << QStringList{"gradient", "00", "71"} + pair << 2
                << "--png: the picture and the table would go to the same place";
        const QString input = WriteFixture(dir_, "input.pal", ReadFile(ShippedPalette));
        const QString inputLink = dir_.filePath("input-link.pal");
        QFile::link(input, inputLink);
        const QString project = WriteFixture(dir_, "bar.velloran", "not read");
        const QString overPalette = "would overwrite the palette the command reads";
        QTest::newRow("table over the palette")
            << QStringList{"gradient", "00", "71", "--palette", input, "-o", input} << 2
            << "--output: " + overPalette;
        QTest::newRow("picture over the palette, through a link")
            << QStringList{"fade", "--to", "00", "--palette", input, "--png", inputLink} << 2
            << "--png: " + overPalette;
        QTest::newRow("table over the project")
            << QStringList{"fade", "--project", project, "-o", project} << 2
            << "--output: would overwrite the project the command reads";
        QTest::newRow("picture over the project")
            << QStringList{"gradient", "--project", project, "--png", project} << 2
            << "--png: would overwrite the project the command reads";
        QTest::newRow("palette over itself")
            << QStringList{"palette", "--format", "vpl", "--palette", input, "-o", input} << 2
            << "--output: " + overPalette;
        QTest::newRow("comparison over a palette compared")
            << QStringList{"palette", "--compare", "vice", input, "-o", inputLink} << 2
            << "--output: " + overPalette;
        QTest::newRow("aligned tables beyond 64 KiB")
            << QStringList{"fade", "--to", "00", "--steps", "401", "--align", "--format", "acme"}
            << 2 << "the tables take 102528 bytes; a Plus/4 addresses 65536";
        QTest::newRow("palette missing")
            << QStringList{"gradient", "00", "71", "--palette", missing} << 1
            << missing + ": File not found, and not a palette name (colodore, yape-pal, yape-ntsc, "
                         "vice)";
        QTest::newRow("palette in a missing folder")
            << QStringList{"palette", "--format", "vpl", "--palette", dir_.filePath("no/p.pal")}
            << 1 << dir_.filePath("no/p.pal") + ": Invalid filename";
        QTest::newRow("palette short")
            << QStringList{"fade", "--to", "00", "--palette", shortPalette} << 1
            << shortPalette + ": Read beyond end of file";
        QTest::newRow("palette a folder")
            << QStringList{"fade", "--to", "00", "--palette", dir_.path()} << 1
            << dir_.path() + ": is a directory";
        QTest::newRow("palette a picture")
            << QStringList{"fade", "--to", "00", "--palette", png} << 1
            << png + ": binary data of no palette format known here";
        QTest::newRow("output in a missing folder")
            << QStringList{"gradient", "00", "71", "-o", noFolder} << 1
            << noFolder + ": No such file or directory";
        QTest::newRow("output a folder") << QStringList{"gradient", "00", "71", "-o", dir_.path()}
                                         << 1 << dir_.path() + ": Is a directory";
        QTest::newRow("picture in a missing folder")
            << QStringList{"gradient", "00", "71", "--png", noFolder} << 1
            << noFolder + ": No such file or directory";
        for (const QString format : {"acme", "c", "bin"})
            QTest::newRow(qPrintable("unmatched step in " + format))
                << QStringList{"gradient",
                               "#000000",
                               "#FFFFFF",
                               "--rule",
                               "keep-track-2",
                               "--palette",
                               PaletteFor("dark"),
                               "--format",
                               format,
                               "-o",
                               dir_.filePath("unmatched")}
                << 3
                << "a step has no palette match under this rule; --format line shows which (as "
                   "--)";
        QTest::newRow("text palette, bad line")
            << QStringList{"gradient", "00", "71", "--palette", vpl} << 1
            << vpl + ": line 2: expected three hex numbers 00-FF";
    }

    void BadInput() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        VerifyFailure(arguments, status, message);
    }

    // Leading zeros change nothing, rather than meaning octal.
    void Steps_AreDecimal() {
        for (const auto& [steps, count] : {std::pair{"016", 16}, {"08", 8}, {"0401", 401}})
            QCOMPARE(
                Cli({"gradient", "00", "71", "--steps", steps}).out.trimmed().split(' ').size(),
                count);
    }

    // Ranges run down as well as up, and items may have blanks around them.
    void Codes_RunEitherWay() {
        const QStringList fade{"fade", "--to", "00", "--layout", "by-colour", "--codes"};
        const Outcome listed = Cli(fade + QStringList{"7F,7E,7D,05"});
        QCOMPARE(listed.status, 0);
        QCOMPARE(Cli(fade + QStringList{"7F-7D, 05 "}).out, listed.out);
    }

    // The bytes an assembler makes of the source: every code, each table on its own page when
    // aligned.
    void Bin_HoldsTheTablesBytes() {
        const QString bin = dir_.filePath("table.bin");
        const QStringList gradient{"gradient", "06", "71", "--steps", "9"};
        QCOMPARE(Cli(gradient + QStringList{"--format", "bin", "-o", bin}).status, 0);
        QByteArray codes;
        for (const QByteArray& code : Cli(gradient).out.trimmed().split(' '))
            codes += char(code.toInt(nullptr, 16));
        QCOMPARE(ReadFile(bin), codes);

        const QStringList fade{"fade", "--to", "71", "--steps", "3", "--codes", "00-7F"};
        QCOMPARE(Cli(fade + QStringList{"--format", "bin", "--align", "-o", bin}).status, 0);
        const QByteArray aligned = ReadFile(bin);
        QCOMPARE(aligned.size(), 2 * 256 + 128);
        const QList<QByteArray> steps = Cli(fade).out.trimmed().split('\n');
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(aligned.mid(256 * k, 128).toHex(' ').toUpper(), steps[k]);
            if (k < 2)
                QCOMPARE(aligned.mid(256 * k + 128, 128), QByteArray(128, '\0'));
        }
    }

    // Keeping hues, every colour fades through its own hue and black alone.
    void Fade_KeepHueStaysInTheHue() {
        const QStringList codes{"32", "45", "6E"};
        const QList<QByteArray> rows = Cli({"fade", "--to", "71", "--codes", codes.join(','),
                                            "--layout", "by-colour", "--keep-hue"})
                                           .out.trimmed()
                                           .split('\n');
        QCOMPARE(rows.size(), codes.size());
        for (int i = 0; i < codes.size(); ++i)
            for (const QByteArray& code : rows[i].split(' '))
                QVERIFY2(code.endsWith(codes[i].back().toLatin1()) || code.endsWith('0'),
                         rows[i].constData());
    }

    // A palette named in another encoding than UTF-8 still gives valid JSON.
    void Json_ReplacesBytesThatAreNotUtf8() {
        const QByteArray folder = QFile::encodeName(dir_.path());
        QVERIFY(QFile::copy(ShippedPalette, dir_.filePath("palette.pal")));
        QVERIFY(::rename((folder + "/palette.pal").constData(),
                         (folder + "/\xFF.pal").constData()) == 0);
        QProcess shell;
        shell.start("/bin/sh",
                    {"-c",
                     QString(VELLORAN_CLI) + " gradient 00 71 --format json --palette \"$(printf "
                                             "'%s/\\377.pal' \"$0\")\"",
                     dir_.path()});
        QVERIFY(shell.waitForFinished(60000));
        QCOMPARE(shell.readAllStandardError(), QByteArray());
        QCOMPARE(shell.exitCode(), 0);
        const QJsonObject json = QJsonDocument::fromJson(shell.readAllStandardOutput()).object();
        QCOMPARE(json["palette"].toString(), dir_.path() + QString::fromUtf8("/\uFFFD.pal"));
    }

    // Memory that runs out is told as such, with the command it ran out on, a long word cut.
    void OutOfMemory_IsToldWithTheCommand() {
        if (AddressSanitized)
            QSKIP("the address sanitizer's shadow memory does not fit in a limited address space");
        QProcess shell;
        shell.start("/bin/sh", {"-c",
                                "ulimit -v 80000; exec \"$0\" fade --to 00 --steps 401 --format "
                                "json --codes \"00-7F,$1 7F-00\"",
                                VELLORAN_CLI, QString(60, ' ')});
        QVERIFY(shell.waitForFinished(60000));
        QCOMPARE(shell.readAllStandardOutput(), QByteArray());
        QCOMPARE(QString::fromUtf8(shell.readAllStandardError()),
                 "velloran-cli: out of memory working out: fade --to 00 --steps 401 --format "
                 "json --codes '00-7F,                                  ...'\n");
        QCOMPARE(shell.exitCode(), 1);
    }

    void HelpAndVersion_AreOnStandardOutput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("start");
        QTest::newRow("program") << QStringList{"--help"} << "Usage: velloran-cli gradient ";
        QTest::newRow("command") << QStringList{"fade", "--help"} << "Usage: velloran-cli fade ";
        QTest::newRow("version") << QStringList{"--version"} << "velloran-cli 1.0.0\n";
    }

    void HelpAndVersion_AreOnStandardOutput() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, start);
        const Outcome cli = Cli(arguments);
        QCOMPARE(cli.status, 0);
        QCOMPARE(cli.err, QByteArray());
        QVERIFY2(cli.out.startsWith(start.toUtf8()), cli.out.constData());
    }

    // The same command gives the same bytes in another folder, through > as through -o and with a
    // picture or without: the header names neither the output files nor an absolute palette.
    void SourceFile_IsTheSameWhereverItGoes() {
        QDir(dir_.path()).mkpath("a");
        QDir(dir_.path()).mkpath("b");
        for (const char* folder : {"a", "b"})
            WriteFixture(dir_, QString(folder) + "/p.pal", ReadFile(ShippedPalette));
        const QStringList command{"gradient", "06", "71", "--format", "ca65", "--palette", "p.pal"};
        for (const QStringList& output :
             {QStringList{"-o", "t.s"}, QStringList{"-ot.s"}, QStringList{"--output=t.s"},
              QStringList{"--output", "t.s"}, QStringList{"--png", "a.png", "-o", "t.s"},
              QStringList{"--png=b.png", "-o", "t.s"}}) {
            QCOMPARE(Cli(command + output, dir_.filePath("a")).status, 0);
            QCOMPARE(ReadFile(dir_.filePath("a/t.s")), Cli(command, dir_.filePath("b")).out);
        }
        const Outcome json = Cli({"gradient", "06", "71", "--format", "json"}, dir_.filePath("a"));
        QVERIFY(json.out.contains("\"palette\": \"the palette beside velloran-cli\""));
    }

    void Output_IsWholeOrNothing() {
        const QString out = dir_.filePath("table.s");
        WriteFile(out, "earlier\n");
        // Source formats name the output file in their header, so compare one without.
        const QStringList run{"fade", "--to", "00", "--format", "commas", "-o", out};
        // A failed run leaves the earlier file as it was.
        QCOMPARE(Cli(run + QStringList{"--palette", dir_.filePath("missing.pal")}).status, 1);
        QCOMPARE(ReadFile(out), QByteArray("earlier\n"));
        // A run that works replaces it with exactly what it would print.
        const Outcome written = Cli(run);
        QCOMPARE(written.status, 0);
        QCOMPARE(written.out, QByteArray());
        QCOMPARE(ReadFile(out), Cli(run.mid(0, 5)).out);
        // A picture that cannot be written leaves no file, nor any temporary one, and no output.
        QDir pictures(dir_.filePath("pictures"));
        QVERIFY(pictures.mkpath("."));
        const Outcome failed =
            Cli({"gradient", "00", "71", "--png", pictures.filePath("."), "-o", out + "2"});
        QCOMPARE(failed.status, 1);
        QVERIFY(pictures.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        QVERIFY(!QFile::exists(out + "2"));
        // Nor does a table that cannot be written leave the picture.
        QCOMPARE(Cli({"gradient", "00", "71", "--png", pictures.filePath("p.png"), "-o",
                      pictures.path()})
                     .status,
                 1);
        QVERIFY(pictures.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }

    // Binary output is refused on a terminal, which it would only garble, by whatever name
    // standard output is given.
    void Binary_IsRefusedOnATerminal_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString table = dir_.filePath("beside.txt");
        const QString binary = "--format %1 writes binary, not for a terminal; give -o FILE or "
                               "redirect standard output";
        const QString picture = "--png %1 writes binary, not for a terminal; give --png FILE or "
                                "redirect standard output";
        QTest::newRow("bin") << QStringList{"gradient", "00", "71", "--format", "bin"}
                             << binary.arg("bin");
        QTest::newRow("bin to /dev/stdout")
            << QStringList{"gradient", "00", "71", "--format", "bin", "-o", "/dev/stdout"}
            << binary.arg("bin");
        QTest::newRow("palette to /proc/self/fd/1")
            << QStringList{"palette", "--format", "riff", "-o", "/proc/self/fd/1"}
            << binary.arg("riff");
        QTest::newRow("picture to -")
            << QStringList{"gradient", "00", "71", "--png", "-", "-o", table} << picture.arg("-");
        QTest::newRow("picture to /dev/stdout")
            << QStringList{"gradient", "00", "71", "--png", "/dev/stdout", "-o", table}
            << picture.arg("/dev/stdout");
    }

    void Binary_IsRefusedOnATerminal() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Outcome cli = CliOnTerminal(arguments);
        QCOMPARE(QString::fromUtf8(cli.err), "velloran-cli: " + message + "\n");
        QCOMPARE(cli.status, 2);
        QVERIFY(!QFile::exists(dir_.filePath("beside.txt")));
    }

    // A pipe takes binary output.
    void Binary_GoesThroughAPipe() {
        const QString table = dir_.filePath("beside.txt");
        const Outcome piped = Cli({"gradient", "00", "71", "--png", "-", "-o", table});
        QCOMPARE(piped.status, 0);
        QVERIFY(piped.out.startsWith("\x89PNG"));
        QFile::remove(table);
    }

    // What -o names stays what it is: a link keeps leading to its file, which gets the table; a
    // FIFO stays one and passes it on; the longest name a file may have is written; "-" is
    // standard output.
    void Output_KeepsWhatTheTargetIs() {
        const QStringList run{"gradient", "00", "71", "--format", "commas"};
        const QByteArray table = Cli(run).out;
        QDir links(dir_.filePath("links"));
        QVERIFY(links.mkpath("real"));
        WriteFile(links.filePath("real/table.a"), "earlier\n");
        QVERIFY(QFile::link("real/table.a", links.filePath("link.a")));
        QCOMPARE(Cli(run + QStringList{"-o", links.filePath("link.a")}).status, 0);
        QCOMPARE(QFileInfo(links.filePath("link.a")).isSymLink(), true);
        QCOMPARE(ReadFile(links.filePath("real/table.a")), table);
        QCOMPARE(QDir(links.filePath("real"))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"table.a"});

        const QString longName = links.filePath(QString(255, 'n'));
        QCOMPARE(Cli(run + QStringList{"-o", longName}).status, 0);
        QCOMPARE(ReadFile(longName), table);

        const Outcome dash = Cli(run + QStringList{"-o", "-"});
        QCOMPARE(dash.status, 0);
        QCOMPARE(dash.out, table);

        const QString fifo = links.filePath("fifo");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QProcess writer;
        writer.start(VELLORAN_CLI, run + QStringList{"-o", fifo});
        QFile reader(fifo);
        QVERIFY(reader.open(QIODevice::ReadOnly));
        const QByteArray passed = reader.readAll();
        QVERIFY(writer.waitForFinished(60000));
        QCOMPARE(writer.exitCode(), 0);
        QCOMPARE(passed, table);
        QVERIFY(QFileInfo(fifo).isFile() == false && QFileInfo::exists(fifo));
    }

    // A path the system opens as a pipe (standard output and error are pipes here) is written
    // as the system opens it, not followed link by link to a name such as "pipe:[N]".
    void Output_ToAPipeByItsPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("toError");
        QTest::newRow("/dev/stdout") << "/dev/stdout" << false;
        QTest::newRow("/proc/self/fd/1") << "/proc/self/fd/1" << false;
        QTest::newRow("/dev/fd/1") << "/dev/fd/1" << false;
        QTest::newRow("/dev/stderr") << "/dev/stderr" << true;
    }

    void Output_ToAPipeByItsPath() {
        QFETCH(QString, path);
        QFETCH(bool, toError);
        const QStringList run{"gradient", "00", "71", "--format", "commas"};
        const QByteArray table = Cli(run).out;
        const Outcome cli = Cli(run + QStringList{"-o", path});
        QCOMPARE(cli.status, 0);
        QCOMPARE(cli.out, toError ? QByteArray() : table);
        QCOMPARE(cli.err, toError ? table : QByteArray());
    }

    // A path to the file that standard output or error already goes to is written through that
    // stream, so that ">>" appends and ">" replaces.
    void Output_ThroughTheStreamThatGoesToTheFile() {
        const QStringList run{"gradient", "00", "71", "--format", "commas"};
        const QByteArray table = Cli(run).out;
        for (const bool error : {false, true})
            for (const QIODevice::OpenMode mode : {QIODevice::Append, QIODevice::Truncate}) {
                const QString log = WriteFixture(dir_, "log.txt", "earlier\n");
                QProcess process;
                if (error)
                    process.setStandardErrorFile(log, mode);
                else
                    process.setStandardOutputFile(log, mode);
                process.start(VELLORAN_CLI,
                              run + QStringList{"-o", error ? "/dev/stderr" : "/dev/stdout"});
                QVERIFY(process.waitForFinished(60000));
                QCOMPARE(process.exitCode(), 0);
                QCOMPARE(ReadFile(log), mode == QIODevice::Append ? "earlier\n" + table : table);
            }
    }

    // A picture that cannot be written leaves the table as it was, where the picture goes to a
    // device, to a FIFO whose reader goes away or to standard output, which cannot be undone.
    void Output_FailingDirectWriteLeavesTheFiles() {
        QDir files(dir_.filePath("direct"));
        QVERIFY(files.mkpath("."));
        const QString table = files.filePath("b.inc");
        const QString picture = files.filePath("b.png");
        const QStringList run{"fade", "--to", "00", "--format", "ca65"};
        const auto unchanged = [&] {
            return ReadFile(table) == "earlier\n" &&
                   files.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) ==
                       QStringList{"b.inc"};
        };
        WriteFile(table, "earlier\n");

        const Outcome full = Cli(run + QStringList{"-o", table, "--png", "/dev/full"});
        QCOMPARE(full.status, 1);
        QCOMPARE(full.err, QByteArray("velloran-cli: /dev/full: No space left on device\n"));
        QVERIFY(unchanged());

        const QString fifo = dir_.filePath("picture.fifo");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const int reader =
            ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(reader != -1);
        // The smallest pipe, which the picture (11 KB) overflows: the reader leaves mid-way.
        QVERIFY(::fcntl(reader, F_SETPIPE_SZ, 4096) != -1);
        QProcess writer;
        writer.start(VELLORAN_CLI, run + QStringList{"-o", table, "--png", fifo});
        pollfd started{reader, POLLIN, 0};
        QCOMPARE(::poll(&started, 1, 60000), 1);
        ::close(reader);
        QVERIFY(writer.waitForFinished(60000));
        QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(writer.exitCode(), 1);
        QCOMPARE(writer.readAllStandardError(),
                 "velloran-cli: " + QFile::encodeName(fifo) + ": Broken pipe\n");
        QVERIFY(unchanged());

        QProcess toFull;
        toFull.setStandardOutputFile("/dev/full");
        toFull.start(VELLORAN_CLI, run + QStringList{"--png", picture});
        QVERIFY(toFull.waitForFinished(60000));
        QCOMPARE(toFull.exitCode(), 1);
        QVERIFY(unchanged());
    }

    // A file that nobody may write is not replaced, and a file is not written into a folder that
    // nobody may write, even by root, whom the system would let write: the tests may run as root.
    void Output_RefusesWhatIsWriteProtected() {
        QDir folder(dir_.filePath("protected"));
        QVERIFY(folder.mkpath("."));
        const QStringList run{"gradient", "00", "71", "--format", "commas", "-o"};
        const QString file = WriteFixture(dir_, "protected/table.s", "earlier\n");
        const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(file, readOnly));
        VerifyFailure(run + QStringList{file}, 1, file + ": Permission denied");
        QCOMPARE(ReadFile(file), QByteArray("earlier\n"));
        // Nothing is written when nothing would change.
        WriteFile(file, Cli(run.mid(0, 5)).out);
        QCOMPARE(Cli(run + QStringList{file}).status, 0);

        const QString inFolder = folder.filePath("new.s");
        const auto searchable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(folder.path(), readOnly | searchable));
        VerifyFailure(run + QStringList{inFolder}, 1,
                      inFolder + ": cannot write in the folder " + folder.path() +
                          ": Permission denied");
        QVERIFY(QFile::setPermissions(folder.path(), readOnly | searchable | QFile::WriteOwner));
        QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"table.s"});
    }

    // A table that would not change is not written again, so that make sees nothing new.
    void Output_LeavesAnUnchangedFileAlone() {
        const QString out = dir_.filePath("unchanged.s");
        const QStringList run{"fade", "--to", "00", "--format", "ca65", "-o", out};
        QCOMPARE(Cli(run).status, 0);
        const QDateTime past = QDateTime::currentDateTime().addDays(-1);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
        file.close();
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(out).constData(), &before), 0);
        QCOMPARE(Cli(run).status, 0);
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(out).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(QFileInfo(out).lastModified(), past);
        // A change is written.
        QCOMPARE(Cli(run + QStringList{"--steps", "9"}).status, 0);
        QVERIFY(QFileInfo(out).lastModified() > past);
    }

    void Png_EqualsTheWindowsStripsAfterItsFirstRun() {
        TfrmVelloran window(ShippedPalette.toStdString());
        const QString png = dir_.filePath("first.png");
        QCOMPARE(Cli({"gradient", "#404040", "#80FFFF", "--png", png}).status, 0);
        const QImage picture(png);
        QCOMPARE(picture.size(), QSize(150, 400));
        const TImage* strips[] = {window.imIdeal, window.imPlusi, window.imReal};
        for (int s = 0; s < 3; ++s)
            for (int y = 0; y < 400; ++y)
                for (int x = 0; x < 50; ++x)
                    if (picture.pixel(50 * s + x, y) != strips[s]->Surface().pixel(x, y))
                        QFAIL(
                            qPrintable(QString("strip %1 differs at %2,%3").arg(s).arg(x).arg(y)));
    }

    // Rows of a step without a match stay white in the matched strip, as on a fresh surface.
    void Png_LeavesUnmatchedRowsWhite() {
        const QString png = dir_.filePath("unmatched.png");
        QCOMPARE(Cli({"gradient", "#000000", "#FFFFFF", "--steps", "12", "--rule", "keep-track-2",
                      "--palette", PaletteFor("dark"), "--png", png})
                     .status,
                 0);
        const QImage picture(png);
        RunInputs inputs;
        inputs.finish = 0x00FFFFFF;
        inputs.start = 0;
        inputs.steps = 12;
        inputs.method = mmKeepTrack2;
        LoadPalette(PaletteFor("dark").toStdString(), inputs.palette);
        std::vector<int> matches; // of rows 0-399
        GradientRun(inputs, {}, [&](const RowResult& row, const std::string&) {
            if (row.row < 400)
                matches.push_back(row.match);
        });
        int unmatched = 0;
        for (int y = 0; y < 400; ++y) {
            const QRgb expected =
                matches[y] < 0 ? qRgb(255, 255, 255) : ToQColor(inputs.palette[matches[y]]).rgb();
            unmatched += matches[y] < 0;
            QCOMPARE(picture.pixel(100, y), expected);
            QCOMPARE(picture.pixel(148, y), expected);
            QCOMPARE(picture.pixel(149, y), qRgb(255, 255, 255));
        }
        QVERIFY(unmatched > 0);
    }

    void Png_OfAFadeHasACellPerEntry() {
        const QString png = dir_.filePath("fade.png");
        const QStringList run{"fade",    "--to", "71",       "--codes",  "00-0F,30",
                              "--steps", "5",    "--layout", "by-colour"};
        QCOMPARE(Cli(run + QStringList{"--png", png}).status, 0);
        const QImage picture(png);
        QCOMPARE(picture.size(), QSize(5 * 16, 17 * 16));
        TPalette palette{};
        LoadPalette(ShippedPalette.toStdString(), palette);
        const QList<QByteArray> rows = Cli(run).out.split('\n');
        for (int row : {0, 7, 16})
            for (int step = 0; step < 5; ++step) {
                const int code = rows[row].split(' ')[step].toInt(nullptr, 16);
                const QRgb colour = ToQColor(palette[code]).rgb();
                QCOMPARE(picture.pixel(16 * step, 16 * row), colour);
                QCOMPARE(picture.pixel(16 * step + 15, 16 * row + 15), colour);
            }
    }

    // Only a regular file of a palette's name hides the named palette: a folder or a FIFO named
    // alike in the working folder does not.
    void NamedPalette_IsHiddenOnlyByARegularFile() {
        QDir work(dir_.filePath("names"));
        QVERIFY(work.mkpath("vice"));
        QCOMPARE(::mkfifo(QFile::encodeName(work.filePath("yape-pal")).constData(), 0600), 0);
        for (const QString name : {"vice", "yape-pal"}) {
            const QStringList run{"fade", "--to", "00", "--palette", name};
            const Outcome named = Cli(run, work.path());
            QCOMPARE(named.err, QByteArray());
            QCOMPARE(named.status, 0);
            QCOMPARE(named.out, Cli(run).out);
        }
    }

    // The palette beside the program, read when no other is named, is never written over.
    void Output_LeavesThePaletteBesideTheProgram() {
        const QString program = ProgramWithPalette("guarded", ReadFile(ShippedPalette));
        const QString palette = QFileInfo(program).dir().filePath(PaletteFileName);
        const Outcome cli = Cli({"gradient", "00", "71", "-o", palette}, {}, program);
        QCOMPARE(
            cli.err,
            QByteArray("velloran-cli: --output: would overwrite the palette the command reads\n"));
        QCOMPARE(cli.status, 2);
        QCOMPARE(ReadFile(palette), ReadFile(ShippedPalette));
    }

    // The file beside the program is the window's: any 24-byte header loads, as in the window.
    // Where the entries of the file's own palette lie elsewhere, a warning says so.
    void DefaultPalette_IsReadAsTheWindowReadsIt_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<bool>("warns");
        const QByteArray riff = DarkPalette().left(PaletteHeaderSize);
        QTest::newRow("RIFF palette") << riff << false;
        QTest::newRow("another chunk first")
            << riff.left(12) + "LIST" + QByteArray("\x04\0\0\0", 4) + "INFO" << true;
        QTest::newRow("any header") << QByteArray(PaletteHeaderSize, 'x') << true;
    }

    void DefaultPalette_IsReadAsTheWindowReadsIt() {
        QFETCH(QByteArray, header);
        QFETCH(bool, warns);
        const QString program =
            ProgramWithPalette("program", header + DarkPalette().mid(PaletteHeaderSize));
        const Outcome cli = Cli({"gradient", "00", "7F"}, {}, program);
        const QString warning =
            "velloran-cli: warning: " + QFileInfo(program).dir().filePath(PaletteFileName) +
            ": not a RIFF palette with its data chunk first; its entries are read from byte 24 "
            "on, as the window reads them\n";
        QCOMPARE(QString::fromUtf8(cli.err), warns ? warning : QString());
        QCOMPARE(cli.status, 0);
        // The header is skipped, whatever it holds.
        QCOMPARE(cli.out, Cli({"gradient", "00", "7F", "--palette", PaletteFor("dark")}).out);
    }

    // A GIMP palette beside the program gives other codes than it holds: that too is said.
    void DefaultPalette_WarnsOfAnotherFormat() {
        const QString program = ProgramWithPalette("gimp", Cli({"palette", "--format", "gpl"}).out);
        for (const QStringList& run :
             {QStringList{"fade", "--to", "00"}, QStringList{"palette", "--format", "vpl"}}) {
            const Outcome cli = Cli(run, {}, program);
            QVERIFY2(cli.err.startsWith("velloran-cli: warning: "), cli.err.constData());
            QCOMPARE(cli.status, 0);
        }
    }
};

QTEST_MAIN(CliTest)
#include "cli_test.moc"
