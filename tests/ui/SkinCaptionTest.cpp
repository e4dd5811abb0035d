// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SkinCaption.h"
#include "ui/SkinnedDialog.h"
#include "ui/Theme.h"

#include "CaseName.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orendel {

namespace {

// A free column of the caption strip, between the icon and the title.
constexpr int StripColumn = 22;

using Rows = std::vector<QColor>;

// The colours of the caption bitmaps, row by row from the top.
const Rows SilverRows = {
    {188, 188, 207}, {168, 167, 191}, {164, 163, 190}, {172, 171, 196}, {175, 174, 199},
    {177, 179, 200}, {180, 182, 199}, {182, 184, 201}, {186, 188, 204}, {189, 192, 206},
    {193, 196, 210}, {196, 200, 212}, {203, 206, 217}, {207, 210, 221}, {214, 216, 224},
    {220, 222, 229}, {227, 228, 234}, {234, 236, 240}, {240, 241, 245}, {246, 247, 249},
    {251, 252, 252}, {255, 255, 255}, {228, 227, 227}, {188, 189, 205}, {102, 102, 126},
};

// Built by a lambda that runs once at static initialisation. It makes 4 leading rows, 6 repeats, 7
// single rows, 4 repeats and 4 closing rows, 25 in all. The test checks this count against
// SkinCaption::Height; SilverRows also has 25 rows.
const Rows GreenRows = [] {
    Rows rows = {{177, 192, 136}, {170, 184, 131}, {170, 184, 131}, {168, 182, 128}};
    rows.insert(rows.end(), 6, QColor(170, 184, 131));
    for (const QColor& color : {QColor(173, 189, 133), QColor(175, 189, 133), QColor(176, 192, 136),
                                QColor(180, 196, 139), QColor(182, 198, 141), QColor(186, 200, 142),
                                QColor(187, 200, 143)})
        rows.push_back(color);
    rows.insert(rows.end(), 4, QColor(194, 205, 149));
    for (const QColor& color : {QColor(190, 203, 146), QColor(186, 200, 142), QColor(167, 182, 128),
                                QColor(150, 168, 103)})
        rows.push_back(color);
    return rows;
}();

// Returns the first SkinCaption among the dialog's descendants, or null when there is none.
SkinCaption* captionOf(const SkinnedDialog& dialog) {
    return dialog.findChild<SkinCaption*>();
}

} // namespace

// Holds the theme set before the dialog is shown, an optional theme set afterwards, and the rows
// the caption should show.
struct GradientCase {
    const char* name;
    int shownWith;
    // When present, Theme::set runs a second time after show(). This tests a change on a dialog
    // that is already on screen.
    std::optional<int> appliedLater;
    const Rows* expectedRows; // null: the Face of the final theme
};

void PrintTo(const GradientCase& testCase, std::ostream* os) {
    *os << testCase.name;
}

class CaptionGradients : public testing::TestWithParam<GradientCase> {};

TEST_P(CaptionGradients, PaintTheRowsOfTheTheme) {
    const GradientCase& c = GetParam();
    SkinnedDialog dialog;
    Theme::set(dialog, c.shownWith);
    dialog.show();
    // The second theme is applied only after show(), so the caption must react to a change and not
    // just to its first set-up.
    if (c.appliedLater)
        Theme::set(dialog, *c.appliedLater);
    const QImage image = dialog.grab().toImage();
    // Asserting the size first keeps the loop from indexing past the end of the table. A null
    // table skips the check.
    ASSERT_TRUE(!c.expectedRows || c.expectedRows->size() == SkinCaption::Height);
    for (int row = 0; row < SkinCaption::Height; ++row) {
        // With no table, every row must be the plain face colour, meaning no gradient is drawn.
        const QColor expected =
            c.expectedRows ? (*c.expectedRows)[size_t(row)] : dialog.faceColor();
        // Samples one column, StripColumn pixels to the right of the inner frame edge and `row`
        // pixels below it.
        const QPoint at(SkinnedDialog::FrameWidth + StripColumn, SkinnedDialog::FrameWidth + row);
        EXPECT_EQ(image.pixelColor(at), expected) << c.name << " row " << row;
    }
}

// The last case applies theme 6 after Silver and still expects the Silver rows, so a theme without
// rows leaves the earlier gradient showing.
INSTANTIATE_TEST_SUITE_P(SkinCaption, CaptionGradients,
                         testing::Values(GradientCase{"Silver", 5, std::nullopt, &SilverRows},
                                         GradientCase{"Green", 7, std::nullopt, &GreenRows},
                                         GradientCase{"ThemeSixHasNone", 6, std::nullopt, nullptr},
                                         GradientCase{"ThemeTwoHasNone", 2, std::nullopt, nullptr},
                                         GradientCase{"SilverToGreen", 5, 7, &GreenRows},
                                         GradientCase{"SilverKeptUnderThemeSix", 5, 6,
                                                      &SilverRows}),
                         CaseName());

// One drag attempt: where the press lands, what is held during the move, and whether the dialog is
// maximised.
struct DragCase {
    const char* name;
    QPoint press;
    Qt::MouseButtons heldWhileMoving;
    Qt::KeyboardModifiers modifiers;
    bool maximised;
    bool dragging; // after the move: true when the move was handed to the window system
};

void PrintTo(const DragCase& testCase, std::ostream* os) {
    *os << testCase.name;
}

class CaptionDrag : public testing::TestWithParam<DragCase> {};

// Presses the left button at c.press and sends one move 5 pixels to the right. The move carries
// the chosen held buttons and modifiers. After the release, dragging must be false in every case.
TEST_P(CaptionDrag, StartsAMoveOnlyWithTheLeftButtonAloneInTheBand) {
    const DragCase& c = GetParam();
    SkinnedDialog dialog;
    if (c.maximised)
        dialog.showMaximized();
    else
        dialog.show();
    SkinCaption* caption = captionOf(dialog);
    ASSERT_NE(caption, nullptr);
    QTest::mousePress(caption, Qt::LeftButton, {}, c.press);
    const QPoint to = c.press + QPoint(5, 0);
    // The event is sent directly so the held buttons and modifiers can be chosen. Its button field
    // is NoButton because a move changes no button.
    QMouseEvent move(QEvent::MouseMove, to, caption->mapToGlobal(to), Qt::NoButton,
                     c.heldWhileMoving, c.modifiers);
    QCoreApplication::sendEvent(caption, &move);
    EXPECT_EQ(caption->isDragging(), c.dragging);
    QTest::mouseRelease(caption, Qt::LeftButton, {}, to);
    EXPECT_FALSE(caption->isDragging());
}

// Only the first case expects a drag. Each other case changes one thing from it: an extra right
// button, Shift, Control, a press at y 24 instead of 10, or a maximised window.
INSTANTIATE_TEST_SUITE_P(
    SkinCaption, CaptionDrag,
    testing::Values(
        DragCase{"LeftButtonAlone", {40, 10}, Qt::LeftButton, Qt::NoModifier, false, true},
        DragCase{"WithRightButton",
                 {40, 10},
                 Qt::LeftButton | Qt::RightButton,
                 Qt::NoModifier,
                 false,
                 false},
        DragCase{"WithShift", {40, 10}, Qt::LeftButton, Qt::ShiftModifier, false, false},
        DragCase{"WithControl", {40, 10}, Qt::LeftButton, Qt::ControlModifier, false, false},
        DragCase{"BelowTheBand", {40, 24}, Qt::LeftButton, Qt::NoModifier, false, false},
        DragCase{"Maximised", {40, 10}, Qt::LeftButton, Qt::NoModifier, true, false}),
    CaseName());

} // namespace orendel
