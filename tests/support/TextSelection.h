// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTextEdit;

namespace orendel {

// Selects the characters from `from` to `to` in `editor` as a user's drag
// does: the caret ends at `to`.
void selectText(QTextEdit& editor, int from, int to);

} // namespace orendel
