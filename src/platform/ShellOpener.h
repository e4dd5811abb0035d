// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>

namespace orendel {

// Opens a document, a web page or a mail link in the desktop's own program.
// Windows take one of these so that tests can see what would be opened.
class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    // False when the desktop has no program for the address.
    virtual bool open(const QUrl& url) = 0;
};

} // namespace orendel
