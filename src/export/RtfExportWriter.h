// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportWriter.h"

namespace orendel {

// Each day's page as it is stored, unwrapped ("2026-12-13.rtf"), for any word
// processor to open. Days without a page have nothing to write.
class RtfExportWriter : public ExportWriter {
public:
    explicit RtfExportWriter(const ExportFolder& folder);

    bool writesMediaFiles() const override { return false; }
    bool writes(const ExportedDay& day) const override;
    Result<void> writeDay(ExportedDay& day) override;
    Result<void> finish(const ExportSummary&) override { return Result<void>::success(); }

private:
    const ExportFolder& m_folder;
};

} // namespace orendel
