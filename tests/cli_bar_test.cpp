// Runs the built velloran-cli's bars, many stops and code modes, as a user would.

#include "cli_support.h"
#include "core/app_dir.h"
#include "core/gradient/gradient_run.h"
#include "core/palette/palette_file.h"

#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace velloran;

namespace {

const QStringList Modes{"nearest", "pal", "interlace", "dither"};

// A stop's colour as the program reads it: #RRGGBB, or a code's colour in the palette.
TColor ColorOf(const QString& argument, const TPalette& palette) {
    if (argument.startsWith('#')) {
        const QColor color(argument);
        return static_cast<TColor>(color.red() | color.green() << 8 | color.blue() << 16);
    }
    return palette[QString(argument).remove('$').remove("0x").toInt(nullptr, 16)];
}

QJsonObject Json(const QStringList& arguments) {
    const Outcome cli = Cli(arguments + QStringList{"--format", "json"});
    if (cli.status != 0)
        qFatal("%s", cli.err.constData());
    return QJsonDocument::fromJson(cli.out).object();
}

// Every code of a text, in order; "--" for a line without one.
QStringList CodesIn(const QByteArray& text, const QString& pattern) {
    QStringList codes;
    for (const auto& match : QRegularExpression(pattern).globalMatch(QString::fromUtf8(text)))
        codes.push_back(match.captured(1));
    return codes;
}

} // namespace

class CliBarTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    // Two stops in nearest mode are the window's run: the same codes, whatever the path.
    void TwoStops_AreTheRun_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("space");
        QTest::newRow("first run") << "#404040"
                                   << "#FFFF80" << 20 << 1 << "exact";
        QTest::newRow("luminance") << "3A"
                                   << "71" << 5 << 0 << "exact";
        QTest::newRow("keep-track-2") << "00"
                                      << "71" << 9 << 2 << "exact";
        QTest::newRow("401 steps, ciede2000") << "06"
                                              << "7F" << 401 << 5 << "exact";
        QTest::newRow("halves, hyab") << "#000000"
                                      << "#000002" << 5 << 6 << "exact";
        QTest::newRow("oklab space") << "06"
                                     << "71" << 16 << 4 << "oklab";
        QTest::newRow("equal ends, redmean") << "#123456"
                                             << "#123456" << 7 << 3 << "oklab";
    }

    void TwoStops_AreTheRun() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, steps);
        QFETCH(int, method);
        QFETCH(QString, space);
        const QStringList rules{"luminance", "keep-track", "keep-track-2", "redmean",
                                "oklab",     "ciede2000",  "hyab"};
        RunInputs inputs;
        LoadPalette(AppDir() += PaletteFileName, inputs.palette);
        inputs.start = ColorOf(from, inputs.palette);
        inputs.finish = ColorOf(to, inputs.palette);
        inputs.steps = steps;
        inputs.method = static_cast<MatchMethod>(method);
        inputs.space = space == "oklab" ? Interpolation::Oklab : Interpolation::Exact;
        const Outcome cli = Cli({"gradient", from, to, "--steps", QString::number(steps), "--rule",
                                 rules[method], "--space", space});
        QCOMPARE(cli.err, QByteArray());
        QCOMPARE(cli.out.toStdString(), GradientRun(inputs) + "\n");
    }

    // Each stop's own colour lands on its entry: round-half-even(P / 100 (N - 1)).
    void Stops_LandOnTheirEntries_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QList<int>>("entries");
        QTest::addColumn<QStringList>("colors");
        QTest::newRow("three, one placed")
            << QStringList{"#000000", "#FF0000@25", "#FFFFFF", "--steps", "9"}
            << QList<int>{0, 2, 8} << QStringList{"#000000", "#FF0000", "#FFFFFF"};
        QTest::newRow("decimals, halves to even")
            << QStringList{"#102030@12.5", "#FFFFFF@62.5", "--steps", "5"} << QList<int>{0, 2}
            << QStringList{"#102030", "#FFFFFF"};
        QTest::newRow("mirrored") << QStringList{"#000080",  "#00FFFF", "#FFFFFF",
                                                 "--mirror", "--steps", "9"}
                                  << QList<int>{0, 2, 4, 6, 8}
                                  << QStringList{"#000080", "#00FFFF", "#FFFFFF", "#00FFFF",
                                                 "#000080"};
        QTest::newRow("hard edge")
            << QStringList{"#000000", "#FF0000@50", "#0000FF@50", "#FFFFFF", "--steps", "5"}
            << QList<int>{0, 2, 4} << QStringList{"#000000", "#0000FF", "#FFFFFF"};
    }

    void Stops_LandOnTheirEntries() {
        QFETCH(QStringList, arguments);
        QFETCH(QList<int>, entries);
        QFETCH(QStringList, colors);
        const QJsonArray lines = Json(QStringList{"gradient"} + arguments)["entries"].toArray();
        for (int j = 0; j < entries.size(); ++j)
            QCOMPARE(lines[entries[j]]["stepped"].toString(), colors[j]);
    }

    // A stop on an exact half of an entry takes the even one: positions are the decimals
    // written, so 8.6 and 91.4 spread 50 exactly, entry 4.5 of 10.
    void Stops_OnHalfEntries_LandOnTheEvenOne_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QList<int>>("entries");
        QTest::addColumn<QList<double>>("positions");
        QTest::newRow("spread to 50") << QStringList{"06@8.6", "71", "06@91.4", "--steps", "10"}
                                      << QList<int>{1, 4, 8} << QList<double>{8.6, 50, 91.4};
        QTest::newRow("placed at 50") << QStringList{"06@8.6", "71@50", "06@91.4", "--steps", "10"}
                                      << QList<int>{1, 4, 8} << QList<double>{8.6, 50, 91.4};
        QTest::newRow("mirrored") << QStringList{"06", "40@17.2", "71", "--mirror", "--steps", "10"}
                                  << QList<int>{0, 1, 4, 8, 9}
                                  << QList<double>{0, 8.6, 50, 91.4, 100};
        QTest::newRow("sixths") << QStringList{"1E", "72", "59",      "1F", "59",
                                               "72", "1E", "--steps", "28"}
                                << QList<int>{0, 4, 9, 14, 18, 22, 27}
                                << QList<double>{0,         100.0 / 6, 200.0 / 6, 50,
                                                 400.0 / 6, 500.0 / 6, 100};
    }

    void Stops_OnHalfEntries_LandOnTheEvenOne() {
        QFETCH(QStringList, arguments);
        QFETCH(QList<int>, entries);
        QFETCH(QList<double>, positions);
        const QJsonObject json = Json(QStringList{"gradient"} + arguments);
        const QJsonArray stops = json["stops"].toArray();
        const QJsonArray lines = json["entries"].toArray();
        QCOMPARE(stops.size(), entries.size());
        for (int j = 0; j < entries.size(); ++j) {
            // Exactly: QCOMPARE would let 50.00000000000001 pass for 50.
            const double position = stops[j]["position"].toDouble();
            QVERIFY2(position == positions[j],
                     qPrintable(QString("stop %1 at %2").arg(j).arg(position, 0, 'g', 17)));
            QCOMPARE(lines[entries[j]]["stepped"].toString(), stops[j]["color"].toString());
        }
    }

    // Every format writes the same codes as the line format, frame A then frame B.
    void EveryModeAndFormat_WritesTheCodes_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("code"); // a code in that format, captured
        const QList<std::pair<QString, QString>> formats{{"commas", "([0-9A-F]{2})"},
                                                         {"acme", R"(\$([0-9A-F]{2}))"},
                                                         {"ca65", R"(\$([0-9A-F]{2}))"},
                                                         {"kickass", R"(\$([0-9A-F]{2}))"},
                                                         {"64tass", R"(\$([0-9A-F]{2}))"},
                                                         {"dasm", R"(\$([0-9A-F]{2}))"},
                                                         {"c", "0x([0-9A-F]{2})"},
                                                         {"preview", "m  ([0-9A-F]{2})  \x1b"},
                                                         {"json", ""}};
        for (const QString& mode : Modes)
            for (const auto& [format, code] : formats)
                QTest::newRow(qPrintable(mode + ", " + format)) << mode << format << code;
    }

    void EveryModeAndFormat_WritesTheCodes() {
        QFETCH(QString, mode);
        QFETCH(QString, format);
        QFETCH(QString, code);
        const QStringList bar{"gradient", "06",     "71@40", "0E",     "--steps",
                              "12",       "--rule", "oklab", "--mode", mode};
        const bool interlaced = mode == "interlace";
        const QList<QByteArray> frames = Cli(bar).out.trimmed().split('\n');
        QCOMPARE(frames.size(), interlaced ? 2 : 1);
        QStringList written;
        for (const QByteArray& frame : frames)
            written += QString::fromUtf8(frame).split(' ');
        QCOMPARE(written.size(), frames.size() * 12);

        const bool labels = !QStringList{"commas", "preview", "json"}.contains(format);
        const QStringList labelled = labels ? QStringList{"--label", "bar"} : QStringList{};
        const Outcome cli = Cli(bar + QStringList{"--format", format} + labelled);
        QCOMPARE(cli.err, QByteArray());
        QCOMPARE(cli.status, 0);
        if (format == "json") {
            const QJsonObject json = QJsonDocument::fromJson(cli.out).object();
            QCOMPARE(json["mode"].toString(), mode);
            const QJsonArray entries = json["entries"].toArray();
            QCOMPARE(entries.size(), 12);
            double largest = 0;
            for (int i = 0; i < 12; ++i) {
                QCOMPARE(entries[i]["code"].toString(), written[i]);
                QCOMPARE(entries[i]["codeB"].toString(), interlaced ? written[12 + i] : "");
                QVERIFY(QColor::isValidColorName(entries[i]["stepped"].toString()));
                QVERIFY(QColor::isValidColorName(entries[i]["seen"].toString()));
                largest = std::max(largest, entries[i]["dE00"].toDouble(-1));
            }
            QCOMPARE(json["dE00"]["max"].toDouble(), largest);
            QVERIFY(json["dE00"]["mean"].toDouble() <= largest);
            return;
        }
        QStringList expected = written;
        if (format == "preview") { // a line an entry, frames side by side
            expected.clear();
            for (int i = 0; i < 12; ++i)
                for (int f = 0; f < frames.size(); ++f)
                    expected.push_back(written[12 * f + i]);
            QCOMPARE(cli.out.count('\n'), 12 + 2);
        }
        QCOMPARE(CodesIn(cli.out, code), expected);
        if (labels)
            for (const char* label : {"bar_a", "bar_b"})
                QCOMPARE(cli.out.contains(label), interlaced);
    }

    void BadBars_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString works = "it can use keep-track, redmean, oklab, ciede2000 and hyab";
        QTest::newRow("one stop") << QStringList{"06@50"} << "gradient needs TO";
        QTest::newRow("position above 100") << QStringList{"06", "71@100.5"}
                                            << "TO: '71@100.5': the position is not a number 0-100";
        QTest::newRow("negative position") << QStringList{"06", "71", "0E@-5"}
                                           << "THEN: '0E@-5': the position is not a number 0-100";
        QTest::newRow("position not a number")
            << QStringList{"06@1e2", "71"} << "FROM: '06@1e2': the position is not a number 0-100";
        QTest::newRow("position without digits after its point")
            << QStringList{"06@12.", "71"} << "FROM: '06@12.': the position is not a number 0-100";
        QTest::newRow("position with a plus")
            << QStringList{"06@+5", "71"} << "FROM: '06@+5': the position is not a number 0-100";
        QTest::newRow("empty position")
            << QStringList{"06@", "71"} << "FROM: '06@': the position is not a number 0-100";
        QTest::newRow("bad colour with a position")
            << QStringList{"06", "71", "80@50"}
            << "THEN: '80' is not a palette code 00-7F or a colour #RRGGBB";
        QTest::newRow("unknown mode")
            << QStringList{"06", "71", "--mode", "ntsc"}
            << "--mode: 'ntsc' is not one of nearest, pal, interlace, dither";
        QTest::newRow("luminance in pal")
            << QStringList{"06", "71", "--mode", "pal", "--rule", "luminance"}
            << "--rule: the pal mode cannot use luminance; " + works;
        QTest::newRow("keep-track-2 in dither")
            << QStringList{"06", "71", "--mode", "dither", "--rule", "keep-track-2"}
            << "--rule: the dither mode cannot use keep-track-2; " + works;
        QTest::newRow("flicker above 255")
            << QStringList{"06", "71", "--mode", "interlace", "--flicker", "256"}
            << "--flicker: 256 is not 0 to 255";
        QTest::newRow("flicker not whole")
            << QStringList{"06", "71", "--mode", "interlace", "--flicker", "1.5"}
            << "--flicker: '1.5' is not a whole number";
        QTest::newRow("flicker outside interlace")
            << QStringList{"06", "71", "--mode", "pal", "--flicker", "8"}
            << "--flicker: only the interlace mode has a flicker limit";
        QTest::newRow("above outside pal")
            << QStringList{"06", "71", "--mode", "interlace", "--above", "00"}
            << "--above: only the pal mode mixes with the line above the bar";
        QTest::newRow("above in nearest") << QStringList{"06", "71", "--above", "00"}
                                          << "--above: only the pal mode mixes with the line "
                                             "above the bar";
        QTest::newRow("label in preview")
            << QStringList{"06", "71", "--format", "preview", "--label", "bar"}
            << "--label: the preview format has no labels";
    }

    void BadBars() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Outcome cli = Cli(QStringList{"gradient"} + arguments);
        QCOMPARE(QString::fromUtf8(cli.err), "velloran-cli: " + message + "\n");
        QCOMPARE(cli.status, 2);
        QCOMPARE(cli.out, QByteArray());
    }

    // Strips of the targets, each frame's codes and what is seen; a band of rows a line.
    void Png_DrawsEveryLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QSize>("size");
        QTest::newRow("three stops") << QStringList{"06", "71", "0E"} << 16 << QSize(150, 400);
        QTest::newRow("pal") << QStringList{"06", "71", "--mode", "pal"} << 37 << QSize(150, 400);
        QTest::newRow("interlace")
            << QStringList{"06", "71", "--mode", "interlace"} << 16 << QSize(200, 400);
        QTest::newRow("two stops, steps under two rows")
            << QStringList{"06", "71"} << 202 << QSize(150, 400);
        QTest::newRow("two stops, more steps than rows")
            << QStringList{"06", "71"} << 401 << QSize(150, 401);
    }

    void Png_DrawsEveryLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, steps);
        QFETCH(QSize, size);
        const QStringList bar =
            QStringList{"gradient"} + arguments + QStringList{"--steps", QString::number(steps)};
        const QString png = dir_.filePath("bar.png");
        QCOMPARE(Cli(bar + QStringList{"--png", png}).status, 0);
        const QImage picture(png);
        QCOMPARE(picture.size(), size);
        const QJsonArray entries = Json(bar)["entries"].toArray();
        const QStringList strips{"stepped", "matched", "matchedB"};
        for (int i = 0; i < steps; ++i) {
            const int top = i * size.height() / steps;
            for (int s = 0; s < size.width() / 50 - 1; ++s)
                QCOMPARE(QColor(picture.pixel(50 * s, top)).name(QColor::HexRgb).toUpper(),
                         entries[i][strips[s]].toString());
            QCOMPARE(QColor(picture.pixel(size.width() - 2, top)).name().toUpper(),
                     entries[i]["seen"].toString());
            QCOMPARE(picture.pixel(size.width() - 1, top), qRgb(255, 255, 255));
        }
    }

    // A fade's preview is its by-colour table: a line per faded colour, a block per step.
    void FadePreview_IsARowPerColour() {
        const Outcome preview = Cli(
            {"fade", "--to", "71", "--codes", "00-02,30", "--steps", "5", "--format", "preview"});
        const QList<QByteArray> rows = Cli({"fade", "--to", "71", "--codes", "00-02,30", "--steps",
                                            "5", "--layout", "by-colour"})
                                           .out.trimmed()
                                           .split('\n');
        const QList<QByteArray> lines = preview.out.trimmed().split('\n');
        QCOMPARE(lines.size(), rows.size());
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(CodesIn(lines[i], "m  ([0-9A-F]{2})  \x1b"),
                     QString::fromUtf8(rows[i]).split(' '));
    }
};

QTEST_GUILESS_MAIN(CliBarTest)
#include "cli_bar_test.moc"
