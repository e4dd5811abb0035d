// SPDX-License-Identifier: GPL-3.0-or-later
#include "MarkdownExportWriter.h"

#include "ExportFolder.h"
#include "ExportedDay.h"
#include "MarkdownText.h"

namespace orendel {

namespace {

// One line of Markdown showing `text` as written.
QString literal(QString text) {
    // Each CRLF pair becomes " / ", so a two-line problem or alarm text stays in one quote or list
    // item; the rest is escaped with line-start marks counted, as lineStart defaults to true.
    return MarkdownText::escaped(text.replace(QStringLiteral("\r\n"), QStringLiteral(" / ")));
}

} // namespace

MarkdownExportWriter::MarkdownExportWriter(const ExportFolder& folder) : m_folder(folder) {}

Result<void> MarkdownExportWriter::writeDay(ExportedDay& day) {
    QString markdown = QStringLiteral("# %1\n\n").arg(day.heading());
    for (const QString& problem : day.problems)
        markdown += QStringLiteral("> %1\n\n").arg(literal(problem));
    if (day.page) {
        // prepare escapes the page's text and moves spaces out of emphasis in place, so it must
        // run before toMarkdown, and the day's page itself is changed.
        MarkdownText::prepare(*day.page);
        markdown += day.page->toMarkdown() + QLatin1Char('\n');
    }
    if (!day.soundFile.isEmpty()) {
        // The sound file name is both link text and target, e.g. "[x.wav](x.wav)" followed by the
        // length in brackets.
        markdown += QStringLiteral("## Sound diary\n\n[%1](%1) (%2)\n\n")
                        .arg(day.soundFile, day.soundLength());
    }
    if (!day.alarms.isEmpty()) {
        markdown += QStringLiteral("## Alarms\n\n");
        for (const ExportedAlarm& alarm : day.alarms)
            markdown += QStringLiteral("- %1\n").arg(literal(alarm.describe()));
    }
    return m_folder.write(day.fileStem() + QStringLiteral(".md"), markdown.toUtf8());
}

} // namespace orendel
