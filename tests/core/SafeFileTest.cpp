// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/SafeFile.h"

#include "FileSizeLimit.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace orendel {

namespace {

// The umask can only be read by setting it, so the mask is set to zero and the old value is put
// back at once.
mode_t currentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// Hidden and System entries are included, so temporary files with dot names or special types also
// count as leftovers.
QStringList filesIn(const QString& directory) {
    return QDir(directory).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

TEST(SafeFile, WritesAndReadsBack) {
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("page.dia"));
    ASSERT_TRUE(SafeFile::write(path, "first"));
    ASSERT_TRUE(SafeFile::write(path, "second, longer"));
    const Result<QByteArray> read = SafeFile::read(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.value(), QByteArray("second, longer"));
    // Only page.dia remains after two writes, so no temporary file is left behind. The shorter
    // first content is fully replaced by the longer second one.
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("page.dia")});
}

TEST(SafeFile, ModeOfTheWrittenFile) {
    using Access = SafeFile::Access;
    struct Case {
        const char* name;
        Access access;
        std::optional<mode_t> oldMode; // none: no file before the write
        mode_t expected;
    };
    // Owner-only writes end at 0600 even over an existing 0644 file. Shared writes keep an
    // existing file's mode; a new shared file gets 0666 less the umask, e.g. 0644 with a umask of
    // 022.
    const Case cases[] = {
        {"new private file", Access::OwnerOnly, std::nullopt, 0600},
        // A settings file from a version that made it world-readable.
        {"private file over a readable one", Access::OwnerOnly, 0644, 0600},
        {"shared file keeps its mode", Access::Shared, 0640, 0640},
        {"new shared file follows the umask", Access::Shared, std::nullopt, 0666 & ~currentUmask()},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const QString path = dir.filePath(QStringLiteral("Orendel.cfg"));
        // The old file and its mode are set up before the write, so each case shows what happens
        // to an existing mode.
        if (c.oldMode) {
            dir.write(QStringLiteral("Orendel.cfg"), "old");
            chmod(QFile::encodeName(path).constData(), *c.oldMode);
        }
        ASSERT_TRUE(SafeFile::write(path, "new", c.access)) << c.name;
        EXPECT_EQ(permissionsOf(path), c.expected) << c.name;
    }
}

namespace {

// Writes 64 KiB to `path` and checks that the write failed, naming the file
// and `reason`, and that the folder holds exactly what it held before.
void expectFailedWrite(const TempDir& dir, const QString& path, rlim_t sizeLimit,
                       const char* reason, const char* name) {
    // The folder listing and the old page bytes are taken before the write, so the checks can
    // prove that nothing was added or changed.
    const QStringList before = filesIn(dir.path());
    const QByteArray oldBytes = dir.read(QStringLiteral("07ea0c06.dia"));
    Result<void> status = Result<void>::success();
    {
        // The limit object is made only when a limit is wanted. It lives only inside this block,
        // so it is gone before the checks run. In the full-disk case, 64 KiB against 1024 gives
        // "File too large".
        std::optional<FileSizeLimit> limit;
        if (sizeLimit != 0)
            limit.emplace(sizeLimit);
        status = SafeFile::write(path, QByteArray(64 * 1024, 'n'));
    }
    // This restores the owner write access that the read-only-folder case removed with 0500.
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
    ASSERT_FALSE(status) << name;
    EXPECT_TRUE(status.error().contains(path)) << name << ": " << status.error().toStdString();
    EXPECT_TRUE(status.error().contains(QLatin1String(reason)))
        << name << ": " << status.error().toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("07ea0c06.dia")), oldBytes) << name;
    EXPECT_EQ(filesIn(dir.path()), before) << name;
}

// Puts "old page" under the usual target name and returns its path, so the write aims at an
// existing file.
QString oldPage(const TempDir& dir) {
    return dir.write(QStringLiteral("07ea0c06.dia"), "old page");
}

} // namespace

TEST(SafeFile, FailedWriteSaysWhyAndLeavesTheOldFileAndNoLeftovers) {
    struct Case {
        const char* name;
        // Makes the situation and returns the path to write.
        std::function<QString(const TempDir&)> prepare;
        rlim_t sizeLimit; // 0: none
        const char* reason;
    };
    // Each prepare both builds its situation in the fresh folder and returns the path to write.
    // Only the full-disk case sets a size limit.
    const Case cases[] = {
        {"full disk", oldPage, 1024, "File too large"},
        {"missing folder",
         [](const TempDir& dir) { return dir.filePath(QStringLiteral("no/such/07ea0c06.dia")); }, 0,
         "No such file or directory"},
        // Stands in for a read-only folder where the tests run as root.
        {"folder path through a file",
         [](const TempDir& dir) {
             dir.write(QStringLiteral("file"), "x");
             return dir.filePath(QStringLiteral("file/07ea0c06.dia"));
         },
         0, "Not a directory"},
        {"a folder where the file should be",
         [](const TempDir& dir) {
             // The target name becomes a non-empty folder, so the write cannot replace it with a
             // file.
             QDir(dir.path()).mkpath(QStringLiteral("07ea0c06.dia/inside"));
             return dir.filePath(QStringLiteral("07ea0c06.dia"));
         },
         0, "Is a directory"},
    };
    // A new TempDir for each case keeps one case's files out of the next case's listing.
    for (const Case& c : cases) {
        TempDir dir;
        expectFailedWrite(dir, c.prepare(dir), c.sizeLimit, c.reason, c.name);
    }
}

TEST(SafeFile, ReadOnlyFolderIsReported) {
    // Root ignores folder permission bits, so this test cannot fail the write as root and is
    // skipped.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders; the path through a file stands in";
    TempDir dir;
    const QString path = oldPage(dir);
    // Mode 0500 lets the owner list the folder but not create, rename or remove files in it.
    chmod(QFile::encodeName(dir.path()).constData(), 0500);
    expectFailedWrite(dir, path, 0, "Permission denied", "read-only folder");
}

TEST(SafeFile, WriteThroughALinkReplacesTheLinkedFile) {
    TempDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("elsewhere"));
    const QString real = dir.write(QStringLiteral("elsewhere/user.sav"), "old");
    const QString link = dir.filePath(QStringLiteral("user.sav"));
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(SafeFile::write(link, "new", SafeFile::Access::OwnerOnly));
    // The link is still a link and the new bytes are in the file it points to. The write therefore
    // replaces the target of the link, not the link itself.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(dir.read(QStringLiteral("elsewhere/user.sav")), QByteArray("new"));
}

TEST(SafeFile, TemporaryNamesAreRecognisedExactly) {
    struct Case {
        const char* name;
        const char* target;
    };
    // A temporary name is the target name, then ".saving-", then exactly six ASCII letters or
    // digits. Five or seven characters, "_", a non-ASCII letter, a missing tag or an empty target
    // all give an empty string.
    const Case cases[] = {
        {"07ea0c06.dia.saving-Ab3xY9", "07ea0c06.dia"},
        {"user.sav.saving-000000", "user.sav"},
        {"a.saving-zzzzzz", "a"},
        {".saving-Ab3xY9", ""},            // stands in for no file
        {"07ea0c06.dia.saving-Ab3xY", ""}, // tag too short
        {"07ea0c06.dia.saving-Ab3xY90", ""},
        {"07ea0c06.dia.saving-Ab3_Y9", ""},
        {"07ea0c06.dia.saving-Ab3\u00e9Y9", ""},
        {"07ea0c06.dia.Ab3xY9", ""},
        {"07ea0c06.dia.broken", ""},
        {"07ea0c06.dia", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafeFile::targetOfTemporary(QString::fromUtf8(c.name)), QLatin1String(c.target))
            << c.name;
    }
}

TEST(SafeFile, MissingFileIsReportedInWords) {
    TempDir dir;
    // The error names the file and gives the system's reason in words.
    const Result<QByteArray> read = SafeFile::read(dir.filePath(QStringLiteral("absent")));
    ASSERT_FALSE(read);
    EXPECT_TRUE(read.error().contains(QStringLiteral("absent")));
    EXPECT_TRUE(read.error().contains(QStringLiteral("No such file or directory")))
        << read.error().toStdString();
}

// Files of the kernel report a size of zero and are read whole all the same.
TEST(SafeFile, FilesReportingNoSizeAreReadWhole) {
    const QString path = QStringLiteral("/proc/self/status");
    if (!QFileInfo::exists(path))
        GTEST_SKIP() << "no /proc here";
    const Result<QByteArray> read = SafeFile::read(path);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_TRUE(read.value().startsWith("Name:")) << read.value().left(40).constData();
    EXPECT_TRUE(read.value().contains("\nPid:"));
}

TEST(SafeFile, ReadRefusesFilesOverTheLimit) {
    TempDir dir;
    const QString path = dir.write(QStringLiteral("big"), QByteArray(100, 'b'));
    // The limit is inclusive: a 100-byte file is refused at 99 and read at 100.
    EXPECT_FALSE(SafeFile::read(path, 99));
    EXPECT_TRUE(SafeFile::read(path, 100));
}

} // namespace orendel
