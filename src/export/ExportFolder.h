// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Result.h"

#include <QByteArrayView>
#include <QString>

namespace orendel {

// The folder an export writes into. Every file an export writes is named
// after its day ("2026-12-13.html", "2026-12-13-1.png") or is one of the
// export's own files (the index, the PDF). Such files are never replaced
// unless replacing was asked for.
class ExportFolder {
public:
    ExportFolder(QString path, bool replace);

    // Creates the folder when it is missing. Without replacing, a folder
    // that already holds a file of an export is refused before anything is
    // written, with a message that names the file.
    Result<void> prepare() const;

    QString filePath(const QString& name) const;
    // Writes a new file (or replaces one, when replacing was asked for).
    Result<void> write(const QString& name, QByteArrayView bytes) const;

    // True for the names an export writes.
    static bool isExportName(const QString& name);

private:
    QString m_path;
    bool m_replace;
};

} // namespace orendel
