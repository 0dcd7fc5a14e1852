// velloran-cli's help and its manual page, which help2man makes from --help-all and --version.

#include "cli_support.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// The text of a manual page's section, from its .SH line to the next.
QByteArray Section(const QByteArray& page, const QByteArray& name) {
    QByteArray unquoted = page;
    unquoted.replace('"', "");
    const QByteArray heading = "\n.SH " + name + '\n';
    const qsizetype start = unquoted.indexOf(heading);
    if (start < 0)
        return {};
    const qsizetype end = unquoted.indexOf("\n.SH ", start + heading.size());
    return unquoted.mid(start + heading.size(), end < 0 ? -1 : end - start - heading.size() + 1);
}

// The option names of entries, each a line that begins with them: "-o, --output FILE ...".
QStringList OptionNames(const QList<QByteArray>& entries) {
    static const QRegularExpression names("^(-[^ ,]+(?:, ?-[^ ,]+)*)");
    QStringList found;
    for (const QByteArray& entry : entries)
        if (const QRegularExpressionMatch match = names.match(QString::fromUtf8(entry));
            match.hasMatch())
            for (const QString& name : match.captured(1).split(','))
                found.append(name.trimmed());
    found.removeDuplicates();
    return found;
}

} // namespace

class CliHelpTest : public QObject {
    Q_OBJECT

private slots:
    // The usage shows every form of a command, what each requires, and an option's value by
    // what it is.
    void Help_ShowsTheFormsOfACommand_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("parts");
        const QString gradient = "Usage: velloran-cli gradient FROM TO [THEN...] [OPTIONS]\n"
                                 "   or: velloran-cli gradient --project FILE [-o FILE] "
                                 "[--png FILE]\n";
        const QString fade = "velloran-cli fade --to COLOUR [OPTIONS]\n"
                             "   or: velloran-cli fade --project FILE [-o FILE] [--png FILE]\n";
        QTest::newRow("gradient") << QStringList{"gradient", "--help"}
                                  << QStringList{gradient, "\n  --project FILE ", "\n  FROM ",
                                                 "\n  TO ", "\n  THEN... "};
        // A fade makes no program, and its help offers none.
        QTest::newRow("fade") << QStringList{"fade", "--help"}
                              << QStringList{"Usage: " + fade, "\n  --project FILE ",
                                             "dasm, c, bin, preview, json\n"};
        QTest::newRow("program") << QStringList{"--help"}
                                 << QStringList{gradient, "   or: " + fade,
                                                "   or: velloran-cli palette [OPTIONS]\n",
                                                "   or: velloran-cli rules\n",
                                                "\nCommands:\n  gradient "};
        QTest::newRow("palette") << QStringList{"palette", "--help"}
                                 << QStringList{"Usage: velloran-cli palette [OPTIONS]\n",
                                                "\n  --compare A B ", "\n  --saturation N=40 "};
    }

    void Help_ShowsTheFormsOfACommand() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, parts);
        const Outcome cli = Cli(arguments);
        QCOMPARE(cli.status, 0);
        QCOMPARE(cli.err, QByteArray());
        for (const QString& part : parts)
            QVERIFY2(cli.out.contains(part.toUtf8()), qPrintable(part + "\nin\n" + cli.out));
    }

    // The descriptions say once what goes with what; the parser's own notes would repeat it
    // under every option, and its type names say nothing of what a value is.
    void HelpAll_HasNoParserNotes() {
        const Outcome cli = Cli({"--help-all"});
        QCOMPARE(cli.status, 0);
        for (const char* note : {"Excludes", "Needs", "REQUIRED", "TEXT", "FLOAT", "INT"})
            QVERIFY2(!cli.out.contains(note), note);
    }

    void Version_InEveryCommand_data() {
        QTest::addColumn<QString>("command");
        for (const char* command : {"", "gradient", "fade", "palette", "rules", "palettes"})
            QTest::newRow(*command ? command : "program") << QString(command);
    }

    void Version_InEveryCommand() {
        QFETCH(QString, command);
        const Outcome cli =
            Cli(command.isEmpty() ? QStringList{"--version"} : QStringList{command, "--version"});
        QCOMPARE(cli.status, 0);
        QCOMPARE(cli.err, QByteArray());
        QVERIFY2(cli.out.startsWith("velloran-cli " VELLORAN_VERSION "\nCopyright"),
                 cli.out.constData());
    }

    // help2man reads the help's layout: where it is not what help2man expects, entries run
    // together, the commands land among the options, and the licence joins the copyright.
    void ManualPage_Sections_data() {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("present");
        QTest::newRow("both forms in the synopsis")
            << QByteArray("SYNOPSIS") << QByteArray("gradient --project FILE") << true;
        QTest::newRow("commands in the description")
            << QByteArray("DESCRIPTION") << QByteArray(".TP\ngradient\n") << true;
        QTest::newRow("commands not among the options")
            << QByteArray("OPTIONS") << QByteArray(".TP\ngradient\n") << false;
        for (const char* argument : {"FROM", "TO", "THEN..."})
            QTest::newRow(argument)
                << QByteArray("OPTIONS") << QByteArray(".TP\n") + argument + '\n'
                << true;
        QTest::newRow("a section for each command")
            << QByteArray("OPTIONS") << QByteArray(".SS fade:\n") << true;
        QTest::newRow("copyright and licence apart")
            << QByteArray("COPYRIGHT") << QByteArray("developers\n.PP\nLicense MIT\n") << true;
        QTest::newRow("see also the studio")
            << QByteArray("SEE ALSO") << QByteArray(".BR velloran\\-studio (1)") << true;
        QTest::newRow("see also the window")
            << QByteArray("SEE ALSO") << QByteArray(".BR velloran (1)") << true;
        QTest::newRow("examples") << QByteArray("EXAMPLES") << QByteArray("gpl") << true;
        QTest::newRow("exit status") << QByteArray("EXIT STATUS") << QByteArray(".B 3\n") << true;
        QTest::newRow("files") << QByteArray("FILES") << QByteArray("p4palette.pal") << true;
    }

    void ManualPage_Sections() {
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, text);
        QFETCH(bool, present);
        const QByteArray page = ReadFile(VELLORAN_MAN_PAGE);
        QVERIFY(!page.isEmpty());
        const QByteArray found = Section(page, section);
        QVERIFY2(found.contains(text) == present, found.constData());
    }

    // Every option of every command is an entry of the page, however help2man marks it up.
    void ManualPage_HasEveryOption() {
        QList<QByteArray> helpEntries;
        for (const QByteArray& line : Cli({"--help-all"}).out.split('\n'))
            if (line.startsWith("  -"))
                helpEntries.append(line.mid(2));
        QByteArray page = ReadFile(VELLORAN_MAN_PAGE);
        page.replace("\\fB", "").replace("\\fR", "").replace("\\-", "-");
        QList<QByteArray> pageEntries;
        const QList<QByteArray> lines = page.split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (lines[i - 1] == ".TP")
                pageEntries.append(lines[i]);

        const QStringList inHelp = OptionNames(helpEntries);
        QVERIFY(inHelp.contains("--output") && inHelp.contains("--gamma-out"));
        const QStringList inPage = OptionNames(pageEntries);
        for (const QString& name : inHelp)
            QVERIFY2(inPage.contains(name), qPrintable(name));
    }
};

QTEST_MAIN(CliHelpTest)
#include "cli_help_test.moc"
