/*
 * Walks the tray icon's states NoIcon, Shown and Hidden through Add, SetShown, SetHidden and
 * Remove. It also checks that a tray built with false as its second argument gets no icon on Add
 * and reports CanHide as false.
 */
#include "app/CTrayIcon.h"

#include <QMenu>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(CTrayIcon, StatesFollowAddHideShowAndRemove) {
    QMenu menu;
    CTrayIcon tray(&menu, true);
    EXPECT_EQ(tray.GetState(), CTrayIcon::NoIcon);
    // Hiding or showing without an icon changes nothing.
    tray.SetHidden();
    tray.SetShown();
    EXPECT_EQ(tray.GetState(), CTrayIcon::NoIcon);

    tray.Add();
    EXPECT_EQ(tray.GetState(), CTrayIcon::Shown);
    tray.SetShown();
    EXPECT_EQ(tray.GetState(), CTrayIcon::Shown);
    tray.SetHidden();
    EXPECT_EQ(tray.GetState(), CTrayIcon::Hidden);
    tray.SetHidden();
    EXPECT_EQ(tray.GetState(), CTrayIcon::Hidden);
    tray.Add(); // only from NoIcon
    EXPECT_EQ(tray.GetState(), CTrayIcon::Hidden);
    tray.SetShown();
    EXPECT_EQ(tray.GetState(), CTrayIcon::Shown);
    // Remove takes the icon away, back to the state Add starts from.
    tray.Remove();
    EXPECT_EQ(tray.GetState(), CTrayIcon::NoIcon);
}

TEST(CTrayIcon, WithoutANotificationAreaThereIsNoIconToHideInto) {
    QMenu menu;
    CTrayIcon tray(&menu, false);
    tray.Add();
    EXPECT_EQ(tray.GetState(), CTrayIcon::NoIcon);
    EXPECT_FALSE(tray.CanHide());
}
