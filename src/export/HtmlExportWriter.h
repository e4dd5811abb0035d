// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportWriter.h"

namespace orendel {

// One HTML page a day ("2026-12-13.html") with its pictures as PNG files, its
// sound as a WAV file played by an <audio> element and its alarms, and an
// index page ("index.html") with a calendar of every month linking the days.
// The pages need no network and run no scripts.
class HtmlExportWriter : public ExportWriter {
public:
    explicit HtmlExportWriter(const ExportFolder& folder);

    bool writesMediaFiles() const override { return true; }
    Result<void> writeDay(ExportedDay& day) override;
    Result<void> finish(const ExportSummary& summary) override;

    // The start of every page up to its <body>, with its title.
    static QString pageStart(const QString& title);

private:
    const ExportFolder& m_folder;
};

} // namespace orendel
