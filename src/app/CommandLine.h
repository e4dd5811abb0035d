// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;

namespace orendel {

// Orendel's command line: the windows (with --data-dir), the commands
// "export" and "search", --help and --version.
class CommandLine {
public:
    // Before any application object exists: runs the command the arguments
    // name, or prints the help or the version, and gives the exit status.
    // Nothing when the windows are to start.
    static std::optional<int> runBeforeWindows(int& argc, char** argv);
    // Once QApplication has taken its own options (-platform and the like):
    // an exit status, after saying why, when the arguments left are not the
    // windows'.
    static std::optional<int> checkWindowArguments(const QStringList& arguments);

    // A line on standard error.
    static void printError(const QString& line);
    // Says what is wrong with the arguments and how to get help; `status`.
    static int usageError(const QString& message, int status);
    // Says why a command failed; `status`.
    static int failure(const QString& message, int status);
    // The parser's help on standard output; 0.
    static int printHelp(const QCommandLineParser& parser, const QString& more = {});

private:
    static int runCommand(int& argc, char** argv, const QString& command);
    static void addProgramOptions(QCommandLineParser& parser);
    static std::optional<int> answerProgramOptions(const QCommandLineParser& parser);
};

} // namespace orendel
