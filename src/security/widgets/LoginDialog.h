// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/SkinnedDialog.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QLineEdit;

namespace orendel {

class SkinLabel;

// The login asked before the main window opens. When the data directory holds
// no password file yet it asks for a new password and stores it; otherwise it
// accepts only the stored password. The dialog ends with accept() once the
// password is accepted or created, and with reject() when the user cancels or
// a new password cannot be stored. Its messages show the dialog's theme.
class LoginDialog : public SkinnedDialog {
    Q_OBJECT
public:
    static constexpr int MinLength = 4;
    // Characters the field takes, and bytes a day file's stamp can hold.
    static constexpr int MaxLength = 32;

    // Opens an address in the desktop's own program; false when it cannot.
    using LinkOpener = std::function<bool(const QUrl&)>;

    // `dayStore` is the data directory; `helpPage` is what Help opens
    // through `openLink`.
    LoginDialog(const QString& dayStore, LinkOpener openLink, const QUrl& helpPage,
                QWidget* parent = nullptr);

    // The field's text as UTF-8, taken at every OK before any check: after
    // accept() the accepted password, after a refusal the refused entry.
    const QByteArray& loginPassword() const { return m_loginPassword; }

    // OK and Enter: checks the entry and ends the dialog only when it passes.
    void accept() override;

protected:
    void onInitDialog() override;

private:
    bool entryHasValidLength();
    void checkStoredPassword(const QByteArray& stored);
    void createPassword();
    void refuseEntry(const QString& message);
    void selectEntry();
    void openHelp();

    QString m_dayStore;
    LinkOpener m_openLink;
    QUrl m_helpPage;
    QByteArray m_loginPassword;
    QLineEdit* m_field = nullptr;
};

} // namespace orendel
