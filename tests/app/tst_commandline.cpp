// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program makes of its command line before any window opens.

#include "app/CommandLine.h"

#include <QTest>

namespace {

// Runs app::answerCommandLine on lists of arguments and checks the four parts of its answer:
// whether the game starts, the exit code, the output and the error. The tests reach it through
// answerFor, which fills in a fixed name and version and, unless told otherwise, a translation in
// two languages. The answer table looks at prefixes and mentions, while the later tests compare
// whole texts, relying on the marks that marked leaves to see which text was translated and in
// which order it was printed.
const QString Name = QStringLiteral("Pirolda");
// Not the project's number: the answer must come from the caller.
const QString Version = QStringLiteral("9.8.7");

// A language that marks what it translated, so the test sees which text went through it.
QString marked(const char* context, const char* text) {
    // Both places are filled in one pass, so a percent sign inside the text is not taken for a
    // place marker. With "CommandLine" and "Lásd" the result is "<CommandLine: Lásd>". The text is
    // read as UTF-8 because the Hungarian source has accented letters.
    return QStringLiteral("<%1: %2>").arg(QString::fromLatin1(context), QString::fromUtf8(text));
}

// The terminal's languages where none is chosen: the source, then a translation.
QStringList sourceThenMarked(const char* context, const char* text) {
    // The order of the list is the order of printing: an error joins the two with " / ", and the
    // help prints one block after the other.
    return {QString::fromUtf8(text), marked(context, text)};
}

// A player's own language alone.
QStringList onlyMarked(const char* context, const char* text) {
    // A list of one leaves nothing to join, so no " / " is expected. The error lines then carry
    // nested marks, since a phrase translated under "CommandLine" is put into a line translated
    // under "Terminal".
    return {marked(context, text)};
}

// The list starts with the program's path, as argv does, so real arguments begin at the second
// entry.
app::CommandLineAnswer answerFor(const QStringList& arguments,
                                 const app::Translate& translate = &sourceThenMarked) {
    return app::answerCommandLine(arguments, Name, Version, translate);
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before answer and then runs answer once for each row. The values of a row
    // must follow the order and the types of the columns.
    void answer_data() {
        QTest::addColumn<QStringList>("arguments"); // after the program's path
        QTest::addColumn<bool>("startGame");
        QTest::addColumn<int>("exitCode");
        // Compared as a prefix. An empty string means that nothing at all may be printed.
        QTest::addColumn<QString>("outputStart");
        // Each entry must occur somewhere in the error. An empty list means that there must be no
        // error.
        QTest::addColumn<QStringList>("errorMentions");
        const QString help = QStringLiteral("Használat: pirolda ");
        const QString version = QStringLiteral("Pirolda 9.8.7\n");
        using L = QStringList;

        // In rows that start the game the exit code only fills its column, because answer skips it
        // there.
        QTest::newRow("nothing starts the game") << L{} << true << 0 << "" << L{};
        QTest::newRow("--help") << L{"--help"} << false << 0 << help << L{};
        QTest::newRow("-h") << L{"-h"} << false << 0 << help << L{};
        QTest::newRow("--version") << L{"--version"} << false << 0 << version << L{};
        QTest::newRow("-v") << L{"-v"} << false << 0 << version << L{};
        // The platform option takes "offscreen" as its value, so reading goes on at "--help",
        // which decides.
        QTest::newRow("help after a Qt option")
            << L{"-platform", "offscreen", "--help"} << false << 0 << help << L{};
        // "--version" settles the answer before "--bogus" is reached. The row with "--bogus"
        // before "--help" is its counterpart and ends in an error.
        QTest::newRow("the first decisive argument wins")
            << L{"--version", "--bogus"} << false << 0 << version << L{};

        QTest::newRow("-platform NAME") << L{"-platform", "offscreen"} << true << 0 << "" << L{};
        QTest::newRow("--platform NAME") << L{"--platform", "xcb"} << true << 0 << "" << L{};
        QTest::newRow("-style NAME") << L{"-style", "fusion"} << true << 0 << "" << L{};
        // The value is attached, so the option must not take the next argument as well.
        QTest::newRow("-style=NAME") << L{"-style=fusion"} << true << 0 << "" << L{};
        QTest::newRow("-reverse") << L{"-reverse"} << true << 0 << "" << L{};
        QTest::newRow("-display and -geometry")
            << L{"-display", ":1", "-geometry", "+10+10"} << true << 0 << "" << L{};
        // The title option takes the next argument whatever it looks like. Here "--help" is a
        // window title, and the game starts.
        QTest::newRow("a title that looks like an option")
            << L{"-qwindowtitle", "--help"} << true << 0 << "" << L{};
        // Mixes options that stand alone, first and last, with two that take the argument after
        // them. Taking one too many or too few would leave a stray word such as "gtk3" and give
        // exit code 2.
        QTest::newRow("several Qt options")
            << L{"-reverse", "-platformtheme", "gtk3", "-qwindowgeometry", "521x420", "-widgetcount"} << true
            << 0 << "" << L{};

        QTest::newRow("unknown long option") << L{"--bogus"} << false << 2 << "" << L{"--bogus", "--help"};
        QTest::newRow("unknown short option") << L{"-x"} << false << 2 << "" << L{"-x", "--help"};
        // The error has to quote the argument whole, with its value, and not just the option's
        // name.
        QTest::newRow("an option we do not take with a value")
            << L{"--help=yes"} << false << 2 << "" << L{"--help=yes"};
        QTest::newRow("unknown option before help")
            << L{"--bogus", "--help"} << false << 2 << "" << L{"--bogus"};
        QTest::newRow("unknown option after a Qt option")
            << L{"-style", "fusion", "--fullscreen"} << false << 2 << "" << L{"--fullscreen"};
        // Nothing follows the option, so there is no value to take, and the answer is an error
        // instead of a start.
        QTest::newRow("a Qt option without its value")
            << L{"-platform"} << false << 2 << "" << L{"-platform", "--help"};
        QTest::newRow("a file name") << L{"game.txt"} << false << 2 << "" << L{"game.txt"};
        QTest::newRow("a lone dash") << L{"-"} << false << 2 << "" << L{"-"};
    }
    void answer() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, startGame);
        QFETCH(int, exitCode);
        QFETCH(QString, outputStart);
        QFETCH(QStringList, errorMentions);
        // The path goes in front here, so the rows list only what a player would type after the
        // program's name.
        const auto answer = answerFor(QStringList{"/usr/games/pirolda"} + arguments);
        QCOMPARE(answer.startGame, startGame);
        if (!startGame)
            QCOMPARE(answer.exitCode, exitCode);
        // Only as many characters as expected are compared: for the version that is 14, counting
        // the line break.
        QCOMPARE(answer.output.left(outputStart.size()), outputStart);
        // An empty expected start matches any output in the comparison above, so this line is what
        // catches text printed where none belongs.
        QCOMPARE(answer.output.isEmpty(), outputStart.isEmpty());
        QCOMPARE(answer.error.isEmpty(), errorMentions.isEmpty());
        for (const QString& mention : errorMentions)
            QVERIFY2(answer.error.contains(mention), qPrintable(answer.error));
    }

    // In two languages, the help and the messages are Hungarian first, then the same text translated.
    void helpIsHungarianThenItsTranslation() {
        const QString help = answerFor({"pirolda", "--help"}).output;
        for (const char* part : {"Használat: pirolda", "-h, --help", "-v, --version", "-platform", "-style"})
            QVERIFY2(help.contains(QString::fromUtf8(part)), part);
        // The second language begins at its mark, so everything before it is Hungarian. If the
        // mark were missing, indexOf would give -1 and left would return the whole help, which
        // then fails the last comparison.
        const QString hungarian = help.left(help.indexOf(u"\n<CommandLine: "));
        QVERIFY2(hungarian.endsWith(u"használhatók.\n"), qPrintable(help));
        // The help is translated as one text, so a single mark encloses the whole block. The
        // Hungarian ends with a line break and another comes before the mark, which leaves an
        // empty line between the languages.
        QCOMPARE(help, hungarian + QStringLiteral("\n<CommandLine: ") + hungarian + u'>');
    }

    // Only the phrases are translated. The program's name, the colons and the offending argument
    // appear once, outside the marks.
    void anErrorIsHungarianThenItsTranslation() {
        QCOMPARE(answerFor({"pirolda", "--nope"}).error,
                 QStringLiteral("pirolda: ismeretlen kapcsoló / <CommandLine: ismeretlen kapcsoló>: --nope\n"
                                "Lásd / <CommandLine: Lásd>: pirolda --help\n"));
        // Takes the first line alone, since the hint on the second line is already compared in
        // full above.
        QCOMPARE(answerFor({"pirolda", "-platform"}).error.section(u'\n', 0, 0),
                 QStringLiteral("pirolda: hiányzik az érték / <CommandLine: hiányzik az érték>: -platform"));
        QCOMPARE(answerFor({"pirolda", "game.txt"}).error.section(u'\n', 0, 0),
                 QStringLiteral(
                     "pirolda: fölösleges argumentum / <CommandLine: fölösleges argumentum>: game.txt"));
    }

    // In the player's own language, the help and the messages are that language's alone.
    void helpAndErrorsInOneLanguage() {
        const QString help = answerFor({"pirolda", "--help"}, &onlyMarked).output;
        // With the mark at the very start here and its closing sign at the very end below, no
        // untranslated text can stand before or after the block.
        QVERIFY2(help.startsWith(u"<CommandLine: Használat: pirolda [KAPCSOLÓ]..."), qPrintable(help));
        QVERIFY2(help.endsWith(u"használhatók.\n>"), qPrintable(help));
        QCOMPARE(help.count(u"Használat"), 1);
        // The punctuation between a name and its text is the language's too.
        QCOMPARE(
            answerFor({"pirolda", "--nope"}, &onlyMarked).error,
            QStringLiteral("<Terminal: pirolda: <Terminal: <CommandLine: ismeretlen kapcsoló>: --nope>>\n"
                           "<Terminal: <CommandLine: Lásd>: pirolda --help>\n"));
    }

    // The name is the last part of the path: "./build/pirolda-test" gives "pirolda-test", both in
    // front of the message and in the suggested command.
    void theProgramIsNamedAsItWasCalled() {
        const auto answer = answerFor({"./build/pirolda-test", "--nope"});
        QVERIFY2(answer.error.startsWith(QLatin1String("pirolda-test: ")), qPrintable(answer.error));
        QVERIFY2(answer.error.contains(QLatin1String("pirolda-test --help")), qPrintable(answer.error));
        // An argument list may be empty, without even a program path. That must count as having no
        // options, so the first entry can't be taken for granted.
        const auto nameless = answerFor({});
        QVERIFY(nameless.startGame);
    }
};

// No application object is created, as the answer is worked out before there is one. The moc
// include below has to follow the class, because a Q_OBJECT class defined in a source file needs
// its generated code there.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
