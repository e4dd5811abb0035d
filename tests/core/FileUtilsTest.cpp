#include "core/FileUtils.h"

#include "TempDir.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace orendel {

namespace {

mode_t modeOf(const QString& path) {
    struct stat status {};
    stat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

} // namespace

TEST(FileUtils, CreateDirectoryPathMakesEveryLevelPrivate) {
    TempDir dir;
    // The user chose this mode for a folder that exists; it stays.
    chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString deep = dir.filePath(QStringLiteral("a/b/User/"));
    EXPECT_TRUE(createDirectoryPath(deep));
    for (const char* level : {"a", "a/b", "a/b/User"})
        EXPECT_EQ(modeOf(dir.filePath(QLatin1String(level))), 0700u) << level;
    EXPECT_EQ(modeOf(dir.path()), 0755u);
    // An existing path is no error and keeps its mode.
    chmod(QFile::encodeName(deep).constData(), 0750);
    EXPECT_TRUE(createDirectoryPath(deep));
    EXPECT_EQ(modeOf(deep), 0750u);
}

TEST(FileUtils, CreateDirectoryPathNamesTheLevelThatFailedAndWhy) {
    TempDir dir;
    dir.write(QStringLiteral("file"), "x");
    const Result<void> status = createDirectoryPath(dir.filePath(QStringLiteral("file/User")));
    ASSERT_FALSE(status);
    // "file" exists but is no directory, so that is the level that fails.
    const QString level = dir.filePath(QStringLiteral("file/"));
    const QString chinese = QStringLiteral(
        "\u76ee\u5f55\u5efa\u7acb\u9519\u8bef! "
        "\u8bf7\u68c0\u67e5\u60a8\u662f\u5426\u62e5\u6709\u5bf9\u6b64\u76ee\u5f55\u7684\u53ef"
        "\u5199\u6743\u9650.");
    EXPECT_TRUE(status.error().startsWith(level + chinese)) << status.error().toStdString();
    // Readable without a CJK font: the folder and the system's reason in English.
    const QString english = status.error().mid((level + chinese).size());
    EXPECT_TRUE(english.contains(level)) << english.toStdString();
    EXPECT_TRUE(english.contains(QStringLiteral("Not a directory"))) << english.toStdString();
}

TEST(FileUtils, ForceDeleteFileRemovesReadOnlyFilesAndReportsMissingOnes) {
    TempDir dir;
    const QString path = dir.write(QStringLiteral("07ea0c06.alm"), "x");
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    EXPECT_TRUE(forceDeleteFile(path));
    EXPECT_FALSE(fileExists(path));
    EXPECT_FALSE(forceDeleteFile(path));
}

TEST(FileUtils, OsNamesOfTheKnownSystems) {
    using P = OsVersion::Platform;
    struct Case {
        OsVersion version;
        const char* name;
    };
    const Case cases[] = {
        {{0x0409, P::WindowsNt, 4, 0, 1381}, "NT40_Eng"},
        {{0x0809, P::WindowsNt, 5, 1, 2600}, "NT2000_Eng"},
        {{0x0409, P::WindowsNt, 6, 1, 7601}, ""},
        {{0x0C09, P::Windows9x, 4, 0, 950}, "Win95_Eng"},
        {{0x1009, P::Windows9x, 4, 0, 1111}, "Win95SR2_Eng"},
        {{0x1409, P::Windows9x, 4, 90, 3000}, "WinME_Eng"},
        {{0x1809, P::Windows9x, 4, 10, 1998}, "Win98_Eng"},
        {{0x0409, P::Windows9x, 4, 10, 2222}, "Win98SE_Eng"},
        {{0x0804, P::WindowsNt, 4, 0, 0}, "NT40_Ch"},
        {{0x0804, P::Windows9x, 4, 0, 1110}, "Win95_Ch"},
        {{0x0804, P::Windows9x, 4, 90, 1998}, "Win98_Ch"},
        {{0x0804, P::Windows9x, 4, 90, 2222}, "Win98SE_Ch"},
        {{0x0407, P::WindowsNt, 5, 0, 2195}, ""},
        {{0x0409, P::Other, 5, 0, 0}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(osNameFor(c.version), QLatin1String(c.name)) << c.name;
    EXPECT_EQ(osName(), QString());
}

} // namespace orendel
