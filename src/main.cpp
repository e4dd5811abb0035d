// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/DesktopShellOpener.h"
#include "platform/MultimediaAlarmPlayer.h"
#include "ui/MacButtonAccessible.h"
#include "ui/MacCheckControlAccessible.h"

#include <QApplication>

using namespace orendel;

int main(int argc, char** argv) {
    Application::prepareProcess();
    // Arguments that need no windows are handled before any QApplication exists; a returned status
    // ends the process with it.
    if (const std::optional<int> status = CommandLine::runBeforeWindows(argc, argv))
        return *status;
    // The media backend is picked through the environment, so this comes before QApplication and
    // before any media object.
    MultimediaAlarmPlayer::chooseMediaBackend();
    QApplication application(argc, argv);
    if (const std::optional<int> status =
            CommandLine::checkWindowArguments(QApplication::arguments()))
        return *status;
    QApplication::setApplicationName(QStringLiteral("Orendel"));
    // Wayland compositors find the desktop entry and its icon by this id.
    QApplication::setDesktopFileName(QStringLiteral("org.orendel.Orendel"));
    MacButtonAccessible::install();
    MacCheckControlAccessible::install();
    // shell is declared before app, so it is destroyed after app.
    DesktopShellOpener shell;
    Application app(QApplication::arguments(), shell);
    return app.run();
}
