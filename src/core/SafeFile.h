#pragma once

#include "Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orendel {

// Whole-file reads and writes. A write replaces the file atomically: the bytes
// go to a temporary file in the same directory, are flushed and synced, and
// only then renamed over the old file, so a failed write (full disk, no
// permission) leaves the old file exactly as it was.
class SafeFile {
public:
    enum class Access { Shared, OwnerOnly };

    static Result<void> write(const QString& path, QByteArrayView bytes,
                        Access access = Access::Shared);

    // Reads a file of at most `sizeLimit` bytes; a larger one is refused
    // rather than loaded.
    static Result<QByteArray> read(const QString& path, qint64 sizeLimit = DefaultSizeLimit);

    static constexpr qint64 DefaultSizeLimit = qint64{1} << 30;
};

} // namespace orendel
