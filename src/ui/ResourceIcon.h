#pragma once

#include <QIcon>
#include <QPixmap>

// Orendel's icons, looked up by their resource numbers (128 is the application
// icon, 133 the close glyph, 152 bold ...). The drawings live in res/icons/ and
// are compiled into the program under ":/icons/". An unknown number gives a
// null icon.
QIcon ResourceIcon(int resourceId);

// The icon as a size x size pixmap at device pixel ratio 1. A drawing of that
// size is used where there is one; otherwise the nearest drawing is stretched.
// A null pixmap for unknown numbers.
QPixmap ResourceIconPixmap(int resourceId, int size);
