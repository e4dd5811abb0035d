// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "ExportCommand.h"
#include "SearchCommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace orendel {

namespace {

// The exit status for a command line that cannot be used: parse errors and unknown commands.
constexpr int Unusable = 2;

const QString ExportName = QStringLiteral("export");
const QString SearchName = QStringLiteral("search");

// Printed after Qt's generated help text, which knows nothing of the two commands.
const QString Commands =
    QStringLiteral("\nCommands:\n"
                   "  export      Export the diary to HTML, Markdown, text, RTF or PDF.\n"
                   "  search      Print the days whose page contains words.\n"
                   "\nRun 'orendel COMMAND --help' for the options of a command.\n");

// The options QGuiApplication and QApplication take for themselves.
bool areQtOptions(const QStringList& names) {
    static const QStringList QtOptions{
        QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"),    QStringLiteral("reverse"),
        QStringLiteral("session"),         QStringLiteral("style"),
        QStringLiteral("stylesheet"),      QStringLiteral("widgetcount"),
        QStringLiteral("display"),         QStringLiteral("geometry"),
        QStringLiteral("qmljsdebugger"),   QStringLiteral("nograb"),
        QStringLiteral("dograb"),          QStringLiteral("sync")};
    // True only when every unknown name is one of Qt's own, so that QApplication can take them
    // later.
    return std::all_of(names.begin(), names.end(),
                       [](const QString& name) { return QtOptions.contains(name); });
}

void identify() {
    QCoreApplication::setApplicationName(QStringLiteral("orendel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORENDEL_VERSION));
}

} // namespace

// Returns the status to exit with, or nullopt to go on and open the windows. A command is
// recognised only as the first argument and is run before any application object exists.
std::optional<int> CommandLine::runBeforeWindows(int& argc, char** argv) {
    const QString first = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (first == ExportName || first == SearchName)
        return runCommand(argc, argv, first);
    // This object dies when the function returns, so the windows' own application object can be
    // created afterwards.
    QCoreApplication core(argc, argv);
    identify();
    QCommandLineParser parser;
    addProgramOptions(parser);
    // parse() rather than process(), so an error returns here instead of ending the program.
    if (!parser.parse(QCoreApplication::arguments())) {
        // Qt's own options are taken by QApplication, which needs a display.
        if (areQtOptions(parser.unknownOptionNames()))
            return std::nullopt;
        return usageError(parser.errorText(), Unusable);
    }
    return answerProgramOptions(parser);
}

// Unlike runBeforeWindows, any unknown option is an error here, Qt's own included, so the list
// given must be one from which Qt's options are already gone.
std::optional<int> CommandLine::checkWindowArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    addProgramOptions(parser);
    if (!parser.parse(arguments))
        return usageError(parser.errorText(), Unusable);
    return answerProgramOptions(parser);
}

int CommandLine::runCommand(int& argc, char** argv, const QString& command) {
    // Commands open no window, whatever the desktop.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    identify();
    const QStringList arguments = QCoreApplication::arguments();
    // The whole argument list, command name included, is handed to the command, which parses its
    // own options.
    return command == ExportName ? ExportCommand::run(arguments) : SearchCommand::run(arguments);
}

void CommandLine::addProgramOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Orendel, a password-protected calendar diary."));
    // "-platform" is one of Qt's options, not "-p -l -a ...".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption({QStringLiteral("data-dir"),
                      QStringLiteral("Keep the diary in <DIR> instead of the usual place."),
                      QStringLiteral("DIR")});
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("export or search (see below)."),
                                 QStringLiteral("[command]"));
    parser.addHelpOption();
    parser.addVersionOption();
}

// Help wins over version, and both over a stray command; nullopt means nothing here ends the
// program.
std::optional<int> CommandLine::answerProgramOptions(const QCommandLineParser& parser) {
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        return printHelp(parser, Commands);
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("orendel %s\n", ORENDEL_VERSION);
        return 0;
    }
    // For example, "orendel --data-dir x export" reaches this point, because export is not the
    // first argument, and fails with Unknown command "export" and status 2.
    if (!parser.positionalArguments().isEmpty())
        return usageError(
            QStringLiteral("Unknown command \"%1\".").arg(parser.positionalArguments().first()),
            Unusable);
    return std::nullopt;
}

void CommandLine::printError(const QString& line) {
    std::fprintf(stderr, "%s\n", qPrintable(line));
}

int CommandLine::usageError(const QString& message, int status) {
    // Unlike failure(), a usage error adds a line pointing to --help.
    printError(QStringLiteral("orendel: %1\nRun 'orendel --help' for how to use it.").arg(message));
    return status;
}

int CommandLine::failure(const QString& message, int status) {
    printError(QStringLiteral("orendel: %1").arg(message));
    return status;
}

int CommandLine::printHelp(const QCommandLineParser& parser, const QString& more) {
    std::printf("%s%s", qPrintable(parser.helpText()), qPrintable(more));
    return 0;
}

} // namespace orendel
