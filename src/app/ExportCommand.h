// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace orendel {

// "orendel export": writes the diary into a folder as HTML, Markdown, text,
// RTF or PDF. Exits 0 when the export was written, 1 when it was not (a
// wrong password, a folder holding an earlier export, a write that failed),
// 2 for arguments it cannot use.
class ExportCommand {
public:
    // `arguments` are the program's, "export" the first after the program.
    static int run(const QStringList& arguments);
};

} // namespace orendel
