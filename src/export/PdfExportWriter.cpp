// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfExportWriter.h"

#include "ExportFolder.h"
#include "ExportedDay.h"

#include <QAbstractTextDocumentLayout>
#include <QPageSize>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace orendel {

namespace {

// Pictures keep the size they have on screen.
constexpr int Resolution = 96;

// Bold at the given point size; every other character property stays unset.
QTextCharFormat headingFormat(qreal pointSize) {
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setFontPointSize(pointSize);
    return format;
}

} // namespace

// Only the target path is fixed here; nothing is written until the first writeDay begins the
// painter.
PdfExportWriter::PdfExportWriter(const ExportFolder& folder)
    : m_writer(folder.filePath(QString(FileName))) {
    // The same Resolution gives the pixel paint rectangle in paint, so the two must agree.
    m_writer.setResolution(Resolution);
    m_writer.setPageSize(QPageSize(QPageSize::A4));
    m_writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    m_writer.setTitle(QStringLiteral("Diary"));
    m_writer.setCreator(QStringLiteral("Orendel"));
}

Result<void> PdfExportWriter::writeDay(ExportedDay& day) {
    // The painter is begun lazily on the first day; if begin fails, the day fails and each later
    // day tries again.
    if (!m_painter.isActive() && !m_painter.begin(&m_writer))
        return Result<void>::failure(QStringLiteral("Cannot write %1.").arg(FileName));
    // The day's page is taken over, leaving day.page null; a day without a page still gets a
    // document holding its heading and details.
    std::unique_ptr<QTextDocument> document = std::move(day.page);
    if (!document)
        document = std::make_unique<QTextDocument>();
    addHeading(*document, day);
    addDetails(*document, day);
    // paint calls newPage before every page but the very first, so each day starts on a new PDF
    // page.
    paint(*document);
    return Result<void>::success();
}

Result<void> PdfExportWriter::finish(const ExportSummary& summary) {
    // With no day exported the painter is not ended and the call succeeds.
    if (summary.exported.isEmpty())
        return Result<void>::success();
    // The PDF is complete only once the painter ends.
    if (!m_painter.end())
        return Result<void>::failure(QStringLiteral("Cannot finish %1.").arg(FileName));
    return Result<void>::success();
}

void PdfExportWriter::addHeading(QTextDocument& document, const ExportedDay& day) const {
    // The page's first paragraph moves down a block, keeping its format; the
    // block left above it becomes a plain one for the heading.
    QTextCursor cursor(&document);
    // Inserting a block at the start leaves an empty first block carrying the first paragraph's
    // block format and list; the cursor goes back to it.
    cursor.insertBlock();
    cursor.movePosition(QTextCursor::Start);
    // If the first paragraph was a list item, the block above it is in the list too; taking it out
    // keeps a bullet or number off the heading.
    if (QTextList* list = cursor.currentList())
        list->remove(cursor.block());
    QTextBlockFormat heading;
    heading.setBottomMargin(12);
    // setBlockFormat replaces the copied format whole, dropping alignment and indent and leaving
    // only a 12-unit bottom margin.
    cursor.setBlockFormat(heading);
    cursor.insertText(day.heading(), headingFormat(18));
}

void PdfExportWriter::addDetails(QTextDocument& document, const ExportedDay& day) const {
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    QStringList lines = day.problems;
    if (day.hasSound)
        lines << QStringLiteral("Sound diary: %1").arg(day.soundLength());
    if (!day.alarms.isEmpty())
        lines << QStringLiteral("Alarms:");
    for (const ExportedAlarm& alarm : day.alarms)
        lines << QStringLiteral("    ") + alarm.describe();
    for (const QString& line : lines) {
        // Fresh block and character formats keep the page's last paragraph style out of the detail
        // lines.
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertText(line);
    }
}

void PdfExportWriter::paint(QTextDocument& document) {
    // The page's paint rectangle inside the 20 mm margins, in pixels at 96 dpi; laying the
    // document out at this size makes its page count match the PDF pages.
    const QRectF page = m_writer.pageLayout().paintRectPixels(Resolution);
    document.setPageSize(page.size());
    const int pages = document.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (!m_firstPage)
            m_writer.newPage();
        m_firstPage = false;
        // Document page i is the band from i*height to (i+1)*height; shifting up by its top draws
        // it at the origin, e.g. with 1000-pixel pages the second page is the band 1000..2000.
        const QRectF shown(0, i * page.height(), page.width(), page.height());
        m_painter.save();
        m_painter.translate(0, -shown.top());
        document.drawContents(&m_painter, shown);
        m_painter.restore();
    }
}

} // namespace orendel
