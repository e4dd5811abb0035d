// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TrayIcon.h"

#include <QMenu>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace orendel {

TEST(TrayIcon, StatesFollowAddHideShowAndRemove) {
    QMenu menu;
    // The second argument tells whether a notification area exists. The test further down passes
    // false for a system without one.
    TrayIcon tray(&menu, true);
    EXPECT_EQ(tray.state(), TrayIcon::State::NoIcon);
    // Hiding or showing without an icon changes nothing.
    tray.setHidden();
    tray.setShown();
    EXPECT_EQ(tray.state(), TrayIcon::State::NoIcon);

    // add() creates the icon already shown. Repeating setShown() or setHidden() leaves the state
    // as it is.
    tray.add();
    EXPECT_EQ(tray.state(), TrayIcon::State::Shown);
    tray.setShown();
    EXPECT_EQ(tray.state(), TrayIcon::State::Shown);
    tray.setHidden();
    EXPECT_EQ(tray.state(), TrayIcon::State::Hidden);
    tray.setHidden();
    EXPECT_EQ(tray.state(), TrayIcon::State::Hidden);
    tray.add(); // only from NoIcon
    EXPECT_EQ(tray.state(), TrayIcon::State::Hidden);
    tray.setShown();
    EXPECT_EQ(tray.state(), TrayIcon::State::Shown);
    // remove() returns to NoIcon from any state, here from Shown.
    tray.remove();
    EXPECT_EQ(tray.state(), TrayIcon::State::NoIcon);
}

TEST(TrayIcon, WithoutANotificationAreaThereIsNoIconToHideInto) {
    QMenu menu;
    TrayIcon tray(&menu, false);
    // With no notification area, add() does nothing, and canHide() reports that the window has
    // nowhere to hide into.
    tray.add();
    EXPECT_EQ(tray.state(), TrayIcon::State::NoIcon);
    EXPECT_FALSE(tray.canHide());
}

} // namespace orendel
