// SPDX-License-Identifier: GPL-3.0-or-later
#include "MacCheckControlAccessible.h"

#include "MacCheckBox.h"
#include "MacRadioButton.h"

namespace orendel {

namespace {

QAccessibleInterface* createFor(const QString& className, QObject* object) {
    // The factory matches the exact class names of the check box and the radio button. Both derive
    // from MacCheckControl, so the static_cast to it holds; any other name gets nullptr.
    if (className == QLatin1String(MacCheckBox::staticMetaObject.className()) ||
        className == QLatin1String(MacRadioButton::staticMetaObject.className()))
        return new MacCheckControlAccessible(static_cast<MacCheckControl*>(object));
    return nullptr;
}

} // namespace

MacCheckControlAccessible::MacCheckControlAccessible(MacCheckControl* control)
    : QAccessibleWidget(control, qobject_cast<MacRadioButton*>(control) != nullptr
                                     ? QAccessible::RadioButton
                                     : QAccessible::CheckBox) {}

void MacCheckControlAccessible::install() {
    QAccessible::removeFactory(createFor); // at most once in the list
    QAccessible::installFactory(createFor);
}

MacCheckControl* MacCheckControlAccessible::control() const {
    return static_cast<MacCheckControl*>(widget());
}

QString MacCheckControlAccessible::text(QAccessible::Text kind) const {
    // Without an accessible name, the raw text is the name, '&' included; an empty text gives an
    // empty name.
    if (kind == QAccessible::Name && control()->accessibleName().isEmpty())
        return control()->text();
    return QAccessibleWidget::text(kind);
}

QAccessible::State MacCheckControlAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // Both kinds are always checkable. pressed is true while the left button or Space is held on
    // the control.
    state.checkable = true;
    state.checked = control()->check();
    state.pressed = control()->isPressed();
    return state;
}

} // namespace orendel
