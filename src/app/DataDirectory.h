// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Result.h"

#include <QLatin1StringView>
#include <QLockFile>
#include <QString>
#include <QStringList>

namespace orendel {

class SingleInstance;

// Where Orendel keeps its day files, password and settings (the day store),
// and this copy's hold on it: only one copy of Orendel works on a data
// directory at a time.
class DataDirectory {
public:
    // Chosen in this order: the directory given with --data-dir; "User/"
    // beside the executable when it already exists (a portable install);
    // otherwise "Orendel/User/" in the user's data home. Always ends in '/'.
    static QString choose(const QStringList& arguments, const QString& executableDirectory,
                          const QString& dataHome);
    // The day store of this run, from the command line and the environment.
    static QString forThisRun(const QStringList& arguments);

    // The lock file in the directory; no reader of day files picks it up.
    static constexpr QLatin1StringView LockFileName{"Orendel.lock"};

    // `path` ends in '/'.
    explicit DataDirectory(const QString& path);

    const QString& path() const { return m_path; }

    // Creates the directory, private to its owner, when it is missing.
    Result<void> create() const;

    enum class Claim { Ours, HandedOver };
    // This copy's claim on the directory, made after create(). A copy of
    // this user already working on it is asked to come forward (HandedOver:
    // this copy ends quietly). One that cannot be reached, of another user
    // or computer, refuses this copy with a message that names it. Otherwise
    // the directory is locked and cleared of stale temporaries (Ours).
    // `instance` is named after the directory and lives as long as the copy.
    Result<Claim> claim(SingleInstance& instance);

    // Locks the directory for this copy until it ends. Fails, in words that
    // name the other copy, when one is working on the directory, also from
    // another computer sharing it. A lock left by a killed copy on this
    // computer is taken over. A directory that cannot hold a lock at all
    // (missing, read-only) is no failure: nothing can be written there either.
    Result<void> lock();
    bool isLocked() const { return m_lock.isLocked(); }

    // Removes what a save that was killed before its rename left behind:
    // temporaries of exactly the safe-save form standing in for one of
    // Orendel's own files. Only while this copy holds the lock, so that no
    // save of another copy is cut short.
    void removeStaleTemporaries() const;

private:
    QString inUseMessage() const;

    QString m_path;
    QLockFile m_lock;
};

} // namespace orendel
