// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportSummary.h"
#include "core/Result.h"

#include <memory>
#include <optional>

namespace orendel {

class ExportFolder;
struct ExportedDay;

// Writes exported days in one format into an export folder.
class ExportWriter {
public:
    enum class Format { Html, Markdown, Text, Rtf, Pdf };

    // The format named "html", "markdown", "text", "rtf" or "pdf".
    static std::optional<Format> formatNamed(QStringView name);
    static std::unique_ptr<ExportWriter> create(Format format, const ExportFolder& folder);

    virtual ~ExportWriter() = default;

    // Whether the days' pictures and sounds are written as files beside the
    // pages (the page then names its pictures' files).
    virtual bool writesMediaFiles() const = 0;
    // Whether the format has anything to write for the day.
    virtual bool writes(const ExportedDay&) const { return true; }
    // Called once for each day it writes, in date order; the day is the
    // writer's to change.
    virtual Result<void> writeDay(ExportedDay& day) = 0;
    // Called once after the last day.
    virtual Result<void> finish(const ExportSummary& summary) = 0;
};

} // namespace orendel
