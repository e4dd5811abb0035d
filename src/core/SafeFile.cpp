// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace orendel {

namespace {

constexpr char MarkerText[] = ".saving-";
constexpr QLatin1StringView TemporaryMarker{MarkerText};
constexpr QLatin1StringView TagCharacters{
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"};
constexpr qsizetype TagLength = 6;
constexpr int NameAttempts = 100;

QString describe(const QString& path, const QString& what, const QString& reason) {
    return QStringLiteral("Could not %1 \"%2\": %3").arg(what, path, reason);
}

Result<void> failure(const QString& path, const char* what, int error) {
    return Result<void>::failure(describe(path, QLatin1String(what), qt_error_string(error)));
}

// The file's bytes, or why they could not be read. A read that gives less
// than asked for has reached the end of the file; one byte more than the
// size is asked for, so a file that grew since is noticed and read on.
Result<QByteArray> readWhole(int fd, qint64 sizeLimit) {
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return Result<QByteArray>::failure(qt_error_string(errno));
    QByteArray bytes(std::min<qint64>(status.st_size, sizeLimit) + 1, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        const ssize_t got =
            ::read(fd, bytes.data() + size, static_cast<size_t>(bytes.size() - size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Result<QByteArray>::failure(qt_error_string(errno));
        size += got;
        if (size > sizeLimit)
            return Result<QByteArray>::failure(QStringLiteral("the file is too large"));
        if (size < bytes.size())
            break;
        bytes.resize(std::min<qint64>(bytes.size() * 2, sizeLimit + 1));
    }
    bytes.truncate(size);
    return Result<QByteArray>::success(std::move(bytes));
}

// The mode a new file is created with, and the mode it must end with (none:
// whatever creation gave it, 0666 less the umask).
struct Modes {
    mode_t create;
    std::optional<mode_t> final;
};

Modes modesFor(const QByteArray& target, SafeFile::Access access) {
    constexpr mode_t OwnerOnly = S_IRUSR | S_IWUSR;
    if (access == SafeFile::Access::OwnerOnly)
        return {OwnerOnly, OwnerOnly};
    struct stat old {};
    if (::stat(target.constData(), &old) == 0)
        return {OwnerOnly, old.st_mode & 07777};
    return {OwnerOnly | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH, std::nullopt};
}

// A link is followed, so that the file it points to is replaced and the link
// stays; a dangling link is replaced itself.
QByteArray targetOf(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.isSymLink() ? info.canonicalFilePath() : QString();
    return QFile::encodeName(canonical.isEmpty() ? path : canonical);
}

QByteArray randomTag() {
    QByteArray tag(TagLength, '\0');
    for (char& character : tag)
        character =
            TagCharacters
                .at(QRandomGenerator::global()->bounded(static_cast<int>(TagCharacters.size())))
                .toLatin1();
    return tag;
}

// Opens a new temporary beside `target`; -1 with errno set when none can be made.
int createTemporary(const QByteArray& target, mode_t mode, QByteArray& name) {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        name = target + MarkerText + randomTag();
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(int fd, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(fd, bytes.data(), static_cast<size_t>(bytes.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

// Writes, sets the mode, syncs and closes; 0 or the errno of the first
// failure. A late write error that only close() reports counts too.
int fill(int fd, QByteArrayView bytes, std::optional<mode_t> mode) {
    int error = 0;
    if (!writeAll(fd, bytes) || (mode && ::fchmod(fd, *mode) != 0) || ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// Makes a rename in the directory of `target` survive a power cut; 0 or the
// errno. File systems that cannot sync a directory (EINVAL) need not.
int syncDirectoryOf(const QByteArray& target) {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray directory = slash < 0 ? QByteArray(".") : target.first(qMax(slash, 1));
    const int fd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

Result<void> SafeFile::write(const QString& path, QByteArrayView bytes, Access access) {
    const QByteArray target = targetOf(path);
    const Modes modes = modesFor(target, access);
    QByteArray temporary;
    const int fd = createTemporary(target, modes.create, temporary);
    if (fd < 0)
        return failure(path, "create", errno);
    if (const int error = fill(fd, bytes, modes.final); error != 0) {
        ::unlink(temporary.constData());
        return failure(path, "write", error);
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return failure(path, "save", error);
    }
    if (const int error = syncDirectoryOf(target); error != 0)
        return failure(path, "save", error);
    return Result<void>::success();
}

// Straight system calls: open, the size, one read for the whole file and
// close. A search reads thousands of pages, and QFile spends as many calls
// again on each.
Result<QByteArray> SafeFile::read(const QString& path, qint64 sizeLimit) {
    const auto failed = [&path](const char* what, const QString& reason) {
        return Result<QByteArray>::failure(describe(path, QLatin1String(what), reason));
    };
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failed("open", qt_error_string(errno));
    const Result<QByteArray> bytes = readWhole(fd, sizeLimit);
    ::close(fd);
    return bytes ? bytes : failed("read", bytes.error());
}

QString SafeFile::targetOfTemporary(QStringView fileName) {
    const qsizetype tagStart = fileName.size() - TagLength;
    const qsizetype markerStart = tagStart - TemporaryMarker.size();
    if (markerStart <= 0 || fileName.sliced(markerStart, TemporaryMarker.size()) != TemporaryMarker)
        return {};
    const QStringView tag = fileName.sliced(tagStart);
    const bool isTag = std::all_of(tag.begin(), tag.end(), [](QChar character) {
        return character.unicode() < 128 && TagCharacters.contains(character);
    });
    return isTag ? fileName.first(markerStart).toString() : QString();
}

} // namespace orendel
