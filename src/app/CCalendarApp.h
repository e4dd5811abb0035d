#pragma once

#include <QStringList>
#include <QUrl>

class SingleInstance;
class ShellOpener;

// Orendel's start-up: one running copy per user, the data directory, the
// theme, the login and then the main window. The program ends when the main
// window does.
class CCalendarApp {
public:
    CCalendarApp(QStringList arguments, ShellOpener& shell);

    // Runs the program; the exit code of the process.
    int Run();

    // The help page: ox.html beside the executable, else in the installed
    // data directory.
    static QUrl HelpPage();

private:
    QString prepareDayStore() const;

    QStringList m_arguments;
    ShellOpener& m_shell;
};
