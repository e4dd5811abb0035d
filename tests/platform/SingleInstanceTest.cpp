#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUuid>

#include <gtest/gtest.h>

namespace orendel {

namespace {

QString uniqueName() {
    return QStringLiteral("OrendelTest-") + QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

TEST(SingleInstance, SecondCopyIsRefusedAndRaisesTheFirst) {
    const QString name = uniqueName();
    SingleInstance first(name);
    ASSERT_TRUE(first.claim());
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);

    SingleInstance second(name);
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(second.notifyRunningCopy());
    EXPECT_TRUE(raised.wait(2000));
    EXPECT_EQ(raised.count(), 1);
}

TEST(SingleInstance, LockIsFreeAgainAfterTheFirstCopyEnds) {
    const QString name = uniqueName();
    {
        SingleInstance first(name);
        ASSERT_TRUE(first.claim());
    }
    SingleInstance next(name);
    EXPECT_TRUE(next.claim());
}

TEST(SingleInstance, StaleLockOfACrashedCopyDoesNotBlock) {
    const QString name = uniqueName();
    QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty())
        directory = QDir::tempPath();
    // A lock naming a process that no longer exists, as a crash leaves it.
    QFile lock(directory + QLatin1Char('/') + name + ".lock");
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("999999\norendel\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();

    SingleInstance next(name);
    EXPECT_TRUE(next.claim());
    SingleInstance later(name);
    EXPECT_FALSE(later.claim());
}

TEST(SingleInstance, NotifyWithoutARunningCopyFails) {
    SingleInstance lonely(uniqueName());
    EXPECT_FALSE(lonely.notifyRunningCopy());
}

} // namespace orendel
