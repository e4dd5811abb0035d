// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ConfigFile.h"

#include "FileSizeLimit.h"
#include "TempDir.h"
#include "core/ArchiveString.h"
#include "core/ByteWriter.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace orendel {

namespace {

using Settings = ConfigFile::Settings;

// These are the values that overflowing fields are expected to clamp to.
constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();

// These bytes are what serialize gives for default Settings and for {7, 22050, 16}; the tests
// check both directions. SilverBytes is 9 bytes long.
const QByteArray SilverBytes = QByteArray::fromHex("01 35 04 38 30 30 30 01 38");
const QByteArray GreenBytes = QByteArray::fromHex("01 37 05 32 32 30 35 30 02 31 36");

// A file whose three fields hold the given texts.
QByteArray fileOf(const QString& theme, const QString& rate, const QString& bits) {
    // Fields are written in the order theme, sample rate, bits per sample, which is the order
    // parse reads them.
    ByteWriter writer;
    for (const QString& text : {theme, rate, bits})
        writeArchiveString(writer, text);
    return writer.take();
}

QString storeOf(const TempDir& dir) {
    // Store paths end in a slash because file names are appended to them directly.
    return dir.path() + QLatin1Char('/');
}

} // namespace

TEST(ConfigFile, KnownSettingsAndTheirBytes) {
    const std::pair<Settings, QByteArray> cases[] = {
        {Settings{}, SilverBytes},
        {Settings{7, 22050, 16}, GreenBytes},
    };
    for (const auto& [settings, bytes] : cases) {
        // Comparing hex text with spaces makes a failure show which byte differs.
        EXPECT_EQ(ConfigFile::serialize(settings).toHex(' '), bytes.toHex(' '));
        EXPECT_EQ(ConfigFile::parse(bytes), settings) << bytes.toHex().toStdString();
    }
}

// The same text goes into both numeric fields. Leading ASCII white space is skipped and one
// optional sign is taken, then ASCII digits up to the first other character; no digits gives 0,
// and values beyond int clamp to its limits, so "12abc" is 12 and "2147483648" is IntMax.
TEST(ConfigFile, FieldsAreReadWithTheAtoiRule) {
    const std::pair<const char16_t*, int> cases[] = {
        {u"11025", 11025},
        {u"-8000", -8000},
        {u"+44", 44},
        {u" \t\n\v\f\r22050", 22050},
        {u"16 bits", 16},
        {u"12abc", 12},
        {u"00042", 42},
        {u"abc", 0},
        {u"", 0},
        {u"- 5", 0},
        {u"--5", 0},
        {u"0x10", 0},
        {u"\u0663\u0664", 0}, // digits of another script are no digits
        {u"\u00a05", 0},      // nor is a no-break space white space
        {u"2147483647", IntMax},
        {u"2147483648", IntMax},
        {u"99999999999999999999999", IntMax},
        {u"-2147483648", IntMin},
        {u"-2147483649", IntMin},
        {u"-99999999999999999999999", IntMin},
    };
    for (const auto& [text, expected] : cases) {
        const QString field = QString::fromUtf16(text);
        // The theme field is fixed at "5" so that only the two numeric fields vary.
        const Settings read = ConfigFile::parse(fileOf(QStringLiteral("5"), field, field));
        EXPECT_EQ(read.sampleRate, expected) << field.toStdString();
        EXPECT_EQ(read.bitsPerSample, expected) << field.toStdString();
    }
}

TEST(ConfigFile, ThemeOutsideThePaletteBecomesSilver) {
    // Themes 0 to 7 are kept and other numbers become 5, so "8" and "-1" give 5; "x" reads as 0
    // under the atoi rule, which is in range and so is kept.
    const std::pair<const char*, int> cases[] = {
        {"0", 0}, {"7", 7}, {"8", 5}, {"-1", 5}, {"2147483647", 5}, {"x", 0},
    };
    for (const auto& [text, expected] : cases) {
        const QByteArray bytes =
            fileOf(QLatin1String(text), QStringLiteral("8000"), QStringLiteral("8"));
        EXPECT_EQ(ConfigFile::parse(bytes).themeId, expected) << text;
    }
}

TEST(ConfigFile, WideStringsAreRead) {
    // The middle field is stored in the wide form of an archive string; parse must read it as the
    // rate 11025.
    const QByteArray bytes = QByteArray::fromHex("01 37") +
                             QByteArray::fromHex("ff feff 05 3100 3100 3000 3200 3500") +
                             QByteArray::fromHex("01 38");
    EXPECT_EQ(ConfigFile::parse(bytes), (Settings{7, 11025, 8}));
}

TEST(ConfigFile, ShortFileKeepsDefaultsForMissingFields) {
    // Cut the Green file everywhere: fields read whole keep their values.
    const qsizetype fieldEnds[] = {2, 8, 11};
    const int green[] = {7, 22050, 16};
    const int defaults[] = {5, 8000, 8};
    // Cuts run from 0 to the full size; for example, cut 7 keeps theme 7 but falls back to 8000
    // and 8 for the other fields.
    for (qsizetype cut = 0; cut <= GreenBytes.size(); ++cut) {
        const Settings read = ConfigFile::parse(GreenBytes.left(cut));
        const int got[] = {read.themeId, read.sampleRate, read.bitsPerSample};
        for (int field = 0; field < 3; ++field) {
            const int expected = cut >= fieldEnds[field] ? green[field] : defaults[field];
            EXPECT_EQ(got[field], expected) << "cut " << cut << " field " << field;
        }
    }
}

TEST(ConfigFile, BrokenLengthKeepsTheFieldsBeforeIt) {
    // After the theme, a length prefix claims far more bytes than remain, so parse stops there
    // with the later fields left at their defaults.
    const QByteArray bytes = QByteArray::fromHex("01 37 ff ffff ffffff7f 31");
    EXPECT_EQ(ConfigFile::parse(bytes), (Settings{7, 8000, 8}));
}

TEST(ConfigFile, FirstRunHasDefaultsAndWritesTheSilverBytes) {
    TempDir dir;
    // A store with no settings file gives the defaults, and readThemeId gives theme 5 on its own.
    EXPECT_EQ(ConfigFile::readAll(storeOf(dir)), Settings{});
    EXPECT_EQ(ConfigFile::readThemeId(storeOf(dir)), 5);
    ASSERT_TRUE(ConfigFile::writeAll(storeOf(dir), ConfigFile::readAll(storeOf(dir))));
    EXPECT_EQ(dir.read(QStringLiteral("Orendel.cfg")), SilverBytes);
}

TEST(ConfigFile, WrittenSettingsReadBack) {
    TempDir dir;
    const Settings green{7, 22050, 16};
    ASSERT_TRUE(ConfigFile::writeAll(storeOf(dir), green));
    EXPECT_EQ(dir.read(QStringLiteral("Orendel.cfg")), GreenBytes);
    EXPECT_EQ(ConfigFile::readAll(storeOf(dir)), green);
    EXPECT_EQ(ConfigFile::readThemeId(storeOf(dir)), 7);
}

TEST(ConfigFile, HandWrittenNegativeNumberReadsBackNegative) {
    TempDir dir;
    // Settings never written by serialize in these tests: negative numbers from a hand-made file
    // are kept as they are, not clamped to defaults.
    dir.write(QStringLiteral("Orendel.cfg"),
              QByteArray::fromHex("01 37 05") + "-8000" + QByteArray::fromHex("02") + "-8");
    EXPECT_EQ(ConfigFile::readAll(storeOf(dir)), (Settings{7, -8000, -8}));
}

TEST(ConfigFile, SettingsFileIsPrivateEvenWhenItWasReadable) {
    TempDir dir;
    const QString path = dir.write(QStringLiteral("Orendel.cfg"), SilverBytes);
    // The file starts out readable by group and others; writeAll must leave it with read and write
    // for the owner only.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
    ASSERT_TRUE(ConfigFile::writeAll(storeOf(dir), Settings{7, 22050, 16}));
    // ReadUser and WriteUser show up as well because the file belongs to the user running the
    // test.
    EXPECT_EQ(QFileInfo(path).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadUser | QFileDevice::WriteUser);
}

TEST(ConfigFile, FailedWriteNamesTheFileAndTheReasonAndKeepsTheOldSettings) {
    struct Case {
        const char* name;
        const char* store; // inside the test folder
        // A 4-byte limit is smaller than the settings being written, so the write fails with "File
        // too large".
        rlim_t sizeLimit;  // 0: none
        const char* reason;
    };
    const Case cases[] = {
        {"full disk", "", 4, "File too large"},
        {"missing store", "missing/", 0, "No such file or directory"},
        {"store path through a file", "Orendel.cfg/", 0, "Not a directory"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write(QStringLiteral("Orendel.cfg"), SilverBytes);
        // The second case uses a folder that does not exist; the third puts a slash after the
        // existing settings file, so the path runs through a file.
        const QString store = storeOf(dir) + QLatin1String(c.store);
        // The status needs some starting value before the inner block assigns the real result.
        Result<void> status = Result<void>::success();
        {
            // The limit is in force only inside this block, so the next case's dir.write of the
            // 9-byte SilverBytes is not cut short.
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit != 0)
                limit.emplace(c.sizeLimit);
            status = ConfigFile::writeAll(store, Settings{7, 22050, 16});
        }
        ASSERT_FALSE(status) << c.name;
        // The error must name the full file path and the system's reason, and the old file must
        // keep its bytes.
        EXPECT_TRUE(status.error().contains(store + QStringLiteral("Orendel.cfg")))
            << c.name << ": " << status.error().toStdString();
        EXPECT_TRUE(status.error().contains(QLatin1String(c.reason)))
            << c.name << ": " << status.error().toStdString();
        EXPECT_EQ(dir.read(QStringLiteral("Orendel.cfg")), SilverBytes) << c.name;
    }
}

} // namespace orendel
