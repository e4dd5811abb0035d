// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopShellOpener.h"

#include <QDesktopServices>

namespace orendel {

bool DesktopShellOpener::open(const QUrl& url) {
    // Returns false when the desktop could not open the address.
    return QDesktopServices::openUrl(url);
}

} // namespace orendel
