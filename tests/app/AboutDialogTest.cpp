// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AboutDialog.h"

#include "ui/MacButton.h"
#include "ui/SkinLabel.h"
#include "ui/Theme.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace orendel {

// The dialog takes its colours from the owner's theme, set before the dialog is built.
TEST(AboutDialog, ShowsNameVersionIconAndACloseButtonInItsOwnersTheme) {
    QWidget owner;
    Theme::set(owner, ThemePalette::Green);
    AboutDialog dialog(&owner);
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(280, 145));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Orendal - About..."));

    QRect iconRect;
    QRect textRect;
    // Direct children only: the label with the name and version text is told apart from the icon
    // label by its empty text.
    for (const SkinLabel* label :
         dialog.clientArea()->findChildren<SkinLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->text() == QStringLiteral("Orendal Version 1.00\n"))
            textRect = label->geometry();
        else if (label->text().isEmpty())
            iconRect = label->geometry();
    }
    // Text and icon sit side by side, the icon to the left.
    EXPECT_EQ(textRect, QRect(50, 35, 220, 65));
    EXPECT_EQ(iconRect, QRect(10, 45, 32, 32));

    const QList<MacButton*> buttons =
        dialog.clientArea()->findChildren<MacButton*>(QString(), Qt::FindDirectChildrenOnly);
    MacButton* close = nullptr;
    // Close is found by its text, with the & marking its mnemonic.
    for (MacButton* button : buttons) {
        if (button->text() == QStringLiteral("&Close"))
            close = button;
    }
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->geometry(), QRect(190, 108, 70, 22));
    // The face of the button, clear of its bevel and its text.
    EXPECT_EQ(close->grab().toImage().pixelColor(5, 5),
              ThemePalette::colors(ThemePalette::Green).face);

    // Clicking Close hides the dialog and ends it as Rejected.
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace orendel
