// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AboutDialog.h"
#include "app/SettingsDialog.h"
#include "security/widgets/LoginDialog.h"
#include "ui/MacButtonAccessible.h"
#include "ui/MacCheckControlAccessible.h"
#include "ui/MessageBox.h"

#include "TabChain.h"
#include "TempDir.h"

#include <QUrl>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace orendel {

TEST(DialogTabOrder, TabVisitsEveryControlOfEachDialogInReadingOrder) {
    // These are installed before any dialog is built; the expected chains list these controls by
    // their names.
    MacButtonAccessible::install();
    MacCheckControlAccessible::install();
    TempDir dir;
    struct Case {
        const char* dialog;
        // Each case builds its dialog fresh, so the loop creates and discards one dialog at a
        // time.
        std::function<std::unique_ptr<SkinnedDialog>()> open;
        QStringList chain;
    };
    const Case cases[] = {
        {"login",
         [&] {
             // The login dialog gets the store path and an opener that accepts any URL without
             // opening it.
             return std::make_unique<LoginDialog>(
                 dir.path() + QLatin1Char('/'), [](const QUrl&) { return true; }, QUrl());
         },
         {"QLineEdit", "Help", "OK", "Cancel"}},
        {"settings",
         [] { return std::make_unique<SettingsDialog>(); },
         {"Silver Theme", "Green Theme", "8000 Hz", "8 Bit", "OK", "Cancel"}},
        {"about", [] { return std::make_unique<AboutDialog>(); }, {"Close"}},
        {"question",
         [] {
             auto box = std::make_unique<MessageBox>();
             box->setMessage(QStringLiteral("Do you want to exit Orendel?"),
                             MessageBox::Kind::YesNo);
             return box;
         },
         {"Yes", "No"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        const std::unique_ptr<SkinnedDialog> dialog = c.open();
        dialog->show();
        // Joining with a separator makes a mismatch show the whole order at once.
        const QString expected = c.chain.join(QStringLiteral(" | "));
        // The chain as declared and the focus path of real Tab presses must both match the list.
        EXPECT_EQ(tabChain(*dialog).join(QStringLiteral(" | ")), expected);
        EXPECT_EQ(tabPresses(*dialog).join(QStringLiteral(" | ")), expected);
    }
}

} // namespace orendel
