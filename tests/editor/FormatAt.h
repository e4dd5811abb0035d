// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/RtfCharFormat.h"

class QTextDocument;

namespace orendel {

// The resolved format of the character at `position` of `page`.
RtfCharFormat formatAt(QTextDocument& page, int position);

} // namespace orendel
