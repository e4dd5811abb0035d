// SPDX-License-Identifier: GPL-3.0-or-later
#include "HtmlExportWriter.h"

#include "ExportFolder.h"
#include "ExportedDay.h"
#include "HtmlIndexPage.h"
#include "HtmlPageBody.h"

namespace orendel {

namespace {

QString escaped(const QString& text) {
    // Escapes first so the inserted <br/> tags stay markup. Only CRLF pairs become breaks; a lone
    // newline stays as it is.
    return text.toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
}

QString soundSection(const ExportedDay& day) {
    // No file means no playable sound on this page, so the section is left out; the sound's
    // problems still appear in the problem section.
    if (day.soundFile.isEmpty())
        return {};
    const QString file = day.soundFile.toHtmlEscaped();
    // The same escaped name serves as the audio source and the link text, with the length, such as
    // 2:05, beside it.
    return QStringLiteral(
               "<h2>Sound diary</h2>\n<p><audio controls=\"controls\" src=\"%1\"></audio></p>\n"
               "<p><a href=\"%1\">%1</a> (%2)</p>\n")
        .arg(file, day.soundLength());
}

QString alarmSection(const ExportedDay& day) {
    if (day.alarms.isEmpty())
        return {};
    QString html = QStringLiteral("<h2>Alarms</h2>\n<ul>\n");
    for (const ExportedAlarm& alarm : day.alarms)
        html += QStringLiteral("<li>%1</li>\n").arg(escaped(alarm.describe()));
    return html + QStringLiteral("</ul>\n");
}

// Each problem becomes its own paragraph, coloured through the problem class defined in
// pageStart's style.
QString problemSection(const ExportedDay& day) {
    QString html;
    for (const QString& problem : day.problems)
        html += QStringLiteral("<p class=\"problem\">%1</p>\n").arg(escaped(problem));
    return html;
}

} // namespace

HtmlExportWriter::HtmlExportWriter(const ExportFolder& folder) : m_folder(folder) {}

QString HtmlExportWriter::pageStart(const QString& title) {
    // Styles are inline so each page stands alone. The .page rule keeps the editor's spaces and
    // line ends with pre-wrap, and the .month rule lays the index calendars side by side.
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
               "<title>%1</title>\n<style>\n"
               "body { font-family: sans-serif; max-width: 60em; margin: 2em auto; padding: 0 1em; "
               "}\n"
               ".page p, .page li { white-space: pre-wrap; margin: 0; }\n"
               ".problem { color: #a00000; }\n"
               "table.month { border-collapse: collapse; margin: 0 1.5em 1.5em 0; display: "
               "inline-table; }\n"
               "table.month td, table.month th { width: 2em; text-align: right; padding: 0.1em; }\n"
               "table.month a { font-weight: bold; }\n"
               "</style>\n</head>\n<body>\n")
        .arg(title.toHtmlEscaped());
}

Result<void> HtmlExportWriter::writeDay(ExportedDay& day) {
    QString html = pageStart(day.heading());
    // Links back to index.html, which finish writes after the last day.
    html += QStringLiteral("<p><a href=\"index.html\">All days</a></p>\n<h1>%1</h1>\n")
                .arg(day.heading().toHtmlEscaped());
    html += problemSection(day);
    if (day.page)
        html += QStringLiteral("<div class=\"page\">\n%1</div>\n").arg(HtmlPageBody::of(*day.page));
    html += soundSection(day) + alarmSection(day) + QStringLiteral("</body>\n</html>\n");
    // Named after the day, for example 2026-12-13.html, matching the links on the index.
    return m_folder.write(day.fileStem() + QStringLiteral(".html"), html.toUtf8());
}

Result<void> HtmlExportWriter::finish(const ExportSummary& summary) {
    return m_folder.write(QStringLiteral("index.html"), HtmlIndexPage::of(summary).toUtf8());
}

} // namespace orendel
