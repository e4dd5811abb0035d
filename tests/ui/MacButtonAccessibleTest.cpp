// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MacButtonAccessible.h"

#include "ui/MacButton.h"

#include <QAccessible>
#include <QIcon>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace orendel {

namespace {

QAccessibleInterface* accessibleOf(MacButton& button) {
    // The button's interface is queried only after MacButtonAccessible is installed; each call to
    // this helper installs it again before the query.
    MacButtonAccessible::install();
    return QAccessible::queryAccessibleInterface(&button);
}

} // namespace

TEST(MacButtonAccessible, NameIsTheCaptionOrElseTheTooltip) {
    struct Case {
        const char* text;
        const char* toolTip;
        const char* name;
    };
    // An empty caption falls back to the tooltip. The '&' marking a shortcut is dropped from the
    // name. A non-empty caption wins over the tooltip.
    const Case cases[] = {
        {"", "Bold", "Bold"},
        {"&Close", "", "Close"},
        {"Diary", "RudeVera Daved", "Diary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MacButton button(QString::fromLatin1(c.text));
        button.setToolTip(QString::fromLatin1(c.toolTip));
        QAccessibleInterface* accessible = accessibleOf(button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Button);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromLatin1(c.name));
    }
}

TEST(MacButtonAccessible, PressFollowsTheClickModeAndReportsTheState) {
    struct Case {
        MacButton::Mode mode;
        // The state after the first and the second press, and the clicks counted.
        MacButton::State afterFirst;
        MacButton::State afterSecond;
        int clicks;
    };
    // Push stays Normal and clicks on every press. Toggle goes Down, then back to Normal. Latch
    // stays Down and does not click a second time.
    const Case cases[] = {
        {MacButton::Mode::Push, MacButton::State::Normal, MacButton::State::Normal, 2},
        {MacButton::Mode::Toggle, MacButton::State::Down, MacButton::State::Normal, 2},
        {MacButton::Mode::Latch, MacButton::State::Down, MacButton::State::Down, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        MacButton button;
        button.setToolTip(QStringLiteral("Underline"));
        button.setMode(c.mode);
        QSignalSpy clicked(&button, &MacButton::clicked);
        QAccessibleInterface* accessible = accessibleOf(button);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        ASSERT_NE(actions, nullptr);
        // Only toggle and latch buttons report themselves as checkable.
        EXPECT_EQ(accessible->state().checkable, c.mode != MacButton::Mode::Push);

        actions->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(button.state(), c.afterFirst);
        // Checked is reported only for a button that is Down and not in Push mode.
        EXPECT_EQ(accessible->state().checked,
                  c.afterFirst == MacButton::State::Down && c.mode != MacButton::Mode::Push);
        actions->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(button.state(), c.afterSecond);
        EXPECT_EQ(clicked.count(), c.clicks);
    }
}

TEST(MacButtonAccessible, DisabledButtonIgnoresThePress) {
    MacButton button(QStringLiteral("Play"));
    button.setEnabled(false);
    QSignalSpy clicked(&button, &MacButton::clicked);
    // A disabled button must emit no click when pressed through accessibility.
    accessibleOf(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.count(), 0);
}

} // namespace orendel
