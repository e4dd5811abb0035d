// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandDiary.h"

#include "DataDirectory.h"
#include "TerminalPassword.h"
#include "security/PasswordFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

namespace orendel {

namespace {

// Each name serves both for adding the option and for asking whether it was given, so the two
// cannot drift apart.
const QString DataDirName = QStringLiteral("data-dir");
const QString PasswordStdinName = QStringLiteral("password-stdin");

} // namespace

void CommandDiary::addOptions(QCommandLineParser& parser) {
    parser.addOption({DataDirName,
                      QStringLiteral("Use the diary in <DIR> instead of the usual place."),
                      QStringLiteral("DIR")});
    parser.addOption({PasswordStdinName,
                      QStringLiteral("Read the password from the first line of standard input.")});
}

Result<DayStore> CommandDiary::open(const QCommandLineParser& parser) {
    // The list is rebuilt in the form DataDirectory::forThisRun takes, program path first, so a
    // command resolves the same directory as the windows; --data-dir is added only when given.
    QStringList arguments{QCoreApplication::applicationFilePath()};
    if (parser.isSet(DataDirName))
        arguments << QStringLiteral("--data-dir") << parser.value(DataDirName);
    const QString directory = DataDirectory::forThisRun(arguments);
    const Result<std::optional<QByteArray>> stored =
        PasswordFile::read(PasswordFile::pathIn(directory));
    if (!stored)
        return Result<DayStore>::failure(stored.error());
    // A readable password file with no password means no diary exists, which is reported without
    // asking for a password.
    if (!stored.value())
        return Result<DayStore>::failure(
            QStringLiteral("There is no diary in %1: no password was ever set there.")
                .arg(QDir::toNativeSeparators(directory)));
    // The password is asked for only once the diary is known to exist; with --password-stdin it
    // comes from standard input.
    const Result<QByteArray> password = TerminalPassword::read(parser.isSet(PasswordStdinName));
    if (!password)
        return Result<DayStore>::failure(password.error());
    // Byte-for-byte comparison with the stored value; the store is then opened with the password
    // typed.
    if (password.value() != *stored.value())
        return Result<DayStore>::failure(QStringLiteral("Incorrect password."));
    return Result<DayStore>::success(DayStore(directory, password.value()));
}

} // namespace orendel
