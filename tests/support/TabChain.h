// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QWidget;

namespace orendel {

// The controls of `window` that Tab visits, in the order it visits them,
// starting after the window itself: each by its accessible name, or its
// class name when it has none.
QStringList tabChain(QWidget& window);

// The same, found by pressing Tab from the first control until the focus
// comes back to it; a control that takes several presses is named once.
QStringList tabPresses(QWidget& window);

} // namespace orendel
