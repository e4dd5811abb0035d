// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminalPassword.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace orendel {

// Standard input is read as a plain line when that is asked for or when it is not a terminal (a
// pipe or a file), since echo can only be switched off on a terminal.
Result<QByteArray> TerminalPassword::read(bool fromStandardInput) {
    if (fromStandardInput || !::isatty(STDIN_FILENO))
        return readLine();
    return askWithoutEcho();
}

Result<QByteArray> TerminalPassword::readLine() {
    std::string line;
    int c;
    // Reads up to the first newline or the end of input; the newline is not kept, and anything
    // after it stays unread.
    while ((c = std::getchar()) != EOF && c != '\n')
        line.push_back(static_cast<char>(c));
    // Only an end of input with nothing read fails; a line holding just "\n" succeeds with an
    // empty password.
    if (line.empty() && c == EOF)
        return Result<QByteArray>::failure(
            QStringLiteral("No password was given on standard input."));
    // A line ending in "\r\n" loses its carriage return too, so "abc\r\n" gives "abc".
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return Result<QByteArray>::success(QByteArray::fromStdString(line));
}

Result<QByteArray> TerminalPassword::askWithoutEcho() {
    termios saved{};
    ::tcgetattr(STDIN_FILENO, &saved);
    termios silent = saved;
    silent.c_lflag &= ~tcflag_t{ECHO};
    // Echo goes off before the prompt shows, so nothing typed after it is lost.
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    std::fputs("Password: ", stderr);
    std::fflush(stderr);
    Result<QByteArray> password = readLine();
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // The Enter key was not echoed, so this newline moves the terminal past the prompt.
    std::fputs("\n", stderr);
    return password;
}

} // namespace orendel
