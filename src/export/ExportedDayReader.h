// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportedDay.h"
#include "core/Result.h"

namespace orendel {

class DayStore;
class ExportFolder;
struct Day;

// Reads one day of a diary for an export: the page as the editor shows it,
// the alarms and the sound. Parts of another password or that cannot be read
// are left out and named in the day's problems; a damaged part gives what
// could be read. With media files, the pictures are written as PNG files and
// the sound as a WAV file beside the day's page. Nothing of the diary is
// ever written.
class ExportedDayReader {
public:
    ExportedDayReader(const DayStore& store, const ExportFolder& folder, bool mediaFiles);

    // Fails only when a file of the export cannot be written.
    Result<ExportedDay> read(QDate date) const;

private:
    void readPage(const Day& day, ExportedDay& exported) const;
    Result<void> writePictures(ExportedDay& exported) const;
    Result<void> readSound(Day& day, ExportedDay& exported) const;
    void readAlarms(const Day& day, ExportedDay& exported) const;

    const DayStore& m_store;
    const ExportFolder& m_folder;
    bool m_mediaFiles;
};

} // namespace orendel
