// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SingleInstance.h"

#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QUuid>

#include <gtest/gtest.h>

#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace orendel {

namespace {

// Each test draws a fresh random name, so lock and socket files left by other tests or earlier
// runs can never match it.
QString uniqueName() {
    return QStringLiteral("OrendelTest-") + QUuid::createUuid().toString(QUuid::Id128);
}

// Sets (or, with no value, removes) an environment variable for the life of
// the object.
class EnvironmentVariable {
public:
    // The old value and whether the variable was set at all are read before anything changes, so
    // the destructor can bring back exactly that state.
    EnvironmentVariable(const char* name, std::optional<QString> value)
        : m_name(name), m_saved(qEnvironmentVariable(name)),
          m_wasSet(qEnvironmentVariableIsSet(name)) {
        if (value)
            qputenv(name, value->toLocal8Bit());
        else
            qunsetenv(name);
    }
    // A variable that was set, even to an empty value, is set again to its saved text; one that
    // was not set is removed again rather than left empty.
    ~EnvironmentVariable() {
        if (m_wasSet)
            qputenv(m_name, m_saved.toLocal8Bit());
        else
            qunsetenv(m_name);
    }
    // Copying is refused because two objects would each restore the same variable, and the later
    // one would undo the earlier.
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* m_name;
    QString m_saved;
    bool m_wasSet;
};

// lstat reports a symlink as a link rather than as its target; 0 for a path that cannot be
// examined lets the tests check that a file has gone.
mode_t statusOf(const QString& path) {
    struct stat status {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode;
}

// A socket file that nobody listens on any more, as a killed copy leaves it.
void leaveDeadSocket(const QString& path) {
    // bind creates the socket file on disk; the descriptor is closed without listen or unlink, so
    // the file stays but no one accepts connections on it.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    // Value-initialisation zeroes sun_path, so the copied name is NUL-terminated whenever it is
    // shorter than the field.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::copy(encoded.begin(), encoded.end(), address.sun_path);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

// Every test gets runtime and temporary directories of its own.
class SingleInstanceTest : public testing::Test {
protected:
    // Members are built in declaration order, so both directories exist before the variables below
    // point at them; they are destroyed in reverse, so the variables are restored before the
    // directories are removed.
    TempDir m_runtime;
    TempDir m_temp;
    EnvironmentVariable m_runtimeVariable{"XDG_RUNTIME_DIR", m_runtime.path()};
    EnvironmentVariable m_tempVariable{"TMPDIR", m_temp.path()};
};

} // namespace

TEST_F(SingleInstanceTest, SecondCopyIsRefusedAndRaisesTheFirst) {
    const QString name = uniqueName();
    SingleInstance first(name);
    ASSERT_TRUE(first.claim());
    // The spy is attached only after the claim succeeds; the signal is expected from the second
    // copy's notification alone.
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);

    SingleInstance second(name);
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(second.notifyRunningCopy());
    // wait runs the event loop for up to 2000 ms; both copies live in this one process, so the
    // first can only accept the connection while the test waits here.
    EXPECT_TRUE(raised.wait(2000));
    EXPECT_EQ(raised.count(), 1);
}

TEST_F(SingleInstanceTest, LockAndSocketAreGoneAfterTheFirstCopyEnds) {
    const QString name = uniqueName();
    // The socket file sits in the runtime directory under the bare instance name, with no
    // extension.
    const QString socket = m_runtime.filePath(name);
    {
        SingleInstance first(name);
        ASSERT_TRUE(first.claim());
        EXPECT_TRUE(S_ISSOCK(statusOf(socket)));
    }
    // Leaving the block destroys the first copy, and the socket file is expected to be gone with
    // it before a new copy claims the name.
    EXPECT_EQ(statusOf(socket), 0u);
    SingleInstance next(name);
    EXPECT_TRUE(next.claim());
}

TEST_F(SingleInstanceTest, LockAndSocketOfAKilledCopyAreTakenOver) {
    const QString name = uniqueName();
    // A lock naming a process that no longer exists, and its dead socket.
    QFile lock(m_runtime.filePath(name + QStringLiteral(".lock")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The lock holds three lines: a process id, a program name and this machine's host name.
    lock.write("999999\norendel\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    leaveDeadSocket(m_runtime.filePath(name));

    SingleInstance next(name);
    ASSERT_TRUE(next.claim());
    QSignalSpy raised(&next, &SingleInstance::raiseRequested);
    // The later copy is refused and its notification reaches the new owner, which shows the dead
    // socket was replaced by one that listens.
    SingleInstance later(name);
    EXPECT_FALSE(later.claim());
    EXPECT_TRUE(later.notifyRunningCopy());
    EXPECT_TRUE(raised.wait(2000));
}

TEST_F(SingleInstanceTest, NotifyWithoutARunningCopyFails) {
    SingleInstance lonely(uniqueName());
    // No copy holds this name, so there is nothing to connect to and notification reports failure.
    EXPECT_FALSE(lonely.notifyRunningCopy());
}

TEST_F(SingleInstanceTest, RuntimeDirectoryIsAlwaysPrivate) {
    // Because TMPDIR points at m_temp, the fallback is expected inside it as "orendel-" followed
    // by the user id.
    const QString fallback =
        m_temp.filePath(QStringLiteral("orendel-") + QString::number(getuid()));
    const QString open = m_temp.filePath(QStringLiteral("open"));
    QDir().mkpath(open);
    // The extra read and enter bits for others make this directory count as open to other users.
    QFile::setPermissions(open, QFile::permissions(open) | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    struct Case {
        const char* name;
        std::optional<QString> variable;
        QString expected;
    };
    // Only the private runtime directory is accepted; a missing, open or relative XDG_RUNTIME_DIR
    // all lead to the fallback.
    const Case cases[] = {
        {"private XDG_RUNTIME_DIR", m_runtime.path(), m_runtime.path()},
        {"no XDG_RUNTIME_DIR", std::nullopt, fallback},
        {"XDG_RUNTIME_DIR others may enter", open, fallback},
        {"relative XDG_RUNTIME_DIR", QStringLiteral("run"), fallback},
    };
    for (const Case& c : cases) {
        // Each case's variable lives for one loop pass, so after the loop XDG_RUNTIME_DIR again
        // names m_runtime.
        EnvironmentVariable variable("XDG_RUNTIME_DIR", c.variable);
        EXPECT_EQ(SingleInstance::runtimeDirectory(), c.expected) << c.name;
    }
    // Masking with 0777 keeps only the permission bits, which must give the owner alone read,
    // write and enter.
    EXPECT_EQ(statusOf(fallback) & 0777, 0700u);
}

TEST_F(SingleInstanceTest, WithoutAPrivatePlaceEveryCopyRuns) {
    // Someone else's guess at our fallback directory, open to all.
    const QString fallback =
        m_temp.filePath(QStringLiteral("orendel-") + QString::number(getuid()));
    QDir().mkpath(fallback);
    // chmod sets 0777 exactly, whatever bits the umask removed when mkpath created the directory.
    chmod(QFile::encodeName(fallback).constData(), 0777);
    EnvironmentVariable variable("XDG_RUNTIME_DIR", std::nullopt);

    // With no private directory available, runtimeDirectory gives an empty string instead of using
    // the open one.
    EXPECT_EQ(SingleInstance::runtimeDirectory(), QString());
    const QString name = uniqueName();
    SingleInstance first(name);
    EXPECT_TRUE(first.claim());
    SingleInstance second(name);
    EXPECT_TRUE(second.claim());
    EXPECT_FALSE(second.notifyRunningCopy());
    // Both copies run, neither can reach the other, and nothing was put into the open directory.
    EXPECT_TRUE(QDir(fallback).isEmpty());
}

TEST(SingleInstance, NameFollowsTheDataDirectory) {
    TempDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("User"));
    QDir(dir.path()).mkpath(QStringLiteral("Other"));
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("User")), dir.filePath(QStringLiteral("Link"))));
    // The trailing slash and the other spellings below must not change the name: "User", "User/",
    // a path through "..", and a symlink all reach the same directory.
    const QString user = SingleInstance::nameFor(QStringLiteral("Orendal"), dir.filePath("User/"));
    EXPECT_TRUE(user.startsWith(QStringLiteral("Orendal-"))) << user.toStdString();
    for (const char* sameDirectory : {"User", "User/", "Other/../User", "Link/"}) {
        EXPECT_EQ(SingleInstance::nameFor(QStringLiteral("Orendal"),
                                          dir.filePath(QLatin1String(sameDirectory))),
                  user)
            << sameDirectory;
    }
    // A different directory, and one that does not exist, must each give a name different from the
    // User one.
    for (const char* otherDirectory : {"Other/", "Missing/"}) {
        EXPECT_NE(SingleInstance::nameFor(QStringLiteral("Orendal"),
                                          dir.filePath(QLatin1String(otherDirectory))),
                  user)
            << otherDirectory;
    }
}

} // namespace orendel
