// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportWriter.h"

#include <QPainter>
#include <QPdfWriter>

class QTextDocument;

namespace orendel {

// One PDF document ("diary.pdf"): every day on a page of its own, in date
// order, under a heading, with its pictures, the length of its sound diary
// and its alarms. A day longer than a page goes on over the next pages.
class PdfExportWriter : public ExportWriter {
public:
    static constexpr QLatin1StringView FileName{"diary.pdf"};

    explicit PdfExportWriter(const ExportFolder& folder);

    bool writesMediaFiles() const override { return false; }
    Result<void> writeDay(ExportedDay& day) override;
    Result<void> finish(const ExportSummary& summary) override;

private:
    void addHeading(QTextDocument& document, const ExportedDay& day) const;
    void addDetails(QTextDocument& document, const ExportedDay& day) const;
    void paint(QTextDocument& document);

    QPdfWriter m_writer;
    QPainter m_painter;
    bool m_firstPage = true;
};

} // namespace orendel
