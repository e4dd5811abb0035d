// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingFile.h"

#include "WavImage.h"
#include "core/SafeFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace orendel {

namespace {

QString systemError(const QString& what, const QString& path) {
    // Reads errno, so it must be called right after the failing call.
    return QStringLiteral("%1 \"%2\": %3")
        .arg(what, path, QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

RecordingFile::RecordingFile(QString path) : m_path(std::move(path)) {}

RecordingFile::~RecordingFile() {
    close();
}

Result<void> RecordingFile::replace(QByteArrayView samples) {
    // Closing first means later appends go through a new openForAppend().
    close();
    return SafeFile::write(m_path, samples, SafeFile::Access::OwnerOnly);
}

Result<void> RecordingFile::openForAppend() {
    // Already open: nothing changes, and the sync timer keeps running.
    if (m_fd >= 0)
        return Result<void>::success();
    // O_APPEND puts every write at the end; new files get owner-only mode 0600; O_CLOEXEC keeps
    // the descriptor out of started programs.
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC,
                  0600);
    if (m_fd < 0)
        return Result<void>::failure(systemError(QStringLiteral("Could not open"), m_path));
    m_sinceSync.start();
    return Result<void>::success();
}

Result<void> RecordingFile::append(QByteArrayView samples) {
    const char* data = samples.data();
    qsizetype left = samples.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, static_cast<size_t>(left));
        // A write interrupted by a signal is retried; a short write continues with the rest.
        if (written < 0 && errno == EINTR)
            continue;
        // Zero written counts as failure, so the loop cannot spin without progress.
        if (written <= 0)
            return Result<void>::failure(systemError(QStringLiteral("Could not write"), m_path));
        data += written;
        left -= written;
    }
    // Syncs at most once per SyncIntervalMs, checked after each append.
    if (m_sinceSync.elapsed() >= SyncIntervalMs) {
        ::fdatasync(m_fd);
        m_sinceSync.restart();
    }
    return Result<void>::success();
}

void RecordingFile::close() {
    if (m_fd < 0)
        return;
    ::fdatasync(m_fd);
    ::close(m_fd);
    m_fd = -1;
}

Result<QByteArray> RecordingFile::readAll() const {
    return SafeFile::read(m_path, WavImage::MaxSampleBytes);
}

void RecordingFile::remove() {
    close();
    QFile::remove(m_path);
}

} // namespace orendel
