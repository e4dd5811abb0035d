// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportWriter.h"

namespace orendel {

// One Markdown file a day ("2026-12-13.md"): the page with its pictures as
// PNG files beside it, a link to the day's WAV file and the alarms.
class MarkdownExportWriter : public ExportWriter {
public:
    explicit MarkdownExportWriter(const ExportFolder& folder);

    bool writesMediaFiles() const override { return true; }
    Result<void> writeDay(ExportedDay& day) override;
    Result<void> finish(const ExportSummary&) override { return Result<void>::success(); }

private:
    const ExportFolder& m_folder;
};

} // namespace orendel
