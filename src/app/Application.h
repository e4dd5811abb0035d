#pragma once

#include <QStringList>
#include <QUrl>

namespace orendel {

class SingleInstance;
class ShellOpener;

// Orendel's start-up: one running copy per user, the data directory, the
// theme, the login and then the main window. The program ends when the main
// window does.
class Application {
public:
    Application(QStringList arguments, ShellOpener& shell);

    // Runs the program; the exit code of the process.
    int run();

    // The help page: ox.html beside the executable, else in the installed
    // data directory.
    static QUrl helpPage();

private:
    QString prepareDayStore() const;

    QStringList m_arguments;
    ShellOpener& m_shell;
};

} // namespace orendel
