// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SkinnedDialog.h"
#include "ui/MacButton.h"
#include "ui/MacCheckBox.h"
#include "ui/MacRadioButton.h"
#include "ui/SkinLabel.h"
#include "ui/Theme.h"

#include "CaseName.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orendel {

namespace {

// The colours the D and L codes of expectBlock stand for; the frame checks compare against them
// exactly.
const QColor Dark(100, 100, 100);
const QColor Light(200, 200, 200);

// A dialog that sizes and titles itself before the base set-up, as every
// derived dialog does.
class SizedDialog : public SkinnedDialog {
public:
    // Only stores the size and title. They take effect when onInitDialog runs.
    explicit SizedDialog(QSize size, const QString& title = QStringLiteral("Config"))
        : m_size(size), m_title(title) {}

protected:
    // resize and setWindowTitle run before the base onInitDialog, so whatever the base builds from
    // the size and title sees these values.
    void onInitDialog() override {
        resize(m_size);
        setWindowTitle(m_title);
        SkinnedDialog::onInitDialog();
    }

private:
    QSize m_size;
    QString m_title;
};

// Finds the caption label by its object name. Returns null when the caption has not been built
// yet.
SkinLabel* titleOf(const SkinnedDialog& dialog) {
    return dialog.findChild<SkinLabel*>(QStringLiteral("skinTitle"));
}

// Searches only the direct children of the client area and returns the first MacButton. A button
// nested deeper is not found.
MacButton* closeButtonOf(const SkinnedDialog& dialog) {
    return dialog.clientArea()->findChild<MacButton*>(QString(), Qt::FindDirectChildrenOnly);
}

// Compares a block of the image with rows of D (100,100,100), L (200,200,200),
// W (white) and ? (not checked).
void expectBlock(const QImage& image, QPoint origin, const std::vector<std::string>& rows,
                 const char* where) {
    // Character x of rows[y] is checked at origin + (x, y). For example, with origin (13, 0), row
    // 1 character 2 checks pixel (15, 1).
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const char code = rows[y][x];
            if (code == '?')
                continue;
            const QPoint at = origin + QPoint(int(x), int(y));
            // Any code other than D, L or ? is taken as white.
            const QColor expected = code == 'D' ? Dark : code == 'L' ? Light : QColor(Qt::white);
            EXPECT_EQ(image.pixelColor(at), expected)
                << where << " at (" << at.x() << ", " << at.y() << ")";
        }
    }
}

// Returns true at the first exact match and false for an empty image.
bool showsColour(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

} // namespace

// Paints onto a white 20x12 image, so untouched pixels stay white (W) and show where the frame
// stops. The right block starts at 13 = 20 - 7, and the bottom rows at y 9 to 11 cover the full
// width.
TEST(SkinnedDialog, PaintSkinFrameDrawsRingsAndBevelsAroundTheWindow) {
    QImage image(20, 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    SkinnedDialog::paintSkinFrame(painter, image.size());
    painter.end();
    expectBlock(image, {0, 0},
                {"DDDDDDD", "DLLDDLL", "DLDDLDD", "DDDLDWW", "DDLDWWW", "DLDWWWW", "DLDWWWW"},
                "top left");
    expectBlock(image, {13, 0},
                {"DDDDDDD", "LLDDLLD", "DDLDDLD", "WWDLDDD", "WWWDLDD", "WWWWDLD", "WWWWDLD"},
                "top right");
    expectBlock(image, {0, 9},
                {"DLDDDDDDDDDDDDDDDDLD", "DLLLLLLLLLLLLLLLLLLD", "DDDDDDDDDDDDDDDDDDDD"}, "bottom");
}

// Same layout on a 200x100 dialog. The right corner block starts at 193 = 200 - 7 and the bottom
// lines are at y 97 to 99. The ? codes skip pixels where the dialog's contents draw, and (100, 50)
// must show the face colour.
TEST(SkinnedDialog, PaintsThreeFrameLinesAndCornerBevels) {
    SizedDialog dialog(QSize(200, 100));
    dialog.show();
    const QImage image = dialog.grab().toImage();
    expectBlock(image, {0, 0},
                {"DDDDDDD", "DLLDDLL", "DLDDLDD", "DDD????", "DDL????", "DLD????", "DLD????"},
                "top left");
    expectBlock(image, {193, 0},
                {"DDDDDDD", "LLDDLLD", "DDLDDLD", "????DDD", "????LDD", "????DLD", "????DLD"},
                "top right");
    expectBlock(image, {0, 50}, {"DLD"}, "left");
    expectBlock(image, {197, 50}, {"DLD"}, "right");
    expectBlock(image, {100, 97}, {"D", "L", "D"}, "bottom");
    expectBlock(image, {0, 97}, {"DLD", "DLL", "DDD"}, "bottom left");
    EXPECT_EQ(image.pixelColor(100, 50), dialog.faceColor());
}

// The pixels (0,0), (1,1), (199,0) and (198,1) fall outside the mask, while both bottom corners
// stay inside. After a resize to 300x150 the mask follows the new corners.
TEST(SkinnedDialog, RoundsOnlyTheTopCornersAndFollowsTheSize) {
    SizedDialog dialog(QSize(200, 100));
    dialog.show();
    for (const QPoint outside : {QPoint(0, 0), QPoint(1, 1), QPoint(199, 0), QPoint(198, 1)})
        EXPECT_FALSE(dialog.mask().contains(outside)) << outside.x() << ", " << outside.y();
    for (const QPoint inside : {QPoint(100, 0), QPoint(0, 12), QPoint(199, 12), QPoint(0, 99),
                                QPoint(199, 99), QPoint(3, 3)})
        EXPECT_TRUE(dialog.mask().contains(inside)) << inside.x() << ", " << inside.y();

    dialog.resize(300, 150);
    EXPECT_FALSE(dialog.mask().contains(QPoint(299, 0)));
    EXPECT_TRUE(dialog.mask().contains(QPoint(299, 149)));
}

TEST(SkinnedDialog, LaysOutTheCaptionForTheSizeItWasGiven) {
    SizedDialog dialog(QSize(300, 200), QStringLiteral("Tom & Jerry"));
    dialog.show();
    // 294 = 300 - 2 * 3, from the 3-pixel frame on each side. Likewise the height is 194 = 200 -
    // 6.
    const int right = 294; // the client width inside the frame
    EXPECT_EQ(dialog.clientArea()->geometry(), QRect(3, 3, right, 194));
    ASSERT_NE(closeButtonOf(dialog), nullptr);
    // The 18x18 close button sits at x = 294 - 21 = 273, leaving 3 pixels before the client's
    // right edge.
    EXPECT_EQ(closeButtonOf(dialog)->geometry(), QRect(right - 21, 3, 18, 18));
    EXPECT_TRUE(closeButtonOf(dialog)->hasIcon());
    // The title runs from x 25 to 80 pixels short of the client's right edge, a width of 294 - 80
    // - 25 = 189. The text, including its '&', must come back exactly as given.
    EXPECT_EQ(titleOf(dialog)->geometry(), QRect(25, 4, right - 80 - 25, 17));
    EXPECT_EQ(titleOf(dialog)->text(), QStringLiteral("Tom & Jerry"));
}

// Uses one dialog for all three closes and shows it again before each. setResult(Accepted) before
// the click makes sure the Rejected result comes from the close button, not from the earlier
// Escape.
TEST(SkinnedDialog, EnterAcceptsEscapeAndTheCloseButtonReject) {
    SizedDialog dialog(QSize(200, 100));
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    dialog.show();
    dialog.setResult(QDialog::Accepted);
    QTest::mouseClick(closeButtonOf(dialog), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

struct TitleCase {
    int themeId;
    QColor active;
};

void PrintTo(const TitleCase& testCase, std::ostream* os) {
    *os << "theme " << testCase.themeId;
}

class SkinDialogTitle : public testing::TestWithParam<TitleCase> {};

// The title takes the theme's colour while the dialog is active. Once another window is activated,
// it turns to (100, 100, 100).
TEST_P(SkinDialogTitle, TakesTheThemeColourOnlyWhileActive) {
    SizedDialog dialog(QSize(200, 100));
    Theme::set(dialog, GetParam().themeId);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(dialog.isActiveWindow());
    EXPECT_EQ(titleOf(dialog)->textColor(), GetParam().active);

    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    EXPECT_EQ(titleOf(dialog)->textColor(), QColor(100, 100, 100));
}

// Themes 5, 7 and 0 expect black active text; theme 6 expects (240, 240, 255).
INSTANTIATE_TEST_SUITE_P(SkinnedDialog, SkinDialogTitle,
                         testing::Values(TitleCase{5, QColor(0, 0, 0)},
                                         TitleCase{7, QColor(0, 0, 0)},
                                         TitleCase{6, QColor(240, 240, 255)},
                                         TitleCase{0, QColor(0, 0, 0)}),
                         CaseName());

// The controls are created after show() but before the theme change, and placed at two nesting
// depths. Each grab, including the close button's, must contain the green face and no silver face
// pixel. The line edit's Base colour must stay the system one.
TEST(SkinnedDialog, ThemeChangeReachesEveryMacControlAndTheBackground) {
    SizedDialog dialog(QSize(300, 200));
    dialog.show();
    auto* button = new MacButton(QStringLiteral("&OK"), dialog.clientArea());
    auto* group = new QWidget(dialog.clientArea());
    auto* check = new MacCheckBox(QStringLiteral("Active"), group);
    auto* radio = new MacRadioButton(QStringLiteral("Green Theme"), group);
    auto* edit = new QLineEdit(dialog.clientArea());
    const QColor systemBase = edit->palette().color(QPalette::Base);
    for (QWidget* control : std::initializer_list<QWidget*>{button, check, radio})
        control->resize(40, 20);

    Theme::set(dialog, ThemePalette::Green);

    const QColor greenFace = ThemePalette::colors(ThemePalette::Green).face;
    const QColor silverFace = ThemePalette::colors(ThemePalette::Silver).face;
    for (QWidget* control :
         std::initializer_list<QWidget*>{button, check, radio, dialog.closeButton()}) {
        const QImage image = control->grab().toImage();
        EXPECT_TRUE(showsColour(image, greenFace)) << control->metaObject()->className();
        EXPECT_FALSE(showsColour(image, silverFace)) << control->metaObject()->className();
    }
    EXPECT_EQ(dialog.grab().toImage().pixelColor(150, 150), greenFace);
    EXPECT_EQ(group->palette().color(QPalette::Window), greenFace);
    EXPECT_EQ(edit->palette().color(QPalette::Base), systemBase);
}

// The main window's variant: a window of its own in the task bar, which keeps
// the application's font and has its caption before it is first shown.
class MainLikeWindow : public SkinnedDialog {
public:
    // A main-window kind with no parent. Title, size and title font are all set before
    // initialise(), so the caption exists without a show.
    explicit MainLikeWindow(const QFont& titleFont) : SkinnedDialog(nullptr, Kind::MainWindow) {
        setWindowTitle(QStringLiteral("Orendal"));
        resize(640, 480);
        setTitleFont(titleFont, 3);
        initialise();
    }
};

TEST(SkinnedDialog, AMainWindowIsAWindowWithItsOwnTitleFontAndPlace) {
    QFont courier(QStringLiteral("Courier New"));
    courier.setPixelSize(15);
    MainLikeWindow window(courier);
    EXPECT_EQ(window.windowType(), Qt::Window);
    EXPECT_EQ(window.font(), QApplication::font());
    ASSERT_NE(titleOf(window), nullptr) << "the caption is there before the first showing";
    // 634 = 640 - 6 is the client width. This title sits at y 3 with height 18, where the pop-up's
    // sits at y 4 with height 17.
    EXPECT_EQ(titleOf(window)->geometry(), QRect(25, 3, 634 - 80 - 25, 18));
    EXPECT_EQ(titleOf(window)->font().family(), courier.family());
    EXPECT_EQ(titleOf(window)->font().pixelSize(), 15);
    ASSERT_NE(window.closeButton(), nullptr);
    EXPECT_EQ(window.closeButton()->geometry(), QRect(634 - 21, 3, 18, 18));

    // An unshown pop-up is a Qt::Dialog and still has no close button.
    SizedDialog popUp(QSize(200, 100));
    EXPECT_EQ(popUp.windowType(), Qt::Dialog);
    EXPECT_EQ(popUp.closeButton(), nullptr) << "a pop-up builds its caption when first shown";
}

// Controls in the client area get pixel size 12, while the dialog's bold font is 13 pixels and
// DemiBold.
TEST(SkinnedDialog, ControlsTakeTheNormalFont) {
    SkinnedDialog dialog;
    auto* button = new MacButton(QStringLiteral("&OK"), dialog.clientArea());
    EXPECT_EQ(button->font().pixelSize(), 12);
    EXPECT_EQ(dialog.boldFont().pixelSize(), 13);
    EXPECT_EQ(dialog.boldFont().weight(), QFont::DemiBold);
}

// bringForward must neither restore a minimised dialog nor show a hidden one.
TEST(SkinnedDialog, BringingForwardLeavesMinimisedAndHiddenWindowsAsTheyAre) {
    SkinnedDialog dialog;
    dialog.showMinimized();
    dialog.bringForward();
    EXPECT_TRUE(dialog.isMinimized());
    dialog.hide();
    dialog.bringForward();
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace orendel
