/*
 * Runs the start-up in a fixed order: claim the per-user single instance or hand over to the
 * running copy, prepare the data directory, show the themed login and then the main window. While
 * either window is up, a raise request from another copy brings it forward. Every path returns
 * exit code 0.
 */
#include "CCalendarApp.h"

#include "CCalendarDlg.h"
#include "CTrayIcon.h"
#include "DataDirectory.h"

#include "core/AppIdentifier.h"
#include "core/FileUtils.h"
#include "platform/SingleInstance.h"
#include "records/ConfigFile.h"
#include "security/widgets/CLoginDlg.h"
#include "ui/CSkinMessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString HelpFileName = QStringLiteral("ox.html");

// Brings `window` forward unless it is hidden (in the tray).
void bringForward(QWidget& window) {
    // A raise request while the window sits hidden in the tray does nothing.
    if (!window.isVisible())
        return;
    // A minimized window is restored first, so raise() and activateWindow() act on a shown window.
    if (window.isMinimized())
        window.showNormal();
    window.raise();
    window.activateWindow();
}

} // namespace

CCalendarApp::CCalendarApp(QStringList arguments, ShellOpener& shell)
    : m_arguments(std::move(arguments)), m_shell(shell) {}

QUrl CCalendarApp::HelpPage() {
    const QString beside = GetModuleDirectory() + HelpFileName;
    if (QFileInfo::exists(beside))
        return QUrl::fromLocalFile(beside);
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral("../share/orendel/") + HelpFileName);
    return QUrl::fromLocalFile(QDir::cleanPath(installed));
}

QString CCalendarApp::prepareDayStore() const {
    const QString dayStore = DataDirectory::forThisRun(m_arguments);
    // Start-up goes on without the directory; saving will then say what fails.
    const Status created = CreateDirectoryPath(dayStore);
    // A failed directory creation is only reported; the directory's path is returned all the same.
    if (!created)
        ShowMessage(created.error(), nullptr);
    return dayStore;
}

int CCalendarApp::Run() {
    SingleInstance instance(SingleInstance::nameForCurrentUser(AppIdentifier));
    // The claim is per user only and happens before the data directory is made, so a second start
    // with another directory also stops here.
    if (!instance.claim()) {
        // The second copy asks the first to come forward and quits without opening any window.
        instance.notifyRunningCopy();
        return 0;
    }
    const QString dayStore = prepareDayStore();
    const QUrl helpPage = HelpPage();

    CLoginDlg login(dayStore, m_shell, helpPage);
    login.SetThemeId(ConfigFile::readThemeId(dayStore));
    QObject::connect(&instance, &SingleInstance::raiseRequested, &login,
                     [&login] { bringForward(login); });
    // A cancelled login ends the program without a main window.
    if (login.exec() != QDialog::Accepted)
        return 0;
    // From here raise requests go only to the main window, not to the finished login.
    QObject::disconnect(&instance, nullptr, &login, nullptr);

    CCalendarDlg mainWindow(dayStore, login.LoginPassword(), m_shell, helpPage,
                            CTrayIcon::IsAvailable());
    QObject::connect(&instance, &SingleInstance::raiseRequested, &mainWindow,
                     [&mainWindow] { bringForward(mainWindow); });
    mainWindow.exec();
    return 0;
}
