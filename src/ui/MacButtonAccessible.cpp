// SPDX-License-Identifier: GPL-3.0-or-later
#include "MacButtonAccessible.h"

#include "MacButton.h"

namespace orendel {

namespace {

// Qt calls this factory with a class name and the object. It answers only for the exact MacButton
// class name and returns nullptr for every other name, which is what makes the static_cast to
// MacButton valid.
QAccessibleInterface* createFor(const QString& className, QObject* object) {
    if (className != QLatin1String(MacButton::staticMetaObject.className()))
        return nullptr;
    return new MacButtonAccessible(static_cast<MacButton*>(object));
}

// "&Close" reads "Close".
QString withoutMnemonic(QString text) {
    return text.remove(QLatin1Char('&'));
}

} // namespace

MacButtonAccessible::MacButtonAccessible(MacButton* button)
    : QAccessibleWidget(button, QAccessible::Button) {}

void MacButtonAccessible::install() {
    QAccessible::removeFactory(createFor); // at most once in the list
    QAccessible::installFactory(createFor);
}

MacButton* MacButtonAccessible::button() const {
    return static_cast<MacButton*>(widget());
}

// The name is looked up in order: the accessible name if one is set, then the caption with every
// '&' removed, then the tooltip for a button without text. For example, "&OK" with no accessible
// name reads "OK". All other text kinds come from the base class.
QString MacButtonAccessible::text(QAccessible::Text kind) const {
    if (kind != QAccessible::Name)
        return QAccessibleWidget::text(kind);
    if (!button()->accessibleName().isEmpty())
        return button()->accessibleName();
    if (!button()->text().isEmpty())
        return withoutMnemonic(button()->text());
    return button()->toolTip();
}

QAccessible::State MacButtonAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // Only toggle and latch buttons are checkable. They count as checked only in State::Down, so a
    // Hot button reads as unchecked; pressed comes from QAbstractButton::isDown.
    if (button()->mode() != MacButton::Mode::Push) {
        state.checkable = true;
        state.checked = button()->state() == MacButton::State::Down;
    }
    state.pressed = button()->isDown();
    return state;
}

QStringList MacButtonAccessible::actionNames() const {
    return {pressAction()};
}

// Any other action name is ignored; activate() applies the click mode, then emits clicked().
void MacButtonAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction())
        button()->activate();
}

} // namespace orendel
