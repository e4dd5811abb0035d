// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ShellOpener.h"

namespace orendel {

// Opens addresses through the desktop (xdg-open and friends).
class DesktopShellOpener : public ShellOpener {
public:
    bool open(const QUrl& url) override;
};

} // namespace orendel
