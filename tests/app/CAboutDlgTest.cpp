/*
 * Builds the about dialog with theme 7 and checks its fixed size, title, and the placement of its
 * text label, icon label and Close button among the client area's direct children. It then clicks
 * Close and expects the dialog hidden with a Rejected result.
 */
#include "app/CAboutDlg.h"

#include "ui/CMacButton.h"
#include "ui/CSkinLabel.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(CAboutDlg, ShowsNameVersionIconAndACloseButton) {
    CAboutDlg dialog;
    dialog.SetThemeId(7);
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(280, 145));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Orendal - About..."));

    QRect iconRect;
    QRect textRect;
    for (const CSkinLabel* label :
         dialog.ClientArea()->findChildren<CSkinLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Labels are told apart by their text; the label whose text is empty is taken as the icon.
        if (label->GetText() == QStringLiteral("Orendal Version 1.00\n"))
            textRect = label->geometry();
        else if (label->GetText().isEmpty())
            iconRect = label->geometry();
    }
    EXPECT_EQ(textRect, QRect(50, 35, 220, 65));
    EXPECT_EQ(iconRect, QRect(10, 45, 32, 32));

    const QList<CMacButton*> buttons =
        dialog.ClientArea()->findChildren<CMacButton*>(QString(), Qt::FindDirectChildrenOnly);
    CMacButton* close = nullptr;
    for (CMacButton* button : buttons) {
        if (button->text() == QStringLiteral("&Close"))
            close = button;
    }
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->geometry(), QRect(190, 108, 70, 22));
    // The theme id set on the dialog is expected to reach the button.
    EXPECT_EQ(close->GetTheme(), 7);

    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
