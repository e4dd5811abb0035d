// SPDX-License-Identifier: GPL-3.0-or-later
// Orendel's start-up on Qt's Wayland platform: the login, the main window and
// the exit question come up as real Wayland windows, are driven with keys
// and leave the files a run writes.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "security/widgets/LoginDialog.h"
#include "ui/MessageBox.h"

#include "FakeShellOpener.h"
#include "TempDir.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace orendel {

namespace {

// Acts on each modal window as it comes up and notes what it saw.
class Driver : public QObject {
public:
    explicit Driver(QByteArray password) : m_password(std::move(password)) {
        connect(&m_poll, &QTimer::timeout, this, &Driver::poll);
        m_poll.start(50);
    }

    QStringList seen; // "Login", "MainWindow", "Question", each once exposed
    bool mainWindowRounded = false;
    bool mainWindowFrameless = false;

private:
    static bool exposed(QWidget* window) {
        return window->windowHandle() != nullptr && window->windowHandle()->isExposed();
    }

    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == m_handled || !exposed(modal))
            return;
        m_handled = modal;
        if (auto* login = qobject_cast<LoginDialog*>(modal))
            logIn(*login);
        else if (auto* main = qobject_cast<MainWindow*>(modal))
            leave(*main);
        else if (qobject_cast<MessageBox*>(modal))
            answerYes(*modal);
    }

    void logIn(LoginDialog& login) {
        seen << QStringLiteral("Login");
        QLineEdit* field = login.findChild<QLineEdit*>();
        QTest::keyClicks(field, QString::fromUtf8(m_password));
        QTest::keyClick(field, Qt::Key_Return);
    }

    void leave(MainWindow& main) {
        seen << QStringLiteral("MainWindow");
        mainWindowRounded = !main.mask().isEmpty();
        mainWindowFrameless = main.windowFlags().testFlag(Qt::FramelessWindowHint);
        // Escape asks the exit question in a window of its own.
        QTimer::singleShot(0, &main, [&main] { QTest::keyClick(&main, Qt::Key_Escape); });
    }

    void answerYes(QWidget& question) {
        seen << QStringLiteral("Question");
        QTest::keyClick(&question, Qt::Key_Return);
    }

    QByteArray m_password;
    QTimer m_poll;
    QWidget* m_handled = nullptr;
};

} // namespace

TEST(Wayland, LogsInShowsTheMainWindowAndExitsThroughTheQuestion) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    TempDir dir;
    FakeShellOpener shell;
    Application app({QStringLiteral("orendel"), QStringLiteral("--data-dir"), dir.path()}, shell);
    Driver driver("Secret-7");
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(driver.seen, (QStringList{"Login", "MainWindow", "Question"}));
    EXPECT_TRUE(driver.mainWindowRounded);
    EXPECT_TRUE(driver.mainWindowFrameless);
    EXPECT_EQ(QFileInfo(dir.path() + QStringLiteral("/user.sav")).size(), 16);
    EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/Orendel.cfg")));
}

} // namespace orendel
