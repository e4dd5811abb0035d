// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportSummary.h"
#include "core/Result.h"

#include <functional>

namespace orendel {

class DayStore;
class ExportFolder;
class ExportWriter;

// Exports the days of a diary, one at a time so that memory stays bounded,
// through a writer into an export folder. Days of another password and
// damaged files never stop it: they are noted in the summary. The diary is
// only read.
class DiaryExport {
public:
    // Called after each day with the days done and the days in all.
    using Progress = std::function<void(qsizetype done, qsizetype total)>;

    DiaryExport(const DayStore& store, const ExportFolder& folder, ExportWriter& writer);

    // Exports the days from `from` to `to` (both included) that hold
    // records. Fails when the folder cannot be prepared (it already holds an
    // export, and replacing was not asked for) or a file cannot be written.
    Result<ExportSummary> run(QDate from, QDate to, const Progress& progress = {});

private:
    const DayStore& m_store;
    const ExportFolder& m_folder;
    ExportWriter& m_writer;
};

} // namespace orendel
