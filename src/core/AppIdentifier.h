// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1String>

namespace orendel {

// The program's identifier: the name of the single-instance lock, the title of
// the main window, the caption of plain message boxes and the start of every
// dialog title.
inline constexpr QLatin1String AppIdentifier("Orendal");

} // namespace orendel
