// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace orendel {

// Whole-file reads and writes. A write replaces the file atomically: the bytes
// go to a temporary file "<name>.saving-XXXXXX" in the same directory, are
// synced, and only then renamed over the old file, after which the directory
// is synced too. A failed write (full disk, no permission) leaves the old file
// exactly as it was and says why in the system's words.
class SafeFile {
public:
    // Shared files get the usual mode (the old file's, or 0666 less the
    // umask); OwnerOnly files are always 0600, whatever the old file had.
    enum class Access { Shared, OwnerOnly };

    static Result<void> write(const QString& path, QByteArrayView bytes,
                              Access access = Access::Shared);

    // Reads a file of at most `sizeLimit` bytes; a larger one is refused
    // rather than loaded.
    static Result<QByteArray> read(const QString& path, qint64 sizeLimit = DefaultSizeLimit);

    // The name of the file that a temporary of ours stands in for
    // ("07ea0c06.dia" for "07ea0c06.dia.saving-Ab3xY9"); empty for any name
    // that is not exactly of that form.
    static QString targetOfTemporary(QStringView fileName);

    static constexpr qint64 DefaultSizeLimit = qint64{1} << 30;
};

} // namespace orendel
