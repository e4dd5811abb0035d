// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SettingsDialog.h"

#include "ui/MacButton.h"
#include "ui/MacRadioButton.h"
#include "ui/Theme.h"

#include "CaseName.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace orendel {

namespace {

// The dialog as its owner uses it: one object, opened any number of times.
class ConfigTest : public testing::Test {
protected:
    // Sets the owner's theme and then shows the shared dialog. The tests below expect the dialog
    // to take its theme and radio state from the owner on each showing.
    void open(int ownerTheme) {
        Theme::set(m_owner, ownerTheme);
        m_dialog.show();
    }
    // The theme the dialog itself is drawn in, which can differ from the owner's while a choice is
    // being previewed.
    int shownTheme() const { return Theme::of(&m_dialog); }
    // The face of a button, clear of its bevel and its text.
    QColor faceOf(const QString& buttonText) const {
        return button(buttonText)->grab().toImage().pixelColor(5, 5);
    }

    // Finds a radio button by its label, or gives nullptr if there is none.
    MacRadioButton* radio(const QString& text) const {
        for (MacRadioButton* radio : m_dialog.findChildren<MacRadioButton*>()) {
            if (radio->text() == text)
                return radio;
        }
        return nullptr;
    }
    MacRadioButton* silver() const { return radio(QStringLiteral("Silver Theme")); }
    MacRadioButton* green() const { return radio(QStringLiteral("Green Theme")); }
    // Only the client area is searched, so the buttons are matched by their texts there, including
    // the & mnemonic.
    MacButton* button(const QString& text) const {
        for (MacButton* button : m_dialog.clientArea()->findChildren<MacButton*>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }
    void click(const QString& buttonText) const {
        QTest::mouseClick(button(buttonText), Qt::LeftButton);
    }
    // The rate list is taken as the first QComboBox child and the bits list as the second. value()
    // gives nullptr if either is missing.
    QComboBox* rates() const { return lists().value(0); }
    QComboBox* bits() const { return lists().value(1); }
    QList<QComboBox*> lists() const { return m_dialog.findChildren<QComboBox*>(); }

    // m_owner is declared before m_dialog, so the owner exists when the dialog is built with it as
    // parent, and the dialog is destroyed first.
    QWidget m_owner;
    SettingsDialog m_dialog{&m_owner};
};

} // namespace

TEST_F(ConfigTest, LaysOutBothGroupsAndTheButtons) {
    open(5);
    EXPECT_EQ(m_dialog.size(), QSize(280, 320));
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("Config"));
    const int w = m_dialog.clientArea()->width();
    ASSERT_EQ(w, 274);

    const QList<QGroupBox*> groups = m_dialog.findChildren<QGroupBox*>();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0]->title(), QStringLiteral("Theme Select"));
    // Each group is inset 20 pixels on both sides of the client area, so its width is w - 40.
    EXPECT_EQ(groups[0]->geometry(), QRect(20, 40, w - 40, 90));
    EXPECT_EQ(groups[1]->title(), QStringLiteral("Recorder Set"));
    EXPECT_EQ(groups[1]->geometry(), QRect(20, 150, w - 40, 120));

    ASSERT_NE(silver(), nullptr);
    ASSERT_NE(green(), nullptr);
    EXPECT_EQ(silver()->geometry(), QRect(80, 65, w - 160, 18));
    EXPECT_EQ(green()->geometry(), QRect(80, 95, w - 160, 18));

    ASSERT_EQ(lists().size(), 2);
    const QStringList rateItems = {QStringLiteral("8000 Hz"), QStringLiteral("11025 Hz"),
                                   QStringLiteral("22050 Hz"), QStringLiteral("44100 Hz")};
    const QStringList bitItems = {QStringLiteral("8 Bit"), QStringLiteral("16 Bit")};
    for (const auto& [list, items, top] :
         {std::tuple{rates(), rateItems, 180}, std::tuple{bits(), bitItems, 224}}) {
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown.append(list->itemText(i));
        EXPECT_EQ(shown, items);
        EXPECT_EQ(list->geometry().topLeft(), QPoint(140, top));
        // QRect::right() is left + width - 1, so each list spans from x 140 to w - 41.
        EXPECT_EQ(list->geometry().right(), w - 41);
    }

    ASSERT_NE(button(QStringLiteral("&OK")), nullptr);
    ASSERT_NE(button(QStringLiteral("&Cancel")), nullptr);
    // The two buttons are 65 wide and share a top of 280. Cancel ends 20 pixels from the right
    // edge, and OK sits 10 pixels to its left.
    EXPECT_EQ(button(QStringLiteral("&OK"))->geometry(), QRect(w - 160, 280, 65, 22));
    EXPECT_EQ(button(QStringLiteral("&Cancel"))->geometry(), QRect(w - 85, 280, 65, 22));
}

struct ThemeCheckCase {
    // Theme 5 checks Silver, and 7 checks Green. The other ids in the table check neither radio,
    // but the dialog is still drawn in that theme.
    int themeId;
    bool silverChecked;
    bool greenChecked;
};

// Names each case by its theme id in googletest output.
void PrintTo(const ThemeCheckCase& testCase, std::ostream* os) {
    *os << "theme " << testCase.themeId;
}

class ConfigThemeCheck : public ConfigTest, public testing::WithParamInterface<ThemeCheckCase> {};

TEST_P(ConfigThemeCheck, ChecksTheRadioOfTheOwnersTheme) {
    const ThemeCheckCase& c = GetParam();
    open(c.themeId);
    EXPECT_EQ(silver()->check(), c.silverChecked);
    EXPECT_EQ(green()->check(), c.greenChecked);
    EXPECT_EQ(shownTheme(), c.themeId);
    // Pixel (5,5) of the OK button must match the palette face of the owner's theme.
    EXPECT_EQ(faceOf(QStringLiteral("&OK")), ThemePalette::colors(c.themeId).face);
}

INSTANTIATE_TEST_SUITE_P(SettingsDialog, ConfigThemeCheck,
                         testing::Values(ThemeCheckCase{5, true, false},
                                         ThemeCheckCase{7, false, true},
                                         ThemeCheckCase{6, false, false},
                                         ThemeCheckCase{0, false, false}),
                         CaseName());

TEST_F(ConfigTest, ThemeClickPreviewsAndCancelLeavesTheOwnersTheme) {
    open(5);
    // The click previews Green in the dialog at once, while the owner stays on Silver.
    QTest::mouseClick(green(), Qt::LeftButton);
    EXPECT_EQ(shownTheme(), 7);
    EXPECT_EQ(Theme::of(&m_owner), 5);
    EXPECT_EQ(faceOf(QStringLiteral("&Cancel")), ThemePalette::colors(7).face)
        << "previewed at once";
    EXPECT_TRUE(green()->check());
    EXPECT_FALSE(silver()->check());
    click(QStringLiteral("&Cancel"));
    // Cancel rejects the dialog and drops the preview.
    EXPECT_EQ(m_dialog.result(), QDialog::Rejected);

    // The owner kept Silver; the next opening starts from it again.
    open(5);
    EXPECT_EQ(shownTheme(), 5);
    EXPECT_TRUE(silver()->check());
    EXPECT_FALSE(green()->check());
    EXPECT_EQ(faceOf(QStringLiteral("&Cancel")), ThemePalette::colors(5).face);
}

TEST_F(ConfigTest, ThemeClickThenOkGivesTheNewTheme) {
    open(5);
    QTest::mouseClick(green(), Qt::LeftButton);
    click(QStringLiteral("&OK"));
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    // After OK, the dialog keeps showing the chosen theme.
    EXPECT_EQ(shownTheme(), 7);

    // Reopening with the owner on Green and picking Silver works the same way in the other
    // direction.
    open(7);
    QTest::mouseClick(silver(), Qt::LeftButton);
    click(QStringLiteral("&OK"));
    EXPECT_EQ(shownTheme(), 5);
}

TEST_F(ConfigTest, DefaultFormatIsEightKilohertzEightBits) {
    // Before any opening, the format defaults to 8000 Hz and 8 bits.
    EXPECT_EQ(m_dialog.sampleRate(), 8000);
    EXPECT_EQ(m_dialog.bitsPerSample(), 8);
}

struct FormatCase {
    int sampleRate;
    int bitsPerSample;
    // Indexes into the lists, which read 8000, 11025, 22050 and 44100 Hz, and 8 and 16 Bit.
    int rateIndex; // -1: no item selected
    int bitsIndex;
};

void PrintTo(const FormatCase& testCase, std::ostream* os) {
    *os << testCase.sampleRate << " Hz " << testCase.bitsPerSample << " bits";
}

class ConfigFormat : public ConfigTest, public testing::WithParamInterface<FormatCase> {};

// A format that the lists do not offer shows no selection and survives OK.
TEST_P(ConfigFormat, ListsShowTheFormatAndOkKeepsIt) {
    const FormatCase& c = GetParam();
    // The format is set before showing, so the lists reflect it when the dialog opens.
    m_dialog.setSampleRate(c.sampleRate);
    m_dialog.setBitsPerSample(c.bitsPerSample);
    open(5);
    EXPECT_EQ(rates()->currentIndex(), c.rateIndex);
    EXPECT_EQ(bits()->currentIndex(), c.bitsIndex);
    click(QStringLiteral("&OK"));
    EXPECT_EQ(m_dialog.sampleRate(), c.sampleRate);
    EXPECT_EQ(m_dialog.bitsPerSample(), c.bitsPerSample);
}

INSTANTIATE_TEST_SUITE_P(SettingsDialog, ConfigFormat,
                         testing::Values(FormatCase{8000, 8, 0, 0}, FormatCase{11025, 16, 1, 1},
                                         FormatCase{22050, 8, 2, 0}, FormatCase{44100, 16, 3, 1},
                                         FormatCase{800, 12, -1, -1}, FormatCase{48000, 24, -1, -1},
                                         FormatCase{0, 0, -1, -1}),
                         CaseName());

TEST_F(ConfigTest, OkTakesTheChosenFormatAndCancelDropsIt) {
    open(5);
    // Index 2 is 22050 Hz and index 1 is 16 Bit. Cancel throws both away.
    rates()->setCurrentIndex(2);
    bits()->setCurrentIndex(1);
    click(QStringLiteral("&Cancel"));
    EXPECT_EQ(m_dialog.sampleRate(), 8000);
    EXPECT_EQ(m_dialog.bitsPerSample(), 8);

    open(5);
    EXPECT_EQ(rates()->currentIndex(), 0) << "the next opening shows the kept format";
    rates()->setCurrentIndex(2);
    bits()->setCurrentIndex(1);
    click(QStringLiteral("&OK"));
    EXPECT_EQ(m_dialog.sampleRate(), 22050);
    EXPECT_EQ(m_dialog.bitsPerSample(), 16);

    open(5);
    rates()->setCurrentIndex(3);
    // Return accepts the dialog just as OK does, and takes the rate at index 3, which is 44100.
    QTest::keyClick(&m_dialog, Qt::Key_Return);
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog.sampleRate(), 44100);
}

} // namespace orendel
