// SPDX-License-Identifier: GPL-3.0-or-later
#include "TempDir.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orendel {

namespace {

constexpr int StartMs = 15000;
// How long a copy that is meant to run must stay up to count as running.
constexpr int StaysUpMs = 1500;

bool waitFor(const std::function<bool()>& condition, int timeoutMs = StartMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// One copy of Orendel or of the save driver, in a runtime directory of its
// own choosing (one per user), killed with SIGKILL when the test is over.
class Copy {
public:
    Copy(const QString& program, const QStringList& arguments, const QString& runtimeDirectory) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDirectory);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(environment);
        m_process.start(program, arguments);
    }
    ~Copy() { kill(); }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    void kill() {
        m_process.kill();
        m_process.waitForFinished(StartMs);
    }
    bool endsSoon() { return m_process.waitForFinished(StartMs); }
    bool staysUp() { return !m_process.waitForFinished(StaysUpMs); }
    int exitCode() const { return m_process.exitCode(); }

    // True when the copy printed `line` before the time ran out.
    bool says(const QByteArray& line) {
        return waitFor([&] {
            m_process.waitForReadyRead(20);
            m_output += m_process.readAllStandardOutput();
            return m_output.split('\n').contains(line);
        });
    }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QProcess m_process;
    QByteArray m_output;
};

std::unique_ptr<Copy> orendel(const QString& store, const TempDir& runtime) {
    return std::make_unique<Copy>(QStringLiteral(ORENDEL_PROGRAM),
                                  QStringList{QStringLiteral("--data-dir"), store}, runtime.path());
}

std::unique_ptr<Copy> driver(const char* mode, const QString& store, const TempDir& runtime) {
    return std::make_unique<Copy>(QStringLiteral(ORENDEL_SAVE_DRIVER),
                                  QStringList{QLatin1String(mode), store}, runtime.path());
}

// Orendel has claimed `store` once its lock file is there.
bool claimed(const QString& store) {
    return waitFor([&] { return QFileInfo::exists(store + QStringLiteral("/Orendel.lock")); });
}

} // namespace

TEST(TwoCopies, OrendelOnTheSameDirectoryHandsOverAndEndsOnAnotherRunsBeside) {
    TempDir dir;
    TempDir runtime;
    const QString store = dir.filePath(QStringLiteral("User"));
    const auto first = orendel(store, runtime);
    ASSERT_TRUE(claimed(store));

    const auto second = orendel(store, runtime);
    ASSERT_TRUE(second->endsSoon());
    EXPECT_EQ(second->exitCode(), 0);

    const QString other = dir.filePath(QStringLiteral("Other"));
    const auto beside = orendel(other, runtime);
    EXPECT_TRUE(claimed(other));
    EXPECT_TRUE(beside->staysUp());
    EXPECT_TRUE(first->staysUp());
}

TEST(TwoCopies, AfterAKillTheNextOrendelStartsCleansUpAndTakesHandOvers) {
    TempDir dir;
    TempDir runtime;
    const QString store = dir.filePath(QStringLiteral("User"));
    const auto killed = orendel(store, runtime);
    ASSERT_TRUE(claimed(store));
    // Up and past its own clean-up.
    ASSERT_TRUE(killed->staysUp());
    // What a save that was killed before its rename leaves behind, and a
    // file of the same form that is not Orendel's.
    const QString temporary = dir.write(QStringLiteral("User/07ea0c06.dia.saving-Ab3xY9"), "x");
    const QString foreign = dir.write(QStringLiteral("User/notes.txt.saving-Ab3xY9"), "x");
    killed->kill();

    const auto next = orendel(store, runtime);
    EXPECT_TRUE(waitFor([&] { return !QFileInfo::exists(temporary); }));
    EXPECT_TRUE(QFileInfo::exists(foreign));
    EXPECT_TRUE(next->staysUp());
    // The killed copy's socket was replaced: a later copy reaches this one.
    const auto later = orendel(store, runtime);
    ASSERT_TRUE(later->endsSoon());
    EXPECT_EQ(later->exitCode(), 0);
    EXPECT_TRUE(next->staysUp());
}

TEST(TwoCopies, SameUsersCopyIsRaisedAnotherUsersCopyRefusesInWordsUntilKilled) {
    TempDir dir;
    TempDir runtime;
    TempDir otherUsersRuntime;
    const QString store = dir.filePath(QStringLiteral("User"));
    const auto first = driver("hold", store, runtime);
    ASSERT_TRUE(first->says("ready"));

    const auto sameUser = driver("hold", store, runtime);
    ASSERT_TRUE(sameUser->endsSoon());
    EXPECT_EQ(sameUser->exitCode(), 4);
    EXPECT_TRUE(first->says("raised"));

    const auto otherUser = driver("hold", store, otherUsersRuntime);
    ASSERT_TRUE(otherUser->endsSoon());
    EXPECT_EQ(otherUser->exitCode(), 3);
    const QString message = otherUser->errors();
    EXPECT_TRUE(message.contains(QStringLiteral("Another copy of Orendel is working on the diary "
                                                "folder \"") +
                                 store + QStringLiteral("/\"")))
        << message.toStdString();

    first->kill();
    const auto afterTheKill = driver("hold", store, otherUsersRuntime);
    EXPECT_TRUE(afterTheKill->says("ready"));
}

} // namespace orendel
