// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportCommand.h"

#include "CommandDiary.h"
#include "CommandLine.h"
#include "TerminalProgress.h"
#include "export/DiaryExport.h"
#include "export/ExportFolder.h"
#include "export/ExportWriter.h"

#include <QCommandLineParser>
#include <QDir>

namespace orendel {

namespace {

// Exit statuses: 1 when the export could not be done, 2 when the arguments cannot be used. Success
// returns 0 directly.
constexpr int Failed = 1;
constexpr int Unusable = 2;

// Option names without dashes, as QCommandLineParser keys them; on the command line they read
// --format, --out, --from, --to and --force.
const QString FormatName = QStringLiteral("format");
const QString OutName = QStringLiteral("out");
const QString FromName = QStringLiteral("from");
const QString ToName = QStringLiteral("to");
const QString ForceName = QStringLiteral("force");

void addOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Export the diary's pages, pictures, sounds and alarms into a folder."));
    // This only documents "export" in the help. The parser still counts it among the positional
    // arguments, which run checks.
    parser.addPositionalArgument(QStringLiteral("export"), QStringLiteral("The command."));
    parser.addOption({FormatName, QStringLiteral("html, markdown, text, rtf or pdf."),
                      QStringLiteral("FORMAT")});
    parser.addOption({OutName, QStringLiteral("The folder to write into."), QStringLiteral("DIR")});
    parser.addOption(
        {FromName, QStringLiteral("The first day to export."), QStringLiteral("YYYY-MM-DD")});
    parser.addOption(
        {ToName, QStringLiteral("The last day to export."), QStringLiteral("YYYY-MM-DD")});
    parser.addOption({ForceName, QStringLiteral("Replace the files of an earlier export.")});
    CommandDiary::addOptions(parser);
    parser.addHelpOption();
}

// The date of option `name`, or `fallback` when it is not given.
Result<QDate> dateOption(const QCommandLineParser& parser, const QString& name, QDate fallback) {
    if (!parser.isSet(name))
        return Result<QDate>::success(fallback);
    // Qt::ISODate takes the form 2024-03-07; anything else, such as 07.03.2024 or the impossible
    // 2024-02-30, gives an invalid date.
    const QDate date = QDate::fromString(parser.value(name), Qt::ISODate);
    if (!date.isValid())
        return Result<QDate>::failure(QStringLiteral("--%1 wants a date as YYYY-MM-DD, not \"%2\".")
                                          .arg(name, parser.value(name)));
    return Result<QDate>::success(date);
}

void printSummary(const ExportSummary& summary, const QString& folder) {
    const qsizetype days = summary.exported.size();
    // The summary goes to standard error, for example "Exported 1 day to ..." or "Exported 12 days
    // to ...", with the folder in the platform's separators.
    CommandLine::printError(QStringLiteral("Exported %1 %2 to %3.")
                                .arg(days)
                                .arg(days == 1 ? QStringLiteral("day") : QStringLiteral("days"),
                                     QDir::toNativeSeparators(folder)));
    if (summary.notes.isEmpty())
        return;
    CommandLine::printError(QStringLiteral("Left out or exported in part:"));
    for (const ExportSummary::Note& note : summary.notes)
        CommandLine::printError(
            QStringLiteral("  %1: %2").arg(note.date.toString(Qt::ISODate), note.text));
}

} // namespace

int ExportCommand::run(const QStringList& arguments) {
    QCommandLineParser parser;
    addOptions(parser);
    // The parser treats the first argument as the program name and does not parse it.
    if (!parser.parse(arguments))
        return CommandLine::usageError(parser.errorText(), Unusable);
    if (parser.isSet(QStringLiteral("help")))
        return CommandLine::printHelp(parser);
    const std::optional<ExportWriter::Format> format =
        ExportWriter::formatNamed(parser.value(FormatName));
    if (!format)
        return CommandLine::usageError(
            QStringLiteral("--format wants html, markdown, text, rtf or pdf."), Unusable);
    if (parser.value(OutName).isEmpty())
        return CommandLine::usageError(QStringLiteral("--out wants the folder to write into."),
                                       Unusable);
    // Missing bounds widen the range to every date from year 1 to year 9999, so without --from and
    // --to the whole diary is exported.
    const Result<QDate> from = dateOption(parser, FromName, QDate(1, 1, 1));
    const Result<QDate> to = dateOption(parser, ToName, QDate(9999, 12, 31));
    if (!from || !to)
        return CommandLine::usageError(from ? to.error() : from.error(), Unusable);
    // "export" itself is the first positional argument, so any second one is extra.
    if (parser.positionalArguments().size() > 1)
        return CommandLine::usageError(
            QStringLiteral("Unexpected argument \"%1\".").arg(parser.positionalArguments().at(1)),
            Unusable);

    const Result<DayStore> store = CommandDiary::open(parser);
    if (!store)
        return CommandLine::failure(store.error(), Failed);
    // With --force the files of an earlier export in the folder may be replaced.
    const ExportFolder folder(parser.value(OutName), parser.isSet(ForceName));
    const std::unique_ptr<ExportWriter> writer = ExportWriter::create(*format, folder);
    TerminalProgress progress(QStringLiteral("Exporting"), QStringLiteral("days"));
    const Result<ExportSummary> summary =
        DiaryExport(store.value(), folder, *writer)
            .run(from.value(), to.value(),
                 [&](qsizetype done, qsizetype total) { progress.update(done, total); });
    // Called before any message, so the progress line is ended first, also when the export failed.
    progress.finish();
    if (!summary)
        return CommandLine::failure(summary.error(), Failed);
    printSummary(summary.value(), parser.value(OutName));
    return 0;
}

} // namespace orendel
