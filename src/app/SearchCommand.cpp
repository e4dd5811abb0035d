// SPDX-License-Identifier: GPL-3.0-or-later
#include "SearchCommand.h"

#include "CommandDiary.h"
#include "CommandLine.h"

#include <QCommandLineParser>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace orendel {

namespace {

// The exit status tells a search that found nothing apart from one that failed.
constexpr int Found = 0;
constexpr int NotFound = 1;
constexpr int Error = 2;

} // namespace

int SearchCommand::run(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Print the days whose diary page contains the words, one a line."));
    parser.addPositionalArgument(QStringLiteral("search"), QStringLiteral("The command."));
    parser.addPositionalArgument(QStringLiteral("words"), QStringLiteral("The words to find."),
                                 QStringLiteral("WORDS..."));
    CommandDiary::addOptions(parser);
    parser.addHelpOption();
    if (!parser.parse(arguments))
        return CommandLine::usageError(parser.errorText(), Error);
    // Help is printed and the command ends before any diary is opened.
    if (parser.isSet(QStringLiteral("help")))
        return CommandLine::printHelp(parser);
    // The first positional argument is the command name itself, so mid(1) drops it and the rest
    // are joined with single spaces: "search red apple" searches for "red apple".
    const QString words = parser.positionalArguments().mid(1).join(QLatin1Char(' '));
    if (words.isEmpty())
        return CommandLine::usageError(QStringLiteral("Give the words to search for."), Error);

    const Result<DayStore> store = CommandDiary::open(parser);
    if (!store)
        return CommandLine::failure(store.error(), Error);
    DiarySearch& search = store.value().search();
    // Nothing ever sets this flag, so the search always runs through every diary file.
    const std::atomic<bool> cancelled{false};
    QList<QDate> days = search.search(search.diaryFiles(), words, cancelled);
    // Sorting makes the output chronological, one ISO date (yyyy-MM-dd) per line.
    std::sort(days.begin(), days.end());
    for (QDate day : days)
        std::printf("%s\n", qPrintable(day.toString(Qt::ISODate)));
    // An empty result returns NotFound (1), apart from Error (2) for usage or store failures.
    return days.isEmpty() ? NotFound : Found;
}

} // namespace orendel
