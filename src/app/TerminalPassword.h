// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Result.h"

#include <QByteArray>

namespace orendel {

// The diary's password for a command: asked on the terminal without echo, or
// read as the first line of standard input when that is not a terminal or
// reading it from there was asked for.
class TerminalPassword {
public:
    static Result<QByteArray> read(bool fromStandardInput);

private:
    static Result<QByteArray> readLine();
    static Result<QByteArray> askWithoutEcho();
};

} // namespace orendel
