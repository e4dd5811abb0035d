// SPDX-License-Identifier: GPL-3.0-or-later
#include "TabChain.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

namespace orendel {

namespace {

// Tab can stop at a widget only when its focus policy includes Tab, it is enabled, it is visible
// within `window`, and it has no focus proxy, which would take the focus in its place.
bool takesTab(const QWidget& widget, const QWidget& window) {
    return widget.focusPolicy() & Qt::TabFocus && widget.isEnabled() &&
           widget.isVisibleTo(&window) && widget.focusProxy() == nullptr;
}

// The accessible name is preferred so the chain reads as a screen reader would announce it; an
// unnamed widget falls back to its class name.
QString describe(QWidget& widget) {
    const QString name = QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Name);
    return name.isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : name;
}

} // namespace

// Walks Qt's focus chain, which is circular, from the widget after the window until it comes back
// round to the window, keeping only the widgets Tab can stop at.
QStringList tabChain(QWidget& window) {
    QStringList chain;
    for (QWidget* widget = window.nextInFocusChain(); widget != &window;
         widget = widget->nextInFocusChain()) {
        if (takesTab(*widget, window))
            chain << describe(*widget);
    }
    return chain;
}

// The window is made active first, so focusWidget() reports the focus that key presses move. The
// first widget able to take Tab gets the focus, and Tab is then pressed until the focus returns to
// it. When no widget can take Tab, the search ends on the window itself.
QStringList tabPresses(QWidget& window) {
    QApplication::setActiveWindow(&window);
    QWidget* first = window.nextInFocusChain();
    while (first != &window && !takesTab(*first, window))
        first = first->nextInFocusChain();
    first->setFocus(Qt::TabFocusReason);
    QStringList presses{describe(*first)};
    QWidget* last = first;
    // At most 100 presses, so a chain that never leads back to the first control ends the list
    // instead of looping.
    for (int step = 0; step < 100; ++step) {
        // A rich-text page types Tab; Ctrl+Tab leaves it, as in every text editor.
        QWidget* from = QApplication::focusWidget();
        const auto* page = qobject_cast<QTextEdit*>(from);
        const bool typesTab = page && !page->isReadOnly() && !page->tabChangesFocus();
        QTest::keyClick(from, Qt::Key_Tab, typesTab ? Qt::ControlModifier : Qt::NoModifier);
        QWidget* focus = QApplication::focusWidget();
        if (focus == first)
            break;
        // A time editor takes Tab from field to field before it lets go.
        if (focus != last)
            presses << describe(*focus);
        last = focus;
    }
    return presses;
}

} // namespace orendel
