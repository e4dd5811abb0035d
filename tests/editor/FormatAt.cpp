// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormatAt.h"

#include <QTextCursor>
#include <QTextDocument>

namespace orendel {

RtfCharFormat formatAt(QTextDocument& page, int position) {
    QTextCursor cursor(&page);
    // QTextCursor::charFormat() returns the format of the character before the cursor, so the
    // cursor is set one past `position`.
    cursor.setPosition(position + 1);
    return RtfCharFormat::resolve(cursor.charFormat(), page.defaultFont());
}

} // namespace orendel
