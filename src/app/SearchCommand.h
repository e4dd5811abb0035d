// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace orendel {

// "orendel search WORDS...": prints the days whose page contains the words
// (YYYY-MM-DD, one a line, in date order), matched as the window's search
// through all diaries matches them. Exits 0 when a day was found, 1 when none
// was, 2 on an error.
class SearchCommand {
public:
    // `arguments` are the program's, "search" the first after the program.
    static int run(const QStringList& arguments);
};

} // namespace orendel
