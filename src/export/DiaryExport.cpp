// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiaryExport.h"

#include "ExportFolder.h"
#include "ExportWriter.h"
#include "ExportedDayReader.h"
#include "records/DayStore.h"

namespace orendel {

DiaryExport::DiaryExport(const DayStore& store, const ExportFolder& folder, ExportWriter& writer)
    : m_store(store), m_folder(folder), m_writer(writer) {}

// Prepares the folder before anything is read, so a refused folder gets nothing written. Then it
// reads, notes and writes each recorded day in turn and lets the writer finish with the summary.
// Any failure returns at once, with no summary of the days already written.
Result<ExportSummary> DiaryExport::run(QDate from, QDate to, const Progress& progress) {
    if (const Result<void> prepared = m_folder.prepare(); !prepared)
        return Result<ExportSummary>::failure(prepared.error());
    // The reader writes picture and sound files only when the chosen writer wants them as files
    // beside its pages.
    const ExportedDayReader reader(m_store, m_folder, m_writer.writesMediaFiles());
    const QList<QDate> days = m_store.recordedDays(from, to);
    ExportSummary summary;
    for (qsizetype i = 0; i < days.size(); ++i) {
        Result<ExportedDay> day = reader.read(days[i]);
        if (!day)
            return Result<ExportSummary>::failure(day.error());
        // A day's problems are noted even when nothing of it is written; a day counts as exported
        // only after its file was written.
        for (const QString& problem : day.value().problems)
            summary.notes.append({days[i], problem});
        if (day.value().hasContent() && m_writer.writes(day.value())) {
            if (const Result<void> written = m_writer.writeDay(day.value()); !written)
                return Result<ExportSummary>::failure(written.error());
            summary.exported.append(days[i]);
        }
        // Counts every recorded day, written or not, so done reaches total at the end.
        if (progress)
            progress(i + 1, days.size());
    }
    if (const Result<void> finished = m_writer.finish(summary); !finished)
        return Result<ExportSummary>::failure(finished.error());
    return Result<ExportSummary>::success(std::move(summary));
}

} // namespace orendel
