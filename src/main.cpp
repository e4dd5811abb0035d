// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Application.h"
#include "platform/DesktopShellOpener.h"
#include "platform/MultimediaAlarmPlayer.h"

#include <QApplication>

using namespace orendel;

int main(int argc, char** argv) {
    Application::prepareProcess();
    MultimediaAlarmPlayer::chooseMediaBackend();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orendel"));
    DesktopShellOpener shell;
    Application app(QApplication::arguments(), shell);
    return app.run();
}
