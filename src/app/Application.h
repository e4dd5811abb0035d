// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QUrl>

namespace orendel {

class SingleInstance;
class ShellOpener;

// Orendel's start-up: the data directory, one running copy per user and
// directory, the theme, the login and then the main window. The program ends
// when the main window does.
class Application {
public:
    Application(QStringList arguments, ShellOpener& shell);

    // Process-wide settings, made before anything else: a write beyond the
    // file-size limit fails and is reported like a full disk, instead of
    // SIGXFSZ ending the program in the middle of a save.
    static void prepareProcess();

    // Runs the program; the exit code of the process.
    int run();

    // The help page: ox.html beside the executable, else in the installed
    // data directory.
    static QUrl helpPage();

private:
    // The login, then the main window, on the prepared data directory.
    void runWindows(const QString& dayStore, SingleInstance& instance);

    QStringList m_arguments;
    ShellOpener& m_shell;
};

} // namespace orendel
