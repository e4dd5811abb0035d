// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportWriter.h"

class QTextDocument;

namespace orendel {

// One UTF-8 text file a day ("2026-12-13.txt"): a heading, the page's text
// with each picture named by its PNG file, the day's WAV file and the alarms.
class TextExportWriter : public ExportWriter {
public:
    explicit TextExportWriter(const ExportFolder& folder);

    bool writesMediaFiles() const override { return true; }
    Result<void> writeDay(ExportedDay& day) override;
    Result<void> finish(const ExportSummary&) override { return Result<void>::success(); }

    // The page's plain text, "[picture: NAME]" standing for each picture.
    static QString pageText(const QTextDocument& page);

private:
    const ExportFolder& m_folder;
};

} // namespace orendel
