// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FileUtils.h"

#include "TempDir.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace orendel {

TEST(FileUtils, CreateDirectoryPathMakesEveryLevelPrivate) {
    TempDir dir;
    // The user chose this mode for a folder that exists; it stays.
    chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString deep = dir.filePath(QStringLiteral("a/b/User/"));
    EXPECT_TRUE(createDirectoryPath(deep));
    for (const char* level : {"a", "a/b", "a/b/User"})
        EXPECT_EQ(permissionsOf(dir.filePath(QLatin1String(level))), 0700u) << level;
    EXPECT_EQ(permissionsOf(dir.path()), 0755u);
    // An existing path is no error and keeps its mode.
    chmod(QFile::encodeName(deep).constData(), 0750);
    EXPECT_TRUE(createDirectoryPath(deep));
    EXPECT_EQ(permissionsOf(deep), 0750u);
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

} // namespace orendel
