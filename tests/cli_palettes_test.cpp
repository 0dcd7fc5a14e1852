// The named palettes, the TED model and palette comparison, run through the built velloran-cli.

#include "cli_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The entry lines of a .vpl text, upper-cased: what the colours are, whoever wrote them.
QList<QByteArray> VplEntries(const QByteArray& text) {
    // Reduces a .vpl text to its colour entries in file order, so an entry's index is its colour
    // code. Blank lines and lines that begin with # are dropped and do not shift the index.
    QList<QByteArray> entries;
    // Only the first eight characters, the three hex pairs, are kept, so anything after them on a
    // line does not count in a comparison. Upper-casing lets "4a" match "4A".
    for (const QByteArray& line : text.split('\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith('#'))
            entries.append(line.trimmed().left(8).toUpper());
    // Codes run from 00 to 7F, so entries past the 128th are ignored. A shorter list stays short
    // and then fails to match a full one.
    return entries.mid(0, 128);
}

// Builds a palette of 128 identical greys. Each line is exactly 9 bytes, such as "42 42 42\n" for
// 0x42, and the comparison test relies on that width to find an entry by offset. This holds for
// grey from 0 to 255.
QByteArray GreyVpl(int grey) {
    // The padding matters below 0x10: 0 becomes "00", where the bare number would give one digit
    // and shorten the line.
    const QByteArray channel = QByteArray::number(grey, 16).rightJustified(2, '0');
    return (channel + ' ' + channel + ' ' + channel + '\n').repeated(128);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the one without the suffix. dir_ lasts as long as the test object and holds the files for
// the comparison test.
class CliPalettesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void Palettes_ListsNamesCountsAndDescriptions() {
        const Outcome cli = Cli({"palettes"});
        QCOMPARE(cli.status, 0);
        QCOMPARE(cli.err, QByteArray());
        // The whole output is compared, so column padding, the right-aligned counts and the order
        // of the palettes are fixed too. The error messages in BadInput_data list the names in the
        // same order.
        QCOMPARE(cli.out,
                 QByteArray("colodore   111 colours  The TED colour model with colodore's "
                            "parameters; the default (data/p4palette.pal, as VICE's "
                            "data/PLUS4/colodore_ted.vpl)\n"
                            "yape-pal   121 colours  YAPE's PAL colours, taken from a screenshot; "
                            "VICE's Plus/4 default (VICE data/PLUS4/yape-pal.vpl)\n"
                            "yape-ntsc  121 colours  YAPE's NTSC colours, as an NTSC Plus/4 shows "
                            "them: other oranges, browns and dark blues (VICE "
                            "data/PLUS4/yape-ntsc.vpl)\n"
                            "vice        16 colours  A legacy C64 table: the C64's 16 colours at "
                            "every luminance, as VICE 2 shipped them (VICE 2 "
                            "data/PLUS4/vice.vpl)\n"));
    }

    // A name reads the named palette unless a file of that name is where the program looks.
    void PaletteOption_NameOrFile_data() {
        QTest::addColumn<QString>("palette");
        // Empty means that no file is written, which leaves the name as the only thing to find.
        QTest::addColumn<QString>("fileInWorkDir");
        QTest::addColumn<QString>("expected"); // a .vpl file holding the expected colours
        const QString published = QStringLiteral(VELLORAN_TEST_DATA "/vice/");
        QTest::newRow("name") << "yape-pal"
                              << "" << published + "yape-pal.vpl";
        QTest::newRow("another name") << "vice"
                                      << "" << published + "vice.vpl";
        // The file holds grey 0x42, so reading the built-in palette instead would give other
        // entries and fail the row.
        QTest::newRow("file of the same name wins") << "yape-ntsc"
                                                    << "yape-ntsc"
                                                    << "grey";
        QTest::newRow("file") << "grey.vpl"
                              << "grey.vpl"
                              << "grey";
    }

    void PaletteOption_NameOrFile() {
        QFETCH(QString, palette);
        QFETCH(QString, fileInWorkDir);
        QFETCH(QString, expected);
        // A new directory for each row keeps a file written for one row from hiding a palette name
        // in the next.
        QTemporaryDir work;
        if (!fileInWorkDir.isEmpty())
            WriteFile(QDir(work.path()).filePath(fileInWorkDir), GreyVpl(0x42));
        const Outcome cli = Cli({"palette", "--palette", palette, "--format", "vpl"}, work.path());
        // This comes before the status because QCOMPARE leaves the test at the first mismatch, and
        // the error text tells more than a number.
        QCOMPARE(cli.err, QByteArray());
        QCOMPARE(cli.status, 0);
        // "grey" is a marker for the generated palette, not a path; any other value is read as a
        // file.
        const QByteArray want = expected == "grey" ? GreyVpl(0x42) : ReadFile(expected);
        QCOMPARE(VplEntries(cli.out), VplEntries(want));
    }

    // Every command that reads a palette resolves names the same way.
    void PaletteOption_NameInTableCommands() {
        const QString file = QStringLiteral(VELLORAN_TEST_DATA "/vice/yape-ntsc.vpl");
        // Both argument lists end with --palette, so that the loop can append either the name or
        // the file path as its value.
        const QStringList gradient{"gradient", "06", "71", "--steps", "8", "--palette"};
        const QStringList fade{"fade", "--to", "00", "--codes", "10-1F", "--palette"};
        for (const QStringList& run : {gradient, fade}) {
            const Outcome named = Cli(run + QStringList{"yape-ntsc"});
            QCOMPARE(named.status, 0);
            QCOMPARE(named.out, Cli(run + QStringList{file}).out);
        }
    }

    // Status 1 goes with a palette that cannot be found, 2 with arguments that are refused. In the
    // rows for number formats the values themselves lie within 0 to 100, for example 0x10 is 16
    // and 1e1 is 10, so only the way they are written can cause the refusal.
    void BadInput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // "yape" begins two of the names, so this also shows that a name must be given in full.
        QTest::newRow("neither file nor name")
            << QStringList{"gradient", "00", "71", "--palette", "yape"} << 1
            << "yape: File not found, and not a palette name (colodore, yape-pal, yape-ntsc, "
               "vice)";
        // The first palette is found, and the message must name the second.
        QTest::newRow("compare with neither")
            << QStringList{"palette", "--compare", "colodore", "pal"} << 1
            << "pal: File not found, and not a palette name (colodore, yape-pal, yape-ntsc, vice)";
        QTest::newRow("saturation above range")
            << QStringList{"palette", "--model", "ted", "--saturation", "101", "--format", "vpl"}
            << 2 << "--saturation: '101' is not a number from 0 to 100";
        // The value begins with a dash and must still be read as the option's value, not as
        // another option.
        QTest::newRow("brightness below range")
            << QStringList{"palette", "--model", "ted", "--brightness", "-101", "--format", "vpl"}
            << 2 << "--brightness: '-101' is not a number from -100 to 100";
        // Numbers are plain decimals on every option, as --steps takes them.
        for (const QString number : {"0x10", "0X1P4", " 16", "+16", "1e1", "16.", ".5"})
            QTest::newRow(qPrintable("saturation " + number))
                << QStringList{"palette", "--model",  "ted", "--saturation",
                               number,    "--format", "vpl"}
                << 2 << "--saturation: '" + number + "' is not a number from 0 to 100";
        QTest::newRow("gamma not a number")
            << QStringList{"palette", "--model", "ted", "--gamma-out", "x", "--format", "vpl"} << 2
            << "--gamma-out: 'x' is not a number from 1 to 4";
        // Model_Parameters_data gives the same value together with --model and expects success, so
        // only the missing model is at fault here.
        QTest::newRow("parameter without model")
            << QStringList{"palette", "--contrast", "1", "--format", "vpl"} << 2
            << "--contrast requires --model";
        QTest::newRow("unknown model")
            << QStringList{"palette", "--model", "vic", "--format", "vpl"} << 2
            << "--model: 'vic' is not one of ted";
        QTest::newRow("model and palette")
            << QStringList{"palette", "--model", "ted", "--palette", "vice", "--format", "vpl"} << 2
            << "--palette excludes --model";
        QTest::newRow("no format")
            << QStringList{"palette", "--palette", "vice"} << 2 << "--format is required";
        QTest::newRow("compare one palette") << QStringList{"palette", "--compare", "vice"} << 2
                                             << "--compare: needs two palettes, A and B";
        QTest::newRow("compare three palettes")
            << QStringList{"palette", "--compare", "vice", "colodore", "yape-pal"} << 2
            << "--compare: needs two palettes, A and B";
        // Each use has its two palettes, yet the pairs are neither merged nor does the last one
        // win.
        QTest::newRow("compare twice")
            << QStringList{"palette",   "--compare", "vice",    "colodore",
                           "--compare", "vice",      "yape-pal"}
            << 2 << "--compare: needs two palettes, A and B";
        // The message uses the long name even though the short -o was given.
        QTest::newRow("two outputs")
            << QStringList{"palette", "--format", "vpl", "-o", "a.vpl", "-o", "b.vpl"} << 2
            << "--output is given more than once";
    }

    void BadInput() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        VerifyFailure(arguments, status, message);
    }

    // Values worked by hand from the model for one code each; every option reaches the model.
    void Model_Parameters_data() {
        QTest::addColumn<QStringList>("parameters");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("entry");
        // Without saturation the three channels are equal.
        QTest::newRow("saturation")
            << QStringList{"--saturation", "0"} << 0x32 << QByteArray("4A 4A 4A");
        QTest::newRow("contrast") << QStringList{"--contrast", "1"} << 0x46
                                  << QByteArray("59 56 BB");
        QTest::newRow("brightness")
            << QStringList{"--brightness", "20"} << 0x00 << QByteArray("0A 0A 0A");
        QTest::newRow("gamma-in") << QStringList{"--gamma-in", "2.2"} << 0x32
                                  << QByteArray("96 48 4D");
        QTest::newRow("gamma-out")
            << QStringList{"--gamma-out", "2.8"} << 0x32 << QByteArray("96 48 4D");
        // Either gamma alone gives 96 48 4D for this code, so if one of the two options were
        // dropped here, that entry would appear instead of A8 5F 64.
        QTest::newRow("both gammas") << QStringList{"--gamma-in", "2.2", "--gamma-out", "2.8"}
                                     << 0x32 << QByteArray("A8 5F 64");
    }

    void Model_Parameters() {
        QFETCH(QStringList, parameters);
        QFETCH(int, code);
        QFETCH(QByteArray, entry);
        const Outcome cli =
            Cli(QStringList{"palette", "--model", "ted", "--format", "vpl"} + parameters);
        QCOMPARE(cli.status, 0);
        // value() gives an empty array when the output has too few entries, so short output fails
        // the comparison instead of reading past the end. Code 0x32 is index 50, the 51st entry.
        QCOMPARE(VplEntries(cli.out).value(code), entry);
    }

    void Model_DefaultsWriteTheShippedPalette() {
        const Outcome model = Cli({"palette", "--model", "ted", "--format", "riff"});
        QCOMPARE(model.status, 0);
        // Run without --palette or --model, the command writes the default palette; the two
        // outputs must agree byte for byte.
        QCOMPARE(model.out, Cli({"palette", "--format", "riff"}).out);
    }

    // Black against white is dE00 100; against grey 77 (L* 50.03) 36.55.
    void Compare_ListsTheCodesThatDifferMost() {
        QByteArray changed = GreyVpl(0);
        // Entry 5 starts at byte 5 * 9 = 45. Replacing 8 bytes with 8 leaves the newline and all
        // later offsets in place, which the next replacement needs.
        changed.replace(5 * 9, 8, "FF FF FF");
        // 7F is the last code, so a comparison that stopped early would miss it.
        changed.replace(0x7F * 9, 8, "77 77 77");
        const QString a = dir_.filePath("black.vpl");
        const QString b = dir_.filePath("changed.vpl");
        WriteFile(a, GreyVpl(0));
        WriteFile(b, changed);
        const Outcome cli = Cli({"palette", "--compare", a, b});
        QCOMPARE(cli.err, QByteArray());
        QCOMPARE(cli.status, 0);
        // The mean is taken over all 128 codes, not just the two that differ: (100 + 36.55) / 128
        // = 1.07. Codes with equal colours are left out of the table, and the A and B lines repeat
        // the arguments as given.
        QCOMPARE(QString::fromUtf8(cli.out), "A: " + a + "\nB: " + b +
                                                 "\nmean dE00 1.07, maximum 100.00\n"
                                                 "code  A        B        dE00\n"
                                                 "05    #000000  #FFFFFF  100.00\n"
                                                 "7F    #000000  #777777  36.55\n");
    }

    void Compare_SamePalettes() {
        const Outcome cli = Cli({"palette", "--compare", "colodore", "colodore"});
        QCOMPARE(cli.status, 0);
        // With nothing to list, a sentence takes the place of the table and its heading.
        QCOMPARE(cli.out, QByteArray("A: colodore\nB: colodore\nmean dE00 0.00, maximum 0.00\n"
                                     "no code differs\n"));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it; that output
// holds the slot names by which Qt Test finds the tests.
QTEST_MAIN(CliPalettesTest)
#include "cli_palettes_test.moc"
