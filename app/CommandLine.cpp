// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"

#include <QFile>
#include <QFileInfo>

namespace app {

namespace {

// The options that QGuiApplication, QApplication and the X11 platform take
// out of argv, without their leading dash. Qt accepts each with one dash or two.
const QStringList qtOptionsWithValue =
    QStringLiteral("platform platformpluginpath platformtheme plugin qwindowgeometry qwindowicon "
                   "qwindowtitle session style stylesheet display geometry title icon name")
        .split(u' ');
const QStringList qtFlags = QStringLiteral("reverse widgetcount testability nograb dograb sync").split(u' ');
// Taken as -option=value.
const QStringList qtOptionsWithJoinedValue = QStringLiteral("style stylesheet qmljsdebugger").split(u' ');

const char* const Context = "CommandLine";

//: The whole help of the command line; keep the options and the %1 (the program's name) as they are.
const char* const Help =
    QT_TRANSLATE_NOOP("CommandLine", "Használat: %1 [KAPCSOLÓ]... [Qt-kapcsolók]\n"
                                     "Lássuk, mennyire vagy gyors! – egérreflex-játék.\n"
                                     "\n"
                                     "  -h, --help     ez a súgó\n"
                                     "  -v, --version  a program neve és változata\n"
                                     "\n"
                                     "A Qt szokásos kapcsolói (például -platform NÉV, -style NÉV, -reverse,\n"
                                     "-display KIJELZŐ) is használhatók.\n");
//: Before the name of an argument the program refuses.
const char* const UnexpectedArgument = QT_TRANSLATE_NOOP("CommandLine", "fölösleges argumentum");
//: Before the name of an option that wants a value and has none.
const char* const MissingValue = QT_TRANSLATE_NOOP("CommandLine", "hiányzik az érték");
//: Before the name of an option the program does not know.
const char* const UnknownOption = QT_TRANSLATE_NOOP("CommandLine", "ismeretlen kapcsoló");
//: In "see: pirolda --help", after an error.
const char* const See = QT_TRANSLATE_NOOP("CommandLine", "Lásd");

QString helpText(const QString& program, const Translate& translate) {
    QStringList texts = translate(Context, Help);
    for (QString& text : texts)
        text = text.arg(program);
    return texts.join(u'\n');
}

CommandLineAnswer usageError(const QString& program, const char* reason, const QString& argument,
                             const Translate& translate) {
    CommandLineAnswer answer;
    answer.startGame = false;
    answer.exitCode = UsageErrorExitCode;
    const QString why = translate(Context, reason).join(QLatin1String(" / "));
    const QString see = translate(Context, See).join(QLatin1String(" / "));
    answer.error = colonJoined(translate, program, colonJoined(translate, why, argument)) + u'\n' +
                   colonJoined(translate, see, program + QLatin1String(" --help")) + u'\n';
    return answer;
}

// Through the descriptor, not the C library's stream: on Windows a console
// reached after the start (ParentConsole) is given to the descriptors alone.
void print(int descriptor, const QString& text) {
    if (text.isEmpty())
        return;
    QFile file;
    if (file.open(descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered))
        file.write(text.toLocal8Bit());
}

CommandLineAnswer exitWith(const QString& output) {
    CommandLineAnswer answer;
    answer.startGame = false;
    answer.output = output;
    return answer;
}

} // namespace

CommandLineAnswer answerCommandLine(const QStringList& arguments, const QString& name, const QString& version,
                                    const Translate& translate) {
    QString program = arguments.isEmpty() ? QString() : QFileInfo(arguments.front()).fileName();
    if (program.isEmpty())
        program = name.toLower();

    // Left to right: the first argument that settles the matter wins.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"-h" || argument == u"--help")
            return exitWith(helpText(program, translate));
        if (argument == u"-v" || argument == u"--version")
            return exitWith(QStringLiteral("%1 %2\n").arg(name, version));

        if (!argument.startsWith(u'-') || argument.size() < 2)
            return usageError(program, UnexpectedArgument, argument, translate);
        const QString option = argument.mid(argument.startsWith(u"--") ? 2 : 1);
        if (qtFlags.contains(option))
            continue;
        if (qtOptionsWithValue.contains(option)) {
            if (++i == arguments.size())
                return usageError(program, MissingValue, argument, translate);
            continue;
        }
        const qsizetype equals = option.indexOf(u'=');
        if (equals > 0 && qtOptionsWithJoinedValue.contains(option.left(equals)))
            continue;
        return usageError(program, UnknownOption, argument, translate);
    }
    return {};
}

std::optional<int> handleCommandLine(int argc, const char* const* argv, const QString& name,
                                     const QString& version, const Translate& translate) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLineAnswer answer = answerCommandLine(arguments, name, version, translate);
    print(1, answer.output);
    print(2, answer.error);
    if (answer.startGame)
        return std::nullopt;
    return answer.exitCode;
}

} // namespace app
