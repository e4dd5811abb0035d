// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfExportWriter.h"

#include "ExportFolder.h"
#include "ExportedDay.h"

namespace orendel {

RtfExportWriter::RtfExportWriter(const ExportFolder& folder) : m_folder(folder) {}

// Days whose page is null report nothing to write.
bool RtfExportWriter::writes(const ExportedDay& day) const {
    return day.page != nullptr;
}

Result<void> RtfExportWriter::writeDay(ExportedDay& day) {
    // The stored RTF bytes go out unchanged.
    return m_folder.write(day.fileStem() + QStringLiteral(".rtf"), day.pageRtf);
}

} // namespace orendel
