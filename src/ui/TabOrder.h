// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QWidget;

namespace orendel {

// Makes Tab visit `stops` in the order given, each after the one before it.
void setTabChain(const QList<QWidget*>& stops);

// `part` and its descendants that can take the focus, in the order Tab
// visits them now; a widget that hands its focus to a proxy is left out.
QList<QWidget*> tabStopsOf(QWidget* part);

} // namespace orendel
