// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

namespace orendel {

class MacCheckControl;

// What a screen reader learns of a Mac-style check box or radio button: its
// text as its name, its role and whether it is checked.
class MacCheckControlAccessible : public QAccessibleWidget {
public:
    explicit MacCheckControlAccessible(MacCheckControl* control);

    // Makes every MacCheckBox and MacRadioButton answer through this class.
    static void install();

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;

private:
    MacCheckControl* control() const;
};

} // namespace orendel
