// SPDX-License-Identifier: GPL-3.0-or-later
#include "security/widgets/LoginDialog.h"

#include "CaseName.h"
#include "FakeShellOpener.h"
#include "TempDir.h"
#include "security/IdeaCipher.h"
#include "security/PasswordFile.h"
#include "security/PasswordKey.h"
#include "ui/MacButton.h"
#include "ui/MessageBox.h"
#include "ui/SkinLabel.h"
#include "ui/Theme.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace orendel {

namespace {

// Exact message texts. submit compares them with what MessageBox records.
const QString TooShort = QStringLiteral("Invalid password, the length of the password must be "
                                        "greater than 4. Please input again.");
const QString TooManyBytes =
    QStringLiteral("Invalid password, it is too long: at most 32 bytes can be stored, and "
                   "letters outside plain ASCII take 2 to 4 bytes each. Please input again.");
const QString Incorrect = QStringLiteral("Incorrect password, please input again.");
const QString CreateFailed =
    QStringLiteral("User config file create failed, please contact us by email.");

// One block that decrypts to a last byte outside 1..8.
QByteArray badPadding() {
    // The last byte is 9, outside the 1..8 range. Encrypting with the file key gives a well-formed
    // 8-byte block whose padding is wrong once decrypted.
    QByteArray block("1234567\x09", 8);
    EXPECT_TRUE(IdeaCipher(PasswordKey::fileKey()).encrypt(block));
    return block;
}

class LoginTest : public testing::Test {
protected:
    // Clears any answers a test queued but did not use, so they are not carried into the next
    // test.
    void TearDown() override { MessageBox::setNextAnswers({}); }

    QString passwordPath() const { return m_dir.filePath(PasswordFile::FileName); }
    void storePassword(const QByteArray& password) const {
        ASSERT_TRUE(PasswordFile::write(passwordPath(), password));
    }

    void open(const QString& dayStore) {
        // The dialog gets the day store path, the fake shell's open function and the help page.
        // The Green theme is what the layout test compares the button faces with, and showing the
        // dialog makes visibility and focus real.
        m_dialog = std::make_unique<LoginDialog>(dayStore, m_shell.function(), helpPage);
        Theme::set(*m_dialog, ThemePalette::Green);
        m_dialog->show();
    }
    void open() { open(m_dir.path() + QLatin1Char('/')); }

    // The first QLineEdit in the dialog: the password field.
    QLineEdit* field() const { return m_dialog->findChild<QLineEdit*>(); }
    // Matches the text with its & mnemonic. Returns null when no button has that text, so tests
    // check for null before using it.
    MacButton* button(const QString& text) const {
        for (MacButton* button : m_dialog->clientArea()->findChildren<MacButton*>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }
    SkinLabel* label(const QString& text) const {
        for (SkinLabel* label : m_dialog->clientArea()->findChildren<SkinLabel*>()) {
            if (label->text() == text)
                return label;
        }
        return nullptr;
    }

    // Puts `entry` into the emptied field, presses `key` (or the OK button)
    // and returns the texts of the messages that came up.
    QStringList submit(const QString& entry, std::optional<Qt::Key> key = std::nullopt) {
        // Up to three message boxes get an answer. Clearing first makes the entry replace whatever
        // an earlier submit left in the field.
        MessageBox::setNextAnswers({true, true, true});
        field()->clear();
        field()->insert(entry);
        // Without a key the OK button is clicked. Both paths are expected to submit the same way.
        if (key)
            QTest::keyClick(field(), *key);
        else
            QTest::mouseClick(button(QStringLiteral("&OK")), Qt::LeftButton);
        return MessageBox::answeredTexts();
    }

    // After a refusal the dialog stays open, the field has focus and the whole entry is selected,
    // ready to be typed over.
    void expectRefusedAndSelected(const QString& entry) const {
        EXPECT_TRUE(m_dialog->isVisible());
        EXPECT_EQ(m_dialog->focusWidget(), field());
        EXPECT_EQ(field()->selectedText(), entry);
    }
    bool accepted() const {
        // Hidden alone is not enough, because Cancel hides the dialog too. The result tells the
        // two apart.
        return !m_dialog->isVisible() && m_dialog->result() == QDialog::Accepted;
    }

    // The message for a help page that cannot be opened quotes this file's path.
    static inline const QUrl helpPage = QUrl::fromLocalFile(QStringLiteral("/opt/orendel/ox.html"));

    TempDir m_dir;
    FakeShellOpener m_shell;
    std::unique_ptr<LoginDialog> m_dialog;
};

} // namespace

TEST_F(LoginTest, LaysOutTheFirstRunDialog) {
    open();
    EXPECT_EQ(m_dialog->size(), QSize(280, 145));
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Orendal - Login"));
    ASSERT_NE(label(QStringLiteral("Please initialize a new password:")), nullptr);
    EXPECT_EQ(label(QStringLiteral("Please initialize a new password:"))->geometry(),
              QRect(10, 37, 260, 15));
    SkinLabel* hint = label(QStringLiteral("Please remember it and keep it safely."));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->geometry(), QRect(10, 85, 255, 15));

    EXPECT_EQ(field()->geometry(), QRect(10, 60, 252, 20));
    EXPECT_EQ(field()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(m_dialog->focusWidget(), field());
    const struct {
        const char* text;
        QRect rect;
    } buttons[] = {{"&Help", QRect(30, 108, 70, 22)},
                   {"&OK", QRect(110, 108, 70, 22)},
                   {"&Cancel", QRect(190, 108, 70, 22)}};
    for (const auto& b : buttons) {
        MacButton* shown = button(QString::fromLatin1(b.text));
        ASSERT_NE(shown, nullptr) << b.text;
        EXPECT_EQ(shown->geometry(), b.rect) << b.text;
        // The face of the button, clear of its bevel and its text.
        EXPECT_EQ(shown->grab().toImage().pixelColor(5, 5),
                  ThemePalette::colors(ThemePalette::Green).face)
            << b.text;
    }
}

TEST_F(LoginTest, NormalRunAsksForThePasswordWithoutTheHint) {
    storePassword("Secret7");
    open();
    EXPECT_NE(label(QStringLiteral("Please input your password:")), nullptr);
    EXPECT_FALSE(label(QStringLiteral("Please remember it and keep it safely."))->isVisible());
}

struct FirstRunCase {
    const char* name;
    QString entry;
    QStringList messages;
    // For an accepted entry, the size of the password file written.
    qint64 storedSize; // -1: no password file
};

void PrintTo(const FirstRunCase& testCase, std::ostream* os) {
    *os << testCase.name;
}

class LoginFirstRun : public LoginTest, public testing::WithParamInterface<FirstRunCase> {};

TEST_P(LoginFirstRun, StoresOnlyAnAcceptableNewPassword) {
    const FirstRunCase& c = GetParam();
    open();
    EXPECT_EQ(submit(c.entry), c.messages);
    // The dialog keeps the entry as UTF-8 at every OK, even when it refuses it.
    EXPECT_EQ(m_dialog->loginPassword(), c.entry.toUtf8());
    if (c.storedSize < 0) {
        expectRefusedAndSelected(c.entry);
        EXPECT_FALSE(QFileInfo::exists(passwordPath()));
        return;
    }
    EXPECT_TRUE(accepted());
    EXPECT_EQ(QFileInfo(passwordPath()).size(), c.storedSize);
    const Result<std::optional<QByteArray>> stored = PasswordFile::read(passwordPath());
    ASSERT_TRUE(stored) << stored.error().toStdString();
    EXPECT_EQ(stored.value(), c.entry.toUtf8());
}

// Padding always adds 1 to 8 bytes up to a multiple of 8: 4 bytes become 8, 8 become 16, 32 become
// 40. The letter 0xE9 takes 2 bytes in UTF-8, so 16 of them make 32 bytes and are stored, while 17
// make 34 and are refused.
INSTANTIATE_TEST_SUITE_P(
    LoginDialog, LoginFirstRun,
    testing::Values(FirstRunCase{"three", QStringLiteral("abc"), {TooShort}, -1},
                    FirstRunCase{"four", QStringLiteral("abcd"), {}, 8},
                    FirstRunCase{"eight", QStringLiteral("abcdefgh"), {}, 16},
                    FirstRunCase{"thirtyTwo", QString(32, QLatin1Char('k')), {}, 40},
                    FirstRunCase{"thirtyTwoBytes", QString(16, QChar(0xE9)), {}, 40},
                    FirstRunCase{"thirtyFourBytes", QString(17, QChar(0xE9)), {TooManyBytes}, -1}),
    CaseName());

TEST_F(LoginTest, FieldTakesNoThirtyThirdCharacter) {
    open();
    // 33 characters typed, 32 kept: the field takes no more.
    QTest::keyClicks(field(), QString(33, QLatin1Char('x')));
    EXPECT_EQ(field()->text(), QString(32, QLatin1Char('x')));
}

// One dialog goes through three entries in turn. The short one and the one with the wrong case are
// refused, and only the exact password is accepted.
TEST_F(LoginTest, TakesTheEntryAtEveryOkAndAcceptsOnlyTheExactPassword) {
    storePassword("Secret7");
    open();
    EXPECT_EQ(submit(QStringLiteral("abc")), QStringList{TooShort});
    EXPECT_EQ(m_dialog->loginPassword(), QByteArray("abc"));
    expectRefusedAndSelected(QStringLiteral("abc"));

    EXPECT_EQ(submit(QStringLiteral("secret7"), Qt::Key_Return), QStringList{Incorrect});
    EXPECT_EQ(m_dialog->loginPassword(), QByteArray("secret7"));
    expectRefusedAndSelected(QStringLiteral("secret7"));

    EXPECT_EQ(submit(QStringLiteral("Secret7")), QStringList());
    EXPECT_EQ(m_dialog->loginPassword(), QByteArray("Secret7"));
    EXPECT_TRUE(accepted());
}

struct BrokenFileCase {
    const char* name;
    QByteArray bytes; // empty: user.sav is a directory and cannot be read
    QString message;  // empty: the reader's own description of the problem
};

void PrintTo(const BrokenFileCase& testCase, std::ostream* os) {
    *os << testCase.name;
}

class LoginBrokenFile : public LoginTest, public testing::WithParamInterface<BrokenFileCase> {};

// The password file exists but cannot be used. The normal-run label is shown, and every entry is
// refused with the reader's error.
TEST_P(LoginBrokenFile, RefusesEveryEntryAndSaysWhy) {
    const BrokenFileCase& c = GetParam();
    if (c.bytes.isEmpty()) {
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(PasswordFile::FileName));
    } else {
        m_dir.write(PasswordFile::FileName, c.bytes);
    }
    open();
    EXPECT_NE(label(QStringLiteral("Please input your password:")), nullptr);

    // When the case gives no message, the expected text is whatever PasswordFile::read reports for
    // the same file.
    const QString problem =
        c.message.isEmpty() ? PasswordFile::read(passwordPath()).error() : c.message;
    EXPECT_EQ(submit(QStringLiteral("anything")), QStringList{problem});
    expectRefusedAndSelected(QStringLiteral("anything"));
    // Skipped for the directory case, which has no bytes to compare.
    if (!c.bytes.isEmpty()) {
        EXPECT_EQ(m_dir.read(PasswordFile::FileName), c.bytes) << "the file is left alone";
    }
}

// Seven bytes are not a whole 8-byte block, which gives the fixed "parameter error".
INSTANTIATE_TEST_SUITE_P(LoginDialog, LoginBrokenFile,
                         testing::Values(BrokenFileCase{"badLength", QByteArray(7, 'x'),
                                                        QStringLiteral("parameter error")},
                                         BrokenFileCase{"badPadding", badPadding(), {}},
                                         BrokenFileCase{"unreadable", {}, {}}),
                         CaseName());

TEST_F(LoginTest, FailedCreationSaysSoAndCancels) {
    // The store path names an entry that does not exist, so the password file cannot be created
    // there.
    open(m_dir.filePath(QStringLiteral("gone")));
    EXPECT_EQ(submit(QStringLiteral("abcd")), QStringList{CreateFailed});
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
}

TEST_F(LoginTest, CancelEndsWithoutStoringAnything) {
    open();
    QTest::keyClicks(field(), QStringLiteral("abcdef"));
    QTest::mouseClick(button(QStringLiteral("&Cancel")), Qt::LeftButton);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(QFileInfo::exists(passwordPath()));
}

TEST_F(LoginTest, HelpOpensTheHelpPageAndSaysWhenItCannot) {
    open();
    MessageBox::setNextAnswers({true});
    QTest::mouseClick(button(QStringLiteral("&Help")), Qt::LeftButton);
    EXPECT_EQ(m_shell.opened, QList<QUrl>{helpPage});
    EXPECT_TRUE(MessageBox::answeredTexts().isEmpty());
    EXPECT_TRUE(m_dialog->isVisible());

    // The fake shell now reports failure, and the dialog must say so in a message while staying
    // open.
    m_shell.succeeds = false;
    QTest::mouseClick(button(QStringLiteral("&Help")), Qt::LeftButton);
    EXPECT_EQ(
        MessageBox::answeredTexts(),
        QStringList{QStringLiteral("The help page \"/opt/orendel/ox.html\" could not be opened.")});
    EXPECT_TRUE(m_dialog->isVisible());
}

} // namespace orendel
