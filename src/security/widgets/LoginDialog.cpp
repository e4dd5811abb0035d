// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoginDialog.h"

#include "core/AppIdentifier.h"
#include "core/FileUtils.h"
#include "security/PasswordFile.h"
#include "ui/GdiPainter.h"
#include "ui/MacButton.h"
#include "ui/MessageBox.h"
#include "ui/SkinLabel.h"

#include <QLineEdit>

namespace orendel {

namespace {

// Fewer than MinLength characters, counted in UTF-16 units before any UTF-8 conversion.
const QString TooShort = QStringLiteral("Invalid password, the length of the password must be "
                                        "greater than 4. Please input again.");
// Needed beside the field's character cap: MaxLength limits characters, yet 20 characters of two
// UTF-8 bytes each make 40 bytes, above the 32 that fit.
const QString TooManyBytes =
    QStringLiteral("Invalid password, it is too long: at most 32 bytes can be stored, and "
                   "letters outside plain ASCII take 2 to 4 bytes each. Please input again.");
const QString Incorrect = QStringLiteral("Incorrect password, please input again.");
const QString CreateFailed =
    QStringLiteral("User config file create failed, please contact us by email.");

} // namespace

// Only stores its arguments; widgets, m_field included, are built in onInitDialog().
LoginDialog::LoginDialog(const QString& dayStore, LinkOpener openLink, const QUrl& helpPage,
                         QWidget* parent)
    : SkinnedDialog(parent), m_dayStore(dayStore), m_openLink(std::move(openLink)),
      m_helpPage(helpPage) {}

void LoginDialog::onInitDialog() {
    resize(280, 145);
    centerWindow();
    setWindowTitle(AppIdentifier + QStringLiteral(" - Login"));
    SkinnedDialog::onInitDialog();

    // The prompt and the hint are chosen once, as the dialog opens.
    const bool firstRun = !fileExists(PasswordFile::pathIn(m_dayStore));
    auto* prompt = new SkinLabel(firstRun ? QStringLiteral("Please initialize a new password:")
                                          : QStringLiteral("Please input your password:"),
                                 clientArea());
    prompt->setGeometry(GdiPainter::gdiRect(10, 37, 270, 52));

    m_field = new QLineEdit(clientArea());
    m_field->setGeometry(GdiPainter::gdiRect(10, 60, 262, 80));
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setMaxLength(MaxLength);

    auto* hint =
        new SkinLabel(QStringLiteral("Please remember it and keep it safely."), clientArea());
    hint->setGeometry(GdiPainter::gdiRect(10, 85, 265, 100));
    hint->setVisible(firstRun);

    // Each entry pairs a label and rectangle with a member to run; &LoginDialog::accept is the
    // override below, so OK runs the checks first.
    const struct {
        QString text;
        QRect rect;
        void (LoginDialog::*action)();
    } buttons[] = {
        {QStringLiteral("&Help"), GdiPainter::gdiRect(30, 108, 100, 130), &LoginDialog::openHelp},
        {QStringLiteral("&OK"), GdiPainter::gdiRect(110, 108, 180, 130), &LoginDialog::accept},
        {QStringLiteral("&Cancel"), GdiPainter::gdiRect(190, 108, 260, 130), &LoginDialog::reject},
    };
    for (const auto& b : buttons) {
        auto* button = new MacButton(b.text, clientArea());
        button->setGeometry(b.rect);
        connect(button, &MacButton::clicked, this, b.action);
    }
    m_field->setFocus();
}

void LoginDialog::accept() {
    // Taken before any check, so a refused entry is still readable through loginPassword()
    // afterwards.
    m_loginPassword = m_field->text().toUtf8();
    if (!entryHasValidLength())
        return;
    // Three outcomes: an error when the file exists but cannot be used, an empty optional when
    // there is none yet, otherwise the stored bytes.
    const Result<std::optional<QByteArray>> stored =
        PasswordFile::read(PasswordFile::pathIn(m_dayStore));
    if (!stored) {
        // A password file that is there but cannot be used never lets anyone in.
        showMessage(stored.error(), this);
        selectEntry();
    } else if (stored.value()) {
        checkStoredPassword(*stored.value());
    } else {
        createPassword();
    }
}

bool LoginDialog::entryHasValidLength() {
    if (m_field->text().size() < MinLength) {
        refuseEntry(TooShort);
        return false;
    }
    // Day files stamp at most 32 bytes of the password.
    if (m_loginPassword.size() > MaxLength) {
        refuseEntry(TooManyBytes);
        return false;
    }
    return true;
}

void LoginDialog::checkStoredPassword(const QByteArray& stored) {
    // Compares the UTF-8 bytes exactly; only a match ends the dialog, through the base accept() so
    // this override is not re-entered.
    if (stored == m_loginPassword)
        SkinnedDialog::accept();
    else
        refuseEntry(Incorrect);
}

void LoginDialog::createPassword() {
    // A password that cannot be stored ends the dialog as Cancel does.
    if (!PasswordFile::write(PasswordFile::pathIn(m_dayStore), m_loginPassword)) {
        showSkinMessage(CreateFailed, this);
        reject();
        return;
    }
    SkinnedDialog::accept();
}

// After the message the whole entry is selected, so typing again replaces it.
void LoginDialog::refuseEntry(const QString& message) {
    showSkinMessage(message, this);
    selectEntry();
}

void LoginDialog::selectEntry() {
    m_field->setFocus();
    m_field->selectAll();
}

void LoginDialog::openHelp() {
    // The opener returns false on failure; a file URL is then named as a local path.
    if (!m_openLink(m_helpPage)) {
        const QString page = m_helpPage.toDisplayString(QUrl::PreferLocalFile);
        showSkinMessage(QStringLiteral("The help page \"%1\" could not be opened.").arg(page),
                        this);
    }
}

} // namespace orendel
