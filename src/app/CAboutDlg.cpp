/*
 * Builds the About box's controls when the dialog is initialised: the application icon, the name
 * and version text, and a Close button that rejects the dialog. The button takes the dialog's
 * theme id only at that moment, so the owner's SetThemeId() has to come before exec().
 */
#include "CAboutDlg.h"

#include "core/AppIdentifier.h"
#include "ui/CMacButton.h"
#include "ui/CSkinLabel.h"
#include "ui/GdiPainter.h"
#include "ui/ResourceIcon.h"

namespace {

constexpr int AppIconId = 128;
constexpr int IconSize = 32;

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : CSkinDialog(parent) {}

void CAboutDlg::OnInitDialog() {
    resize(280, 145);
    CenterWindow();
    setWindowTitle(AppIdentifier + QStringLiteral(" - About..."));
    CSkinDialog::OnInitDialog();

    auto* icon = new CSkinLabel(QString(), ClientArea());
    icon->setGeometry(10, 45, IconSize, IconSize);
    icon->SetIcon(QIcon(ResourceIconPixmap(AppIconId, IconSize)), IconSize, IconSize);

    auto* text = new CSkinLabel(AppIdentifier + QStringLiteral(" Version 1.00\n"), ClientArea());
    text->setGeometry(GdiPainter::gdiRect(50, 35, 270, 100));

    auto* close = new CMacButton(QStringLiteral("&Close"), ClientArea());
    close->setGeometry(GdiPainter::gdiRect(190, 108, 260, 130));
    // The theme is copied once; a later theme change does not reach this button.
    close->SetTheme(GetThemeId());
    connect(close, &CMacButton::clicked, this, &QDialog::reject);
}
