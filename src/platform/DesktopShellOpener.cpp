#include "DesktopShellOpener.h"

#include <QDesktopServices>

namespace orendel {

bool DesktopShellOpener::open(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

} // namespace orendel
