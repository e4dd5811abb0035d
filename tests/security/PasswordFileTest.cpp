// SPDX-License-Identifier: GPL-3.0-or-later
#include "security/PasswordFile.h"

#include "TempDir.h"
#include "security/IdeaCipher.h"
#include "security/PasswordKey.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orendel {

namespace {

class PasswordFileTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(PasswordFile::FileName); }
    // Writes raw bytes under the password file's name and returns the file's path.
    QString put(const QByteArray& bytes) const {
        return m_dir.write(PasswordFile::FileName, bytes);
    }

    TempDir m_dir;
};

} // namespace

TEST_F(PasswordFileTest, MissingFileMeansNoPasswordWasSet) {
    // A missing file is a success holding an empty optional, which is distinct from an error.
    const Result<std::optional<QByteArray>> stored = PasswordFile::read(path());
    ASSERT_TRUE(stored) << stored.error().toStdString();
    EXPECT_FALSE(stored.value().has_value());
}

TEST_F(PasswordFileTest, WrittenPasswordReadsBackAndReplacesTheOldOne) {
    ASSERT_TRUE(PasswordFile::write(path(), "first password"));
    ASSERT_TRUE(PasswordFile::write(path(), "Second"));
    const Result<std::optional<QByteArray>> stored = PasswordFile::read(path());
    ASSERT_TRUE(stored) << stored.error().toStdString();
    EXPECT_EQ(stored.value(), QByteArray("Second"));
    // Only one file is left in the directory, the password file itself: the second write replaced
    // the first.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{PasswordFile::FileName});
}

TEST_F(PasswordFileTest, FileHoldsOnlyTheEncryptedPasswordAndOnlyItsOwnerMayReadIt) {
    ASSERT_TRUE(PasswordFile::write(path(), "abcde"));
    QByteArray bytes = m_dir.read(PasswordFile::FileName);
    ASSERT_EQ(bytes.size(), 8);
    ASSERT_TRUE(IdeaCipher(PasswordKey::fileKey()).decrypt(bytes));
    // 5 bytes of password, 2 zero bytes and a last byte of 3 that counts the 3 padding bytes,
    // making one 8-byte block.
    EXPECT_EQ(bytes, QByteArray("abcde\0\0\x03", 8));
    const QFileDevice::Permissions permissions = QFileInfo(path()).permissions();
    EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

// A damaged file is an error, never "no password": otherwise the login would
// offer to set a new password over it.
TEST_F(PasswordFileTest, DamagedFilesAreErrorsNotMissingPasswords) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString error;
    };
    // The same wrong-padding block the login test uses.
    QByteArray badPadding("1234567\x09", 8);
    ASSERT_TRUE(IdeaCipher(PasswordKey::fileKey()).encrypt(badPadding));
    const Case cases[] = {
        {"seven bytes", QByteArray(7, 'x'), QStringLiteral("parameter error")},
        {"empty", QByteArray(), {}},
        {"bad padding", badPadding, {}},
        {"too large", QByteArray(PasswordFile::MaxSize + 8, 'x'), {}},
    };
    for (const Case& c : cases) {
        put(c.bytes);
        const Result<std::optional<QByteArray>> stored = PasswordFile::read(path());
        ASSERT_FALSE(stored) << c.name;
        EXPECT_FALSE(stored.error().isEmpty()) << c.name;
        // Only the seven-byte case has a fixed text. The others only need some message.
        if (!c.error.isEmpty()) {
            EXPECT_EQ(stored.error(), c.error) << c.name;
        }
    }
}

TEST_F(PasswordFileTest, UnreadableFileIsAnError) {
    // A directory in the file's place cannot be read as a file.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(PasswordFile::FileName));
    const Result<std::optional<QByteArray>> stored = PasswordFile::read(path());
    ASSERT_FALSE(stored);
    EXPECT_FALSE(stored.error().isEmpty());
}

TEST_F(PasswordFileTest, WriteIntoAMissingDirectoryFailsWithAMessage) {
    const Result<void> written =
        PasswordFile::write(m_dir.filePath(QStringLiteral("gone/user.sav")), "password");
    ASSERT_FALSE(written);
    // The message names the missing directory.
    EXPECT_TRUE(written.error().contains(QStringLiteral("gone"))) << written.error().toStdString();
}

} // namespace orendel
