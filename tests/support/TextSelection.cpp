// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextSelection.h"

#include <QTextCursor>
#include <QTextEdit>

namespace orendel {

// Setting `from` first places the anchor, and KeepAnchor then moves only the position, so a `to`
// below `from` selects backwards.
void selectText(QTextEdit& editor, int from, int to) {
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

} // namespace orendel
