#pragma once

#include <QString>
#include <QStringList>

namespace orendel {

// Where Orendel keeps its day files, password and settings (the day store).
class DataDirectory {
public:
    // Chosen in this order: the directory given with --data-dir; "User/"
    // beside the executable when it already exists (a portable install);
    // otherwise "Orendel/User/" in the user's data home. Always ends in '/'.
    static QString choose(const QStringList& arguments, const QString& executableDirectory,
                          const QString& dataHome);
    // The day store of this run, from the command line and the environment.
    static QString forThisRun(const QStringList& arguments);
};

} // namespace orendel
