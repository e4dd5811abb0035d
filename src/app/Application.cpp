// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include "DataDirectory.h"
#include "MainWindow.h"
#include "TrayIcon.h"

#include "core/AppIdentifier.h"
#include "core/FileUtils.h"
#include "platform/ShellOpener.h"
#include "platform/SingleInstance.h"
#include "records/ConfigFile.h"
#include "security/widgets/LoginDialog.h"
#include "ui/MessageBox.h"
#include "ui/Theme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <csignal>

namespace orendel {

namespace {

const QString HelpFileName = QStringLiteral("ox.html");

} // namespace

Application::Application(QStringList arguments, ShellOpener& shell)
    : m_arguments(std::move(arguments)), m_shell(shell) {}

QUrl Application::helpPage() {
    // The copy beside the executable wins; the installed path is returned even when no file exists
    // there.
    const QString beside = moduleDirectory() + HelpFileName;
    if (QFileInfo::exists(beside))
        return QUrl::fromLocalFile(beside);
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral("../share/orendel/") + HelpFileName);
    // cleanPath() folds the "..", so an executable in /usr/bin gives /usr/share/orendel/ox.html.
    return QUrl::fromLocalFile(QDir::cleanPath(installed));
}

void Application::prepareProcess() {
    // Ignoring SIGXFSZ leaves an oversized write to fail with an error that the saving code can
    // report.
    std::signal(SIGXFSZ, SIG_IGN);
}

int Application::run() {
    DataDirectory store(DataDirectory::forThisRun(m_arguments));
    // Start-up goes on without the directory; saving will then say what fails.
    if (const Result<void> created = store.create(); !created)
        showMessage(created.error(), nullptr);
    // The instance name includes the data directory's path, so runs on different directories do
    // not block each other.
    SingleInstance instance(SingleInstance::nameFor(AppIdentifier, store.path()));
    const Result<DataDirectory::Claim> claim = store.claim(instance);
    if (!claim) {
        showMessage(claim.error(), nullptr);
        // Exit code 1 only when claiming the directory fails outright.
        return 1;
    }
    // Any claim other than Ours ends the run with code 0 and opens no window.
    if (claim.value() == DataDirectory::Claim::Ours)
        runWindows(store.path(), instance);
    return 0;
}

void Application::runWindows(const QString& dayStore, SingleInstance& instance) {
    const QUrl help = helpPage();

    // The lambda keeps a reference to m_shell, so this Application must outlive the login dialog.
    const auto openLink = [this](const QUrl& url) { return m_shell.open(url); };
    LoginDialog login(dayStore, openLink, help);
    Theme::set(login, ConfigFile::readThemeId(dayStore));
    QObject::connect(&instance, &SingleInstance::raiseRequested, &login,
                     [&login] { login.bringForward(); });
    if (login.exec() != QDialog::Accepted)
        return;
    // From here raise requests go only to the main window, not to the finished login.
    QObject::disconnect(&instance, nullptr, &login, nullptr);

    // The password the user logged in with is handed to the main window, which opens and saves the
    // day files with it.
    MainWindow mainWindow(dayStore, login.loginPassword(), m_shell, help, TrayIcon::isAvailable());
    QObject::connect(&instance, &SingleInstance::raiseRequested, &mainWindow,
                     [&mainWindow] { mainWindow.bringForward(); });
    // exec() blocks until the main window ends; run() then returns 0.
    mainWindow.exec();
}

} // namespace orendel
