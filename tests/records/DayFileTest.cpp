// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/DayFile.h"

#include "TempDir.h"
#include "Unscrambled.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace orendel {

namespace {

using Outcome = UnwrappedDayFile::Outcome;

// The body's content only matters as bytes; the CR LF end shows that line ends are not altered.
const QByteArray FixtureBody = QByteArray("{\\rtf1\\ansi Dentist at 9}\r\n");

QByteArray allByteValues() {
    // Every byte value from 0 to 255 in order, to prove that none of them is changed by wrapping.
    QByteArray bytes;
    for (int value = 0; value < 256; ++value)
        bytes.append(static_cast<char>(value));
    return bytes;
}

class DayFileOnDisk : public ::testing::Test {
protected:
    // The default name is the day key of 2026-12-06 with the diary extension.
    QString path(const char* name = "07ea0c06.dia") const {
        return dir.filePath(QLatin1String(name));
    }
    // Hidden files are listed too, so a stray hidden file left beside the day file would show up.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    TempDir dir;
};

} // namespace

TEST(DayFileBytes, WrapsIntoStampAndScrambledBodyAsStored) {
    const Result<QByteArray> wrapped = wrapDayBytes(FixtureBody, "abcd");
    ASSERT_TRUE(wrapped);
    // Both sides are compared as hex so that a mismatch shows which byte differs.
    EXPECT_EQ(wrapped.value().toHex(),
              readTestData(QStringLiteral("records/wrapped_abcd.dia")).toHex());
}

TEST(DayFileBytes, StampHoldsPasswordThenZero) {
    const QByteArray password32(32, 'p');
    const Result<QByteArray> shortStamp = wrapDayBytes("", "abcd");
    const Result<QByteArray> fullStamp = wrapDayBytes("", password32);
    ASSERT_TRUE(shortStamp);
    ASSERT_TRUE(fullStamp);
    // Unscrambled, the 32-byte stamp holds the password followed by zeros; a 32-byte password
    // fills it completely, with no zero after it.
    EXPECT_EQ(unscrambled(shortStamp.value()), QByteArray("abcd") + QByteArray(28, '\0'));
    EXPECT_EQ(unscrambled(fullStamp.value()), password32);
}

TEST(DayFileBytes, RoundTripsBodiesUnderPasswordsOfEveryStampLength) {
    // The passwords are 4, 31 and 32 bytes long, plus a UTF-8 password whose characters take more
    // than one byte each.
    const QByteArray passwords[] = {"abcd", QByteArray(31, 'x'), QByteArray(32, 'y'),
                                    QStringLiteral("P\u00e4ss\u65e5").toUtf8()};
    const QByteArray bodies[] = {QByteArray(), FixtureBody, allByteValues(),
                                 QByteArray(100000, '\0')};
    for (const QByteArray& password : passwords) {
        for (const QByteArray& body : bodies) {
            const Result<QByteArray> wrapped = wrapDayBytes(body, password);
            ASSERT_TRUE(wrapped) << password.toStdString();
            // The wrapped size is the body plus the stamp, so wrapping adds nothing but the stamp.
            EXPECT_EQ(wrapped.value().size(), body.size() + PasswordStampSize);
            const UnwrappedDayFile unwrapped = unwrapDayBytes(wrapped.value(), password);
            EXPECT_EQ(unwrapped.outcome, Outcome::Loaded) << password.toStdString();
            EXPECT_EQ(unwrapped.body, body) << password.toStdString();
        }
    }
}

TEST(DayFileBytes, OnlyTheExactPasswordUnwraps) {
    const QByteArray wrapped = wrapDayBytes(FixtureBody, "abcd").value();
    // A shorter, longer or differently cased password, one differing in its last byte, and the
    // empty password are all rejected as Foreign.
    for (const char* other : {"abc", "abcde", "ABCD", "abce", ""})
        EXPECT_EQ(unwrapDayBytes(wrapped, other).outcome, Outcome::Foreign) << other;
    EXPECT_EQ(unwrapDayBytes(wrapped, "abcd").outcome, Outcome::Loaded);
}

TEST(DayFileBytes, ThirtyTwoBytePasswordIsNotAPrefixMatch) {
    // A 32-byte password leaves no zero in the stamp to mark its end, yet a 33-byte password that
    // starts with it, and its 31-byte prefix, must both fail.
    const QByteArray password32(32, 'p');
    const QByteArray wrapped = wrapDayBytes("body", password32).value();
    EXPECT_EQ(unwrapDayBytes(wrapped, password32 + "q").outcome, Outcome::Foreign);
    EXPECT_EQ(unwrapDayBytes(wrapped, password32.left(31)).outcome, Outcome::Foreign);
}

TEST(DayFileBytes, PaddingAfterTheZeroByteIsIgnored) {
    // The fixture's stamp has non-zero bytes after the zero that ends the password, and the
    // password still matches.
    const UnwrappedDayFile unwrapped = unwrapDayBytes(
        readTestData(QStringLiteral("records/wrapped_abcd_noisy_padding.dia")), "abcd");
    EXPECT_EQ(unwrapped.outcome, Outcome::Loaded);
    EXPECT_EQ(unwrapped.body, FixtureBody);
}

TEST(DayFileBytes, TooShortOrPlainBytesAreForeign) {
    const QByteArray wrapped = wrapDayBytes("", "abcd").value();
    // Every length below the stamp size, including zero, is Foreign rather than an error.
    for (qsizetype size = 0; size < PasswordStampSize; ++size)
        EXPECT_EQ(unwrapDayBytes(wrapped.left(size), "abcd").outcome, Outcome::Foreign) << size;
    // A body that never got wrapped: its first 32 bytes do not form the stamp.
    EXPECT_EQ(unwrapDayBytes(QByteArray("abcd") + QByteArray(40, '\0'), "abcd").outcome,
              Outcome::Foreign);
}

TEST(DayFileBytes, PasswordsThatCannotBeStampedAreRefused) {
    // The passwords refused here are longer than the 32-byte stamp, eleven CJK characters that
    // take 33 bytes in UTF-8 (so length counts bytes, not characters), and one with a zero byte
    // inside.
    const QByteArray refused[] = {QByteArray(33, 'x'),
                                  QStringLiteral("\u65e5\u8a18\u65e5\u8a18\u65e5\u8a18\u65e5"
                                                 "\u8a18\u65e5\u8a18\u65e5")
                                      .toUtf8(), // 11 characters, 33 bytes
                                  QByteArray("ab\0cd", 5)};
    for (const QByteArray& password : refused) {
        const Result<QByteArray> wrapped = wrapDayBytes("body", password);
        EXPECT_FALSE(wrapped) << password.toHex().toStdString();
        EXPECT_FALSE(wrapped.error().isEmpty());
    }
}

TEST_F(DayFileOnDisk, WrapsIntoOneOwnerOnlyFileAndUnwrapsIt) {
    // wrapDayFile must give the same bytes as the stored fixture, leave no other file, and keep
    // group and others from reading it.
    ASSERT_TRUE(wrapDayFile(path(), FixtureBody, "abcd"));
    EXPECT_EQ(dir.read(QStringLiteral("07ea0c06.dia")),
              readTestData(QStringLiteral("records/wrapped_abcd.dia")));
    EXPECT_EQ(files(), QStringList{QStringLiteral("07ea0c06.dia")});
    const QFileDevice::Permissions permissions = QFileInfo(path()).permissions();
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther));

    const UnwrappedDayFile unwrapped = unwrapDayFile(path(), "abcd");
    EXPECT_EQ(unwrapped.outcome, Outcome::Loaded);
    EXPECT_EQ(unwrapped.body, FixtureBody);
}

TEST_F(DayFileOnDisk, WrapReplacesAnOlderFile) {
    // The old file is longer than the new one; reading back exactly "new" shows no old bytes were
    // left at the end.
    dir.write(QStringLiteral("07ea0c06.dia"), QByteArray(500, 'o'));
    ASSERT_TRUE(wrapDayFile(path(), "new", "abcd"));
    EXPECT_EQ(unwrapDayFile(path(), "abcd").body, QByteArray("new"));
}

TEST_F(DayFileOnDisk, RefusedWrapLeavesTheDiskAlone) {
    dir.write(QStringLiteral("07ea0c06.dia"), "old");
    // The 33-byte password is refused before anything on disk is touched, so the old file keeps
    // its content.
    const Result<void> status = wrapDayFile(path(), "body", QByteArray(33, 'x'));
    EXPECT_FALSE(status);
    EXPECT_EQ(dir.read(QStringLiteral("07ea0c06.dia")), QByteArray("old"));
    // A missing parent folder makes the write fail.
    EXPECT_FALSE(wrapDayFile(dir.filePath(QStringLiteral("missing/07ea0c06.dia")), "b", "abcd"));
}

TEST_F(DayFileOnDisk, MissingFileIsNoFile) {
    // Unwrapping a missing file does not create it.
    EXPECT_EQ(unwrapDayFile(path(), "abcd").outcome, Outcome::NoFile);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(DayFileOnDisk, ExistingButUnreadableFileIsToldApart) {
    // A folder in the file's place exists but cannot be read as a file, which gives Unreadable
    // with an error text instead of NoFile.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("07ea0c06.dia")));
    const UnwrappedDayFile unwrapped = unwrapDayFile(path(), "abcd");
    EXPECT_EQ(unwrapped.outcome, Outcome::Unreadable);
    EXPECT_FALSE(unwrapped.error.isEmpty());
}

TEST_F(DayFileOnDisk, UnwrappingNeverChangesTheFile) {
    const QByteArray stored = readTestData(QStringLiteral("records/wrapped_abcd.dia"));
    const QByteArray shortFile = stored.left(10);
    dir.write(QStringLiteral("07ea0c06.dia"), stored);
    dir.write(QStringLiteral("07ea0c07.dia"), shortFile);
    // A wrong password, the right one and a cut file all leave the stored bytes unchanged.
    EXPECT_EQ(unwrapDayFile(path(), "other").outcome, Outcome::Foreign);
    EXPECT_EQ(unwrapDayFile(path(), "abcd").outcome, Outcome::Loaded);
    EXPECT_EQ(unwrapDayFile(path("07ea0c07.dia"), "abcd").outcome, Outcome::Foreign);
    EXPECT_EQ(dir.read(QStringLiteral("07ea0c06.dia")), stored);
    EXPECT_EQ(dir.read(QStringLiteral("07ea0c07.dia")), shortFile);
}

} // namespace orendel
