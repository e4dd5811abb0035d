// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataDirectory.h"

#include "core/FileUtils.h"
#include "platform/SingleInstance.h"
#include "records/DayStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace orendel {

namespace {

const QString DataDirOption = QStringLiteral("--data-dir");

// cleanPath drops a trailing slash (except on the root "/"), so one is added back; a relative path
// is first made absolute against the current directory. Example: "data/../diary" run from /home/u
// gives "/home/u/diary/".
QString withSlash(const QString& path) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

// Index 0 is the program and is skipped. The first "--data-dir DIR" or "--data-dir=DIR" wins. A
// bare "--data-dir" as the last argument is passed over, and "--data-dir=" yields an empty value,
// which choose treats as not given.
QString optionValue(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == DataDirOption && i + 1 < arguments.size())
            return arguments[i + 1];
        if (argument.startsWith(DataDirOption + QLatin1Char('=')))
            return argument.mid(DataDirOption.size() + 1);
    }
    return {};
}

} // namespace

QString DataDirectory::choose(const QStringList& arguments, const QString& executableDirectory,
                              const QString& dataHome) {
    const QString given = optionValue(arguments);
    if (!given.isEmpty())
        return withSlash(given);
    const QString portable = withSlash(executableDirectory) + QStringLiteral("User/");
    // The portable folder counts only when it already exists; it is never created here.
    if (QFileInfo(portable).isDir())
        return portable;
    return withSlash(dataHome) + QStringLiteral("Orendel/User/");
}

QString DataDirectory::forThisRun(const QStringList& arguments) {
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // The XDG default, used when the variable is unset or empty.
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return choose(arguments, QCoreApplication::applicationDirPath(), dataHome);
}

DataDirectory::DataDirectory(const QString& path) : m_path(path), m_lock(path + LockFileName) {
    // A copy that was killed leaves a lock naming a dead process; QLockFile
    // takes it over. Never treat a live lock as stale.
    m_lock.setStaleLockTime(0);
}

Result<void> DataDirectory::create() const {
    return createDirectoryPath(m_path);
}

Result<DataDirectory::Claim> DataDirectory::claim(SingleInstance& instance) {
    // A running copy that holds the instance and answers the notification takes over. When the
    // notification cannot be delivered, this copy goes on to the lock, which refuses it while that
    // copy holds the directory.
    if (!instance.claim() && instance.notifyRunningCopy())
        return Result<Claim>::success(Claim::HandedOver);
    if (const Result<void> locked = lock(); !locked)
        return Result<Claim>::failure(locked.error());
    removeStaleTemporaries();
    return Result<Claim>::success(Claim::Ours);
}

Result<void> DataDirectory::lock() {
    // A zero timeout makes a held lock fail at once instead of waiting. The lock file is then made
    // readable and writable by its owner only.
    if (m_lock.tryLock(0)) {
        QFile::setPermissions(m_path + LockFileName,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return Result<void>::success();
    }
    // Only LockFailedError means another holder; any other error lets the run go on.
    if (m_lock.error() != QLockFile::LockFailedError)
        return Result<void>::success();
    return Result<void>::failure(inUseMessage());
}

QString DataDirectory::inUseMessage() const {
    QString message =
        QStringLiteral("Another copy of Orendel is working on the diary folder \"%1\".")
            .arg(m_path);
    qint64 pid = 0;
    QString host;
    QString application;
    if (m_lock.getLockInfo(&pid, &host, &application)) {
        message +=
            QStringLiteral(" It runs as process %1 on the computer \"%2\".").arg(pid).arg(host);
    }
    message += QStringLiteral(" Close that copy first, then start Orendel again.");
    // A lock from another computer cannot be checked for a live process from here, so only then is
    // the user told which file to delete.
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
        message += QStringLiteral("\nIf Orendel no longer runs there, delete the file \"%1\".")
                       .arg(m_path + LockFileName);
    }
    return message;
}

void DataDirectory::removeStaleTemporaries() const {
    if (!isLocked())
        return;
    DayStore::removeStaleTemporaries(m_path);
}

} // namespace orendel
