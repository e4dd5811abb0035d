// SPDX-License-Identifier: GPL-3.0-or-later
#include "Theme.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace orendel {

namespace {

// The dynamic property that holds a window's own theme.
constexpr char ThemeProperty[] = "orendelTheme";

QEvent::Type themeChange() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace

int Theme::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant own = w->property(ThemeProperty);
        if (own.isValid())
            return own.toInt();
    }
    return ThemePalette::Silver;
}

ThemeColors Theme::colorsOf(const QWidget* widget) {
    return ThemePalette::colors(of(widget));
}

void Theme::set(QWidget& window, int themeId) {
    window.setProperty(ThemeProperty, themeId);
    notify(window);
}

void Theme::clear(QWidget& window) {
    window.setProperty(ThemeProperty, QVariant());
    notify(window);
}

bool Theme::affects(const QEvent* event) {
    return event->type() == themeChange() || event->type() == QEvent::ParentChange;
}

// Parents hear of the change before their children, so a window has renewed
// what its controls inherit (its palette) before they repaint.
void Theme::notify(QWidget& window) {
    QEvent event(themeChange());
    QCoreApplication::sendEvent(&window, &event);
    window.update();
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        QCoreApplication::sendEvent(widget, &event);
        widget->update();
    }
}

} // namespace orendel
