// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataDirectory.h"

#include "TempDir.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace orendel {

namespace {

// Store paths end with a slash, the form DataDirectory is given.
QString storeOf(const TempDir& dir) {
    return dir.path() + QLatin1Char('/');
}

// A lock file as a copy of Orendel leaves it: process, program, computer.
void writeLock(const TempDir& dir, qint64 pid, const QString& host) {
    // Three lines, each ended by a newline: process id, program name and host name.
    dir.write(QStringLiteral("Orendel.lock"),
              QByteArray::number(pid) + "\norendel\n" + host.toUtf8() + "\n");
}

} // namespace

TEST(DataDirectory, ChoosesGivenThenPortableThenDataHome) {
    TempDir dir;
    const QString exe = dir.filePath(QStringLiteral("bin"));
    const QString home = dir.filePath(QStringLiteral("share"));
    QDir().mkpath(exe);
    const QStringList plain = {QStringLiteral("orendel")};

    // With no argument and no User folder beside the program, the data home's Orendel/User/ is
    // chosen.
    EXPECT_EQ(DataDirectory::choose(plain, exe, home), home + QStringLiteral("/Orendel/User/"));

    QDir().mkpath(exe + QStringLiteral("/User"));
    // Creating User beside the program switches to that portable folder.
    EXPECT_EQ(DataDirectory::choose(plain, exe, home), exe + QStringLiteral("/User/"));

    const QString mine = dir.filePath(QStringLiteral("diary"));
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("orendel"), QStringLiteral("--data-dir"), mine},
          QStringList{QStringLiteral("orendel"), QStringLiteral("--data-dir=") + mine + "/"}}) {
        // Both the separate form and the = form of --data-dir win over the others, and a trailing
        // slash is not doubled.
        EXPECT_EQ(DataDirectory::choose(arguments, exe, home), mine + QLatin1Char('/'))
            << arguments.join(' ').toStdString();
    }
}

TEST(DataDirectory, DataDirWithoutValueIsIgnored) {
    TempDir dir;
    const QStringList arguments = {QStringLiteral("orendel"), QStringLiteral("--data-dir")};
    // A trailing --data-dir with nothing after it falls back to the data home, here the same
    // temporary folder.
    EXPECT_EQ(DataDirectory::choose(arguments, dir.path(), dir.path()),
              dir.path() + QStringLiteral("/Orendel/User/"));
}

TEST(DataDirectory, OneCopyAtATimeHoldsTheDirectory) {
    TempDir dir;
    {
        DataDirectory first(storeOf(dir));
        ASSERT_TRUE(first.lock());
        EXPECT_TRUE(first.isLocked());
        // The lock file is readable and writable by its owner alone.
        EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("Orendel.lock"))).permissions(),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                      QFileDevice::WriteUser);

        DataDirectory second(storeOf(dir));
        // A second holder in the same process is refused, and its message names the store, this
        // process id and what to do.
        const Result<void> refused = second.lock();
        ASSERT_FALSE(refused);
        EXPECT_FALSE(second.isLocked());
        const QString pid = QString::number(QCoreApplication::applicationPid());
        for (const QString& part : {storeOf(dir), pid, QStringLiteral("Close that copy first")})
            EXPECT_TRUE(refused.error().contains(part)) << refused.error().toStdString();
        // On this computer the holder is alive: deleting its lock is no advice.
        EXPECT_FALSE(refused.error().contains(QStringLiteral("delete")))
            << refused.error().toStdString();
    }
    DataDirectory next(storeOf(dir));
    // Once first goes out of scope, the lock is free again.
    EXPECT_TRUE(next.lock());
}

TEST(DataDirectory, LockOfADeadCopyIsTakenOverOneFromAnotherComputerIsNot) {
    TempDir dir;
    // A lock naming this host and a process id the test expects not to be running is taken over.
    writeLock(dir, 999999, QSysInfo::machineHostName());
    {
        DataDirectory afterAKill(storeOf(dir));
        EXPECT_TRUE(afterAKill.lock());
    }
    writeLock(dir, 4242, QStringLiteral("laptop-in-the-kitchen"));
    DataDirectory shared(storeOf(dir));
    // A lock naming another host is refused, and the message names its process id, host and lock
    // file.
    const Result<void> refused = shared.lock();
    ASSERT_FALSE(refused);
    for (const QString& part : {QStringLiteral("4242"), QStringLiteral("laptop-in-the-kitchen"),
                                dir.filePath(QStringLiteral("Orendel.lock"))})
        EXPECT_TRUE(refused.error().contains(part)) << refused.error().toStdString();
}

TEST(DataDirectory, DirectoryThatCannotHoldALockIsNoReasonToStop) {
    TempDir dir;
    DataDirectory missing(dir.filePath(QStringLiteral("missing/User/")));
    // Locking where the folder does not exist still reports success, but nothing is held.
    EXPECT_TRUE(missing.lock());
    EXPECT_FALSE(missing.isLocked());
}

TEST(DataDirectory, OnlyOwnStaleTemporariesAreRemoved) {
    // Each name here is one of the store's own file kinds, followed by .saving- and six letters or
    // digits.
    const QStringList removed = {
        QStringLiteral("07ea0c06.dia.saving-Ab3xY9"), QStringLiteral("07ea0c06.alm.saving-000000"),
        QStringLiteral("07ea0c06.rec.saving-zzzzzz"), QStringLiteral("user.sav.saving-Q1w2E3"),
        QStringLiteral("Orendel.cfg.saving-AAAAAA"),
    };
    const QStringList kept = {
        QStringLiteral("07ea0c06.dia"),
        QStringLiteral("07ea0c06.dia.broken"),        // a name of another kind
        QStringLiteral("07ea0c06.dia.saving-Ab3x"),   // not exactly our form
        QStringLiteral("07ea0c06.txt.saving-Ab3xY9"), // not one of our files
        QStringLiteral("07ea0c32.dia.saving-Ab3xY9"), // no such day
        QStringLiteral("notes.saving-Ab3xY9"),
        QStringLiteral("rec.tmp"),
    };
    const auto fill = [&](const TempDir& dir) {
        for (const QString& name : removed + kept)
            dir.write(name, "x");
        // A folder of that name is not ours to remove.
        QDir(dir.path()).mkpath(QStringLiteral("07ea0c07.dia.saving-Ab3xY9"));
    };
    const auto present = [](const TempDir& dir, const QString& name) {
        return QFileInfo::exists(dir.filePath(name));
    };

    TempDir dir;
    fill(dir);
    DataDirectory store(storeOf(dir));
    // Without the lock another copy's save may be under way: nothing goes.
    store.removeStaleTemporaries();
    for (const QString& name : removed)
        EXPECT_TRUE(present(dir, name)) << name.toStdString();

    ASSERT_TRUE(store.lock());
    // Only once this copy holds the lock are the matching temporaries deleted, while the
    // near-misses and the folder stay.
    store.removeStaleTemporaries();
    for (const QString& name : removed)
        EXPECT_FALSE(present(dir, name)) << name.toStdString();
    for (const QString& name : kept + QStringList{QStringLiteral("07ea0c07.dia.saving-Ab3xY9")})
        EXPECT_TRUE(present(dir, name)) << name.toStdString();
}

} // namespace orendel
