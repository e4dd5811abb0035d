#include "core/SafeFile.h"

#include "TempDir.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace orendel {

namespace {

// Lowers the file-size limit for the life of the object, so that a write
// fails the way it does on a full disk (EFBIG instead of ENOSPC). It works
// for root as well, unlike permission tricks.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

TEST(SafeFile, WritesAndReadsBack) {
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("page.dia"));
    ASSERT_TRUE(SafeFile::write(path, "first"));
    ASSERT_TRUE(SafeFile::write(path, "second, longer"));
    const Result<QByteArray> read = SafeFile::read(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.value(), QByteArray("second, longer"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("page.dia")});
}

TEST(SafeFile, OwnerOnlyFilesAreNotReadableByOthers) {
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("user.sav"));
    ASSERT_TRUE(SafeFile::write(path, "secret", SafeFile::Access::OwnerOnly));
    const QFileDevice::Permissions permissions = QFileInfo(path).permissions();
    EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

TEST(SafeFile, FailedWriteLeavesTheOldFileAndNoLeftovers) {
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("07ea0c06.dia"));
    ASSERT_TRUE(SafeFile::write(path, "old page"));
    Result<void> status = Result<void>::success();
    {
        FileSizeLimit limit(1024);
        status = SafeFile::write(path, QByteArray(64 * 1024, 'n'));
    }
    EXPECT_FALSE(status);
    EXPECT_TRUE(status.error().contains(QStringLiteral("07ea0c06.dia"))) << status.error().toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("07ea0c06.dia")), QByteArray("old page"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("07ea0c06.dia")});
}

TEST(SafeFile, MissingDirectoryAndMissingFileAreReportedInWords) {
    TempDir dir;
    const Result<void> written = SafeFile::write(dir.filePath(QStringLiteral("no/such/dir/x")), "x");
    EXPECT_FALSE(written);
    EXPECT_FALSE(written.error().isEmpty());
    const Result<QByteArray> read = SafeFile::read(dir.filePath(QStringLiteral("absent")));
    EXPECT_FALSE(read);
    EXPECT_TRUE(read.error().contains(QStringLiteral("absent")));
}

TEST(SafeFile, ReadRefusesFilesOverTheLimit) {
    TempDir dir;
    const QString path = dir.write(QStringLiteral("big"), QByteArray(100, 'b'));
    EXPECT_FALSE(SafeFile::read(path, 99));
    EXPECT_TRUE(SafeFile::read(path, 100));
}

} // namespace orendel
