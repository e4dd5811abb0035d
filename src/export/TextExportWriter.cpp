// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextExportWriter.h"

#include "ExportFolder.h"
#include "ExportedDay.h"

#include <QTextBlock>
#include <QTextDocument>

namespace orendel {

TextExportWriter::TextExportWriter(const ExportFolder& folder) : m_folder(folder) {}

// Every block, the last one included, ends in "\n"; a document always has at least one block, so
// an empty page gives a single "\n".
QString TextExportWriter::pageText(const QTextDocument& page) {
    QString text;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat()) {
                const QString name = fragment.charFormat().toImageFormat().name();
                // An image fragment can cover several characters, one per picture, so the marker
                // repeats once per character, e.g. length 2 gives "[picture: a][picture: a]".
                text += QStringLiteral("[picture: %1]").arg(name).repeated(fragment.length());
            } else {
                // Line separators inside a paragraph become plain newlines.
                text += fragment.text().replace(QChar::LineSeparator, QLatin1Char('\n'));
            }
        }
        text += QLatin1Char('\n');
    }
    return text;
}

Result<void> TextExportWriter::writeDay(ExportedDay& day) {
    const QString heading = day.heading();
    // The heading is underlined with one "=" per UTF-16 unit, e.g. "Monday" gets "======".
    QString text = heading + QLatin1Char('\n') + QString(heading.size(), QLatin1Char('=')) +
                   QStringLiteral("\n\n");
    for (const QString& problem : day.problems)
        text += QStringLiteral("Note: %1\n\n").arg(problem);
    if (day.page)
        text += pageText(*day.page) + QLatin1Char('\n');
    if (!day.soundFile.isEmpty())
        text += QStringLiteral("Sound diary: %1 (%2)\n\n").arg(day.soundFile, day.soundLength());
    if (!day.alarms.isEmpty()) {
        text += QStringLiteral("Alarms:\n");
        for (const ExportedAlarm& alarm : day.alarms)
            text += QStringLiteral("  %1\n").arg(alarm.describe());
    }
    return m_folder.write(day.fileStem() + QStringLiteral(".txt"), text.toUtf8());
}

} // namespace orendel
