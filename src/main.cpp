#include "app/CCalendarApp.h"
#include "platform/DesktopShellOpener.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orendel"));
    DesktopShellOpener shell;
    CCalendarApp app(QApplication::arguments(), shell);
    return app.Run();
}
