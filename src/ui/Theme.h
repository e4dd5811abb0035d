// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ThemePalette.h"

class QEvent;
class QWidget;

namespace orendel {

// The theme of the windows. It is set once on a window and reaches every
// widget in it and every window it owns (its dialogs and menus): a widget's
// theme is the one set on the nearest widget up its parent chain, Silver when
// there is none. A window given a theme of its own keeps it whatever its
// owner shows.
//
// Setting or clearing a theme sends every widget of the window, and of the
// windows it owns, an event that affects() recognises, then repaints it.
// Widgets that keep something made from the theme (a background colour, a
// gradient) renew it on that event; the others read the theme as they paint.
class Theme {
public:
    // The theme `widget` shows; Silver for no widget.
    static int of(const QWidget* widget);
    // The palette row of that theme.
    static ThemeColors colorsOf(const QWidget* widget);
    // Gives `window` a theme of its own.
    static void set(QWidget& window, int themeId);
    // `window` shows its owner's theme again.
    static void clear(QWidget& window);
    // The event may have changed the receiver's theme: a theme was set or
    // cleared on it or above it, or it was moved to another parent.
    static bool affects(const QEvent* event);

private:
    static void notify(QWidget& window);
};

} // namespace orendel
