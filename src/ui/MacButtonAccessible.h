// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

namespace orendel {

class MacButton;

// What a screen reader learns of a Mac-style button: its caption, or for a
// picture button its tooltip, as its name; whether a toggle or latch button
// is down; and a press action that clicks it as the mouse does.
class MacButtonAccessible : public QAccessibleWidget {
public:
    explicit MacButtonAccessible(MacButton* button);

    // Makes every MacButton answer through this class.
    static void install();

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    MacButton* button() const;
};

} // namespace orendel
