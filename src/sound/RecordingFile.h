// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QElapsedTimer>
#include <QString>

namespace orendel {

// "rec.tmp": the raw samples of the day's sound while it is recorded, owner
// only. Appended buffers reach the disk at least once a second, so a power
// cut loses at most the last second; a killed program loses nothing.
class RecordingFile {
public:
    static constexpr int SyncIntervalMs = 1000;

    explicit RecordingFile(QString path);
    ~RecordingFile();
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;

    const QString& path() const { return m_path; }

    // Makes the file hold exactly `samples`, in one atomic write.
    Result<void> replace(QByteArrayView samples);
    // Opens the file for appending, creating it when missing.
    Result<void> openForAppend();
    Result<void> append(QByteArrayView samples);
    // Syncs what was appended and closes the file.
    void close();

    Result<QByteArray> readAll() const;
    void remove();

private:
    QString m_path;
    int m_fd = -1;
    QElapsedTimer m_sinceSync;
};

} // namespace orendel
