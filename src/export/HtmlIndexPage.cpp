// SPDX-License-Identifier: GPL-3.0-or-later
#include "HtmlIndexPage.h"

#include "HtmlExportWriter.h"

#include <QLocale>

namespace orendel {

namespace {

QLocale english() {
    return QLocale(QLocale::English);
}

QString dayLink(QDate date, const QString& text) {
    // Links by ISO date, for example 2026-12-13.html, the same stem the day pages are written
    // under.
    return QStringLiteral("<a href=\"%1.html\">%2</a>").arg(date.toString(Qt::ISODate), text);
}

} // namespace

QString HtmlIndexPage::of(const ExportSummary& summary) {
    QString html = HtmlExportWriter::pageStart(QStringLiteral("Diary"));
    html += QStringLiteral("<h1>Diary</h1>\n");
    if (summary.exported.isEmpty()) {
        html += QStringLiteral("<p>No day was exported.</p>\n");
    } else {
        // The first and last entries are the ends of the range because the exported days are in
        // date order.
        html += QStringLiteral("<p>%1 days, from %2 to %3.</p>\n")
                    .arg(summary.exported.size())
                    .arg(english().toString(summary.exported.first(), QLocale::LongFormat),
                         english().toString(summary.exported.last(), QLocale::LongFormat));
    }
    // A set allows quick lookups while each month's days are drawn.
    const QSet<QDate> exported(summary.exported.begin(), summary.exported.end());
    QDate shown;
    // The days of one month come together in date order, so each month is drawn once, at its first
    // exported day. shown starts null, and its year is 0, so the first month always gets a year
    // heading.
    for (QDate day : summary.exported) {
        const QDate first(day.year(), day.month(), 1);
        if (first == shown)
            continue;
        if (first.year() != shown.year())
            html += QStringLiteral("<h2>%1</h2>\n").arg(first.year());
        html += month(first, exported);
        shown = first;
    }
    return html + notes(summary) + QStringLiteral("</body>\n</html>\n");
}

QString HtmlIndexPage::month(QDate first, const QSet<QDate>& exported) {
    QString html = QStringLiteral("<table class=\"month\">\n<caption>%1</caption>\n<tr>")
                       .arg(english().toString(first, QStringLiteral("MMMM yyyy")));
    // Headers run Monday to Sunday, cut to two letters such as "Mo".
    for (int weekday = Qt::Monday; weekday <= Qt::Sunday; ++weekday)
        html += QStringLiteral("<th>%1</th>")
                    .arg(english().dayName(weekday, QLocale::ShortFormat).left(2));
    html += QStringLiteral("</tr>\n<tr>");
    // Blank cells up to the weekday of the first.
    html += QStringLiteral("<td></td>").repeated(first.dayOfWeek() - 1);
    // Walks every day of the month and links only the exported ones.
    for (QDate day = first; day.month() == first.month(); day = day.addDays(1)) {
        const QString number = QString::number(day.day());
        html += QStringLiteral("<td>%1</td>")
                    .arg(exported.contains(day) ? dayLink(day, number) : number);
        // Starts a new row after each Sunday unless the month ends there. For example, a month
        // starting on a Wednesday gets two blank cells, and its first row ends on the 5th.
        if (day.dayOfWeek() == Qt::Sunday && day.addDays(1).month() == first.month())
            html += QStringLiteral("</tr>\n<tr>");
    }
    return html + QStringLiteral("</tr>\n</table>\n");
}

QString HtmlIndexPage::notes(const ExportSummary& summary) {
    if (summary.notes.isEmpty())
        return {};
    // Notes of exported days link to their page; days left out entirely appear as plain dates.
    const QSet<QDate> exported(summary.exported.begin(), summary.exported.end());
    QString html = QStringLiteral("<h2>Left out or exported in part</h2>\n<ul>\n");
    for (const ExportSummary::Note& note : summary.notes) {
        const QString date = note.date.toString(Qt::ISODate);
        html += QStringLiteral("<li>%1: %2</li>\n")
                    .arg(exported.contains(note.date) ? dayLink(note.date, date) : date,
                         note.text.toHtmlEscaped());
    }
    return html + QStringLiteral("</ul>\n");
}

} // namespace orendel
