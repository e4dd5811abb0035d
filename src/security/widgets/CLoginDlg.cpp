/*
 * Asks for the diary password at login and sets it on the first run. As the dialog opens, it shows
 * a creation prompt and a hint when the directory passed as dayStore holds no password file, and
 * an entry prompt otherwise. OK keeps the entry as UTF-8 and checks its length, then reads the
 * password file. With no file, the entry is written as the new password; a stored password must
 * equal the entry; and a file that cannot be read or decrypted shows its error and leaves the
 * dialog open. Help opens a page through the shell opener and reports a failure.
 */
#include "CLoginDlg.h"

#include "core/AppIdentifier.h"
#include "core/FileUtils.h"
#include "platform/ShellOpener.h"
#include "security/PasswordFile.h"
#include "ui/CMacButton.h"
#include "ui/CSkinLabel.h"
#include "ui/CSkinMessageBox.h"
#include "ui/GdiPainter.h"

#include <QDir>
#include <QLineEdit>

namespace {

const QString TooShort = QStringLiteral("Invalid password, the length of the password must be "
                                        "greater than 4. Please input again.");
const QString TooManyBytes =
    QStringLiteral("Invalid password, it is too long: at most 32 bytes can be stored, and "
                   "letters outside plain ASCII take 2 to 4 bytes each. Please input again.");
const QString Incorrect = QStringLiteral("Incorrect password, please input again.");
const QString CreateFailed =
    QStringLiteral("User config file create failed, please contact us by email.");

} // namespace

CLoginDlg::CLoginDlg(const QString& dayStore, ShellOpener& shell, const QUrl& helpPage,
                     QWidget* parent)
    : CSkinDialog(parent), m_dayStore(dayStore), m_shell(shell), m_helpPage(helpPage) {}

QString CLoginDlg::passwordPath() const {
    return QDir(m_dayStore).filePath(PasswordFile::FileName);
}

void CLoginDlg::OnInitDialog() {
    resize(280, 145);
    CenterWindow();
    setWindowTitle(AppIdentifier + QStringLiteral(" - Login"));
    CSkinDialog::OnInitDialog();

    // The prompt and the hint are chosen once, as the dialog opens.
    const bool firstRun = !FileExists(passwordPath());
    auto* prompt = new CSkinLabel(firstRun ? QStringLiteral("Please initialize a new password:")
                                           : QStringLiteral("Please input your password:"),
                                  ClientArea());
    prompt->setGeometry(GdiPainter::gdiRect(10, 37, 270, 52));

    m_field = new QLineEdit(ClientArea());
    m_field->setGeometry(GdiPainter::gdiRect(10, 60, 262, 80));
    m_field->setEchoMode(QLineEdit::Password);
    // This caps characters, not bytes; the byte length is checked in entryHasValidLength.
    m_field->setMaxLength(MaxLength);

    auto* hint =
        new CSkinLabel(QStringLiteral("Please remember it and keep it safely."), ClientArea());
    hint->setGeometry(GdiPainter::gdiRect(10, 85, 265, 100));
    hint->setVisible(firstRun);

    const struct {
        QString text;
        QRect rect;
        void (CLoginDlg::*action)();
    } buttons[] = {
        {QStringLiteral("&Help"), GdiPainter::gdiRect(30, 108, 100, 130), &CLoginDlg::openHelp},
        {QStringLiteral("&OK"), GdiPainter::gdiRect(110, 108, 180, 130), &CLoginDlg::accept},
        {QStringLiteral("&Cancel"), GdiPainter::gdiRect(190, 108, 260, 130), &CLoginDlg::reject},
    };
    for (const auto& b : buttons) {
        auto* button = new CMacButton(b.text, ClientArea());
        button->setGeometry(b.rect);
        button->SetTheme(GetThemeId());
        // The pointer to accept names this class's override, so OK runs the password check instead
        // of closing the dialog at once.
        connect(button, &CMacButton::clicked, this, b.action);
    }
    m_field->setFocus();
}

void CLoginDlg::accept() {
    // The entry is kept as UTF-8 before the checks, since the maximum is measured in these bytes.
    m_loginPassword = m_field->text().toUtf8();
    if (!entryHasValidLength())
        return;
    const Result<std::optional<QByteArray>> stored = PasswordFile::read(passwordPath());
    if (!stored) {
        // A password file that is there but cannot be used never lets anyone in.
        ShowMessage(stored.error(), this);
        selectEntry();
    } else if (stored.value()) {
        checkStoredPassword(*stored.value());
    } else {
        createPassword();
    }
}

bool CLoginDlg::entryHasValidLength() {
    // The minimum counts the field's UTF-16 characters, while the maximum below counts UTF-8
    // bytes: twenty letters 'é' are 20 characters but 40 bytes.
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

void CLoginDlg::checkStoredPassword(const QByteArray& stored) {
    // Bytes are compared exactly, with no trimming, and capitals differ from small letters.
    if (stored == m_loginPassword)
        CSkinDialog::accept();
    else
        refuseEntry(Incorrect);
}

void CLoginDlg::createPassword() {
    // When the new file cannot be written, the dialog is rejected, so nobody logs in without a
    // stored password.
    if (!PasswordFile::write(passwordPath(), m_loginPassword)) {
        ShowSkinMessage(CreateFailed, GetThemeId());
        reject();
        return;
    }
    CSkinDialog::accept();
}

void CLoginDlg::refuseEntry(const QString& message) {
    ShowSkinMessage(message, GetThemeId());
    selectEntry();
}

void CLoginDlg::selectEntry() {
    m_field->setFocus();
    m_field->selectAll();
}

void CLoginDlg::openHelp() {
    if (!m_shell.open(m_helpPage)) {
        // PreferLocalFile shows a local file as its path rather than as a file URL.
        const QString page = m_helpPage.toDisplayString(QUrl::PreferLocalFile);
        ShowSkinMessage(QStringLiteral("The help page \"%1\" could not be opened.").arg(page),
                        GetThemeId());
    }
}
