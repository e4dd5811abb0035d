// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Result.h"
#include "records/DayStore.h"

class QCommandLineParser;

namespace orendel {

// The diary a command works on: the data directory the windows would use
// (or --data-dir), opened with its password. Nothing in it is written.
class CommandDiary {
public:
    // Adds --data-dir and --password-stdin.
    static void addOptions(QCommandLineParser& parser);
    // The diary's store once the password given matches the diary's.
    static Result<DayStore> open(const QCommandLineParser& parser);
};

} // namespace orendel
