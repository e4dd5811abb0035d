// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExportFolder.h"

#include "TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace orendel {

// Each case makes a fresh "out" folder, puts at most one earlier file in it, and checks whether
// prepare() accepts the folder. The table shows that an unrelated file such as notes.txt is
// accepted, while a dated page, index.html or diary.pdf is refused unless replace is set.
TEST(ExportFolderTest, RefusesOnlyAFolderHoldingAnExport) {
    struct Case {
        const char* existing; // a file already in the folder, or nullptr
        bool replace;
        bool accepted;
    };
    const Case cases[] = {
        {nullptr, false, true},
        {"notes.txt", false, true},
        {"2026-03-01.html", false, false},
        {"2026-03-01-2.png", false, false},
        {"index.html", false, false},
        {"diary.pdf", false, false},
        {"2026-03-01.html", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.existing ? c.existing : "empty");
        TempDir dir;
        const QString out = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        if (c.existing)
            dir.write(QStringLiteral("out/") + QString::fromLatin1(c.existing), "earlier");
        const Result<void> prepared = ExportFolder(out, c.replace).prepare();
        EXPECT_EQ(prepared.ok(), c.accepted) << qPrintable(prepared.error());
        // A refusal must name the file that caused it, so the message can tell the user what is in
        // the way.
        if (!c.accepted) {
            EXPECT_TRUE(prepared.error().contains(QString::fromLatin1(c.existing)));
        }
    }
}

// With replace false, the write must fail and leave "earlier" on disk. Only the same write with
// replace true overwrites it.
TEST(ExportFolderTest, WritesANewFileButReplacesOnlyWhenAsked) {
    TempDir dir;
    dir.write(QStringLiteral("2026-03-01.txt"), "earlier");
    EXPECT_FALSE(ExportFolder(dir.path(), false).write(QStringLiteral("2026-03-01.txt"), "later"));
    EXPECT_EQ(dir.read(QStringLiteral("2026-03-01.txt")), "earlier");
    EXPECT_TRUE(ExportFolder(dir.path(), true).write(QStringLiteral("2026-03-01.txt"), "later"));
    EXPECT_EQ(dir.read(QStringLiteral("2026-03-01.txt")), "later");
}

// Both levels, a and b, are missing, so prepare() must create nested folders and not just the last
// one.
TEST(ExportFolderTest, CreatesAMissingFolder) {
    TempDir dir;
    const QString out = dir.filePath(QStringLiteral("a/b"));
    ASSERT_TRUE(ExportFolder(out, false).prepare());
    EXPECT_TRUE(QDir(out).exists());
}

} // namespace orendel
