// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutDialog.h"

#include "core/AppIdentifier.h"
#include "ui/GdiPainter.h"
#include "ui/MacButton.h"
#include "ui/ResourceIcon.h"
#include "ui/SkinLabel.h"

namespace orendel {

namespace {

// Side in pixels of both the icon's pixmap and the label that shows it.
constexpr int IconSize = 32;

} // namespace

AboutDialog::AboutDialog(QWidget* parent) : SkinnedDialog(parent) {}

void AboutDialog::onInitDialog() {
    resize(280, 145);
    centerWindow();
    setWindowTitle(AppIdentifier + QStringLiteral(" - About..."));
    SkinnedDialog::onInitDialog();

    auto* icon = new SkinLabel(QString(), clientArea());
    // The icon uses a plain x, y, width, height rectangle, while the text and the button go
    // through GdiPainter::gdiRect().
    icon->setGeometry(10, 45, IconSize, IconSize);
    icon->setIcon(QIcon(resourceIconPixmap(Icon::App, IconSize)), IconSize, IconSize);

    auto* text = new SkinLabel(AppIdentifier + QStringLiteral(" Version 1.00\n"), clientArea());
    text->setGeometry(GdiPainter::gdiRect(50, 35, 270, 100));

    auto* close = new MacButton(QStringLiteral("&Close"), clientArea());
    close->setGeometry(GdiPainter::gdiRect(190, 108, 260, 130));
    // Close rejects, so exec() returns Rejected when the box is closed with it.
    connect(close, &MacButton::clicked, this, &QDialog::reject);
}

} // namespace orendel
