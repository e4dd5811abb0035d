// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/widgets/DiaryEditor.h"
#include "editor/widgets/FormatBar.h"
#include "ui/MacButton.h"
#include "ui/MessageBox.h"

#include "TextSelection.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace orendel {

namespace {

using Id = FormatBar::Button;

// The format of the character at `position`.
QTextCharFormat formatAt(const QTextEdit& editor, int position) {
    // A cursor's charFormat is the format of the character before its position, so setting
    // position + 1 reads the character at `position` itself; position 0 reads the first character.
    QTextCursor cursor(editor.document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// Selects from `from` up to but not including `to` and merges `format` in, so properties that
// `format` leaves unset keep their values; (6, 12) on "plain marked" touches only "marked".
void applyToRange(QTextEdit& editor, int from, int to, const QTextCharFormat& format) {
    QTextCursor cursor(editor.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
}

// Chooses the list item with `text` as a user does, by keyboard.
void chooseListItem(QComboBox& list, const QString& text) {
    // findText gives -1 when `text` is not listed, and the assertion then ends the helper. The
    // loop presses Down or Up one step at a time so that each step goes through the list's own
    // keyboard handling, as a user's would.
    const int target = list.findText(text);
    ASSERT_GE(target, 0) << text.toStdString();
    while (list.currentIndex() != target) {
        const int before = list.currentIndex();
        QTest::keyClick(&list, list.currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        // Ends the loop when a key press does not move the index, which would otherwise spin
        // forever.
        ASSERT_NE(list.currentIndex(), before);
    }
}

class FormatBarTest : public testing::Test {
protected:
    // Members are built in declaration order (window, editor, bar), so the editor exists when the
    // bar is built against it. The chooser records the colour it was opened with and returns
    // nextColor without showing a dialog; an invalid nextColor is taken as a cancel.
    FormatBarTest() : bar(editor, &window) {
        window.resize(640, 400);
        editor.setParent(&window);
        // The editor starts at y = 30, below the 22-pixel row of the bar at the window's top.
        editor.setGeometry(0, 30, 600, 300);
        bar.move(0, 0);
        bar.setColorChooser([this](QWidget*, const QColor& initial) {
            colorAskedWith = initial;
            return nextColor;
        });
    }
    void SetUp() override {
        window.show();
        // Geometry checks, clicks and key presses need a shown window that the window system has
        // exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Answers yes to the first message box a test raises; tests that expect a question queue
        // their own answers.
        MessageBox::setNextAnswers({true});
    }
    // Moves the caret as the user does and lets the bar follow.
    void selectAndSync(int from, int to) {
        selectText(editor, from, to);
        // Called directly so that the buttons and lists match the new selection at once, without
        // waiting for queued events.
        bar.syncWithSelection();
    }

    QWidget window;
    DiaryEditor editor;
    FormatBar bar;
    // Returned by the colour chooser; a default-constructed QColor is invalid and means cancel.
    QColor nextColor;
    // Stays empty until the bar opens the chooser, then holds the colour it was opened with.
    std::optional<QColor> colorAskedWith;
};

TEST_F(FormatBarTest, LayoutIsOneRowWithTheGapsOfTheBar) {
    struct Case {
        Id id;
        int x;
        const char* toolTip;
    };
    // The face list takes 0..150 and the size list 150..195, and each button is 22 wide. Buttons
    // follow on directly inside a group, with 5-pixel gaps between groups: 195, 217, 239, then 239
    // + 22 + 5 = 266, and 310 + 22 + 5 = 337. After 381 + 22 = 403 a 10-pixel gap puts the find
    // box at 413; 413 + 135 = 548 is where Find starts.
    const Case cases[] = {
        {FormatBar::Button::Bold, 195, "Bold"},
        {FormatBar::Button::Italic, 217, "Italic"},
        {FormatBar::Button::Underline, 239, "Underline"},
        {FormatBar::Button::AlignLeft, 266, "Align Left"},
        {FormatBar::Button::AlignCenter, 288, "Align Center"},
        {FormatBar::Button::AlignRight, 310, "Align Right"},
        {FormatBar::Button::InsertPicture, 337, "Insert a Picture"},
        {FormatBar::Button::FontColor, 359, "Font Color"},
        {FormatBar::Button::BackgroundColor, 381, "Background Color"},
        {FormatBar::Button::Find, 548, "Find words in text (CTRL+F3)"},
        {FormatBar::Button::SearchAll, 570, "Search words in all diaries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toolTip);
        EXPECT_EQ(bar.button(c.id)->geometry(), QRect(c.x, 0, 22, 22));
        EXPECT_EQ(bar.button(c.id)->toolTip(), QString::fromLatin1(c.toolTip));
        EXPECT_TRUE(bar.button(c.id)->hasIcon());
    }
    EXPECT_EQ(bar.faceList()->geometry(), QRect(0, 0, 150, 22));
    EXPECT_EQ(bar.sizeList()->geometry(), QRect(150, 0, 45, 22));
    EXPECT_EQ(bar.findBox()->geometry(), QRect(413, 0, 135, 22));
    EXPECT_EQ(bar.height(), 22);
    // Effect buttons toggle on each click, while alignment buttons latch and stay down (see
    // AlignmentButtonsLatchOneAtATime).
    EXPECT_EQ(bar.button(FormatBar::Button::Bold)->mode(), MacButton::Mode::Toggle);
    EXPECT_EQ(bar.button(FormatBar::Button::AlignCenter)->mode(), MacButton::Mode::Latch);
}

TEST_F(FormatBarTest, ListsStartAtThePageFont) {
    QStringList sizes;
    for (int i = 0; i < bar.sizeList()->count(); ++i)
        sizes << bar.sizeList()->itemText(i);
    EXPECT_EQ(sizes, (QStringList{"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24",
                                  "26", "28", "30"}));
    // Both lists start at the page font, Tahoma 9.
    EXPECT_EQ(bar.sizeList()->currentText(), QStringLiteral("9"));
    EXPECT_EQ(bar.faceList()->currentText(), QStringLiteral("Tahoma"));
    // Installed families are offered too; QFont resolves the requested name to the family the
    // system has.
    EXPECT_GE(bar.faceList()->findText(QFont(QStringLiteral("DejaVu Sans")).family()), 0);
}

TEST_F(FormatBarTest, EffectButtonSetsOnAllOfAPartlyFormattedSelectionThenInverts) {
    struct Case {
        Id id;
        QTextCharFormat on;
        bool (*has)(const QTextCharFormat&);
    };
    QTextCharFormat bold, italic, underline;
    bold.setFontWeight(QFont::Bold);
    italic.setFontItalic(true);
    underline.setFontUnderline(true);
    const Case cases[] = {
        {FormatBar::Button::Bold, bold,
         [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; }},
        {FormatBar::Button::Italic, italic,
         [](const QTextCharFormat& f) { return f.fontItalic(); }},
        {FormatBar::Button::Underline, underline,
         [](const QTextCharFormat& f) { return f.fontUnderline(); }},
    };
    // The marked part comes last, then first.
    const std::pair<int, int> marked[] = {{6, 12}, {0, 5}};
    // The marked half is placed at each end of the selection, so the result cannot rest on only
    // the first or only the last character.
    for (const Case& c : cases) {
        for (const auto& [from, to] : marked) {
            SCOPED_TRACE(testing::Message() << bar.button(c.id)->toolTip().toStdString() << " on "
                                            << from << ".." << to);
            editor.setPlainText(QStringLiteral("plain marked"));
            applyToRange(editor, from, to, c.on);
            selectAndSync(0, 12);
            MacButton& button = *bar.button(c.id);
            // A selection that is only partly formatted shows the button up, not down.
            EXPECT_EQ(button.state(), MacButton::State::Normal) << "a partly set effect shows up";

            // The first click sets the effect on all 12 characters and the second clears it from
            // all of them.
            QTest::mouseClick(&button, Qt::LeftButton);
            EXPECT_EQ(button.state(), MacButton::State::Down);
            for (int i = 0; i < 12; ++i)
                EXPECT_TRUE(c.has(formatAt(editor, i))) << "character " << i;

            QTest::mouseClick(&button, Qt::LeftButton);
            EXPECT_EQ(button.state(), MacButton::State::Normal);
            for (int i = 0; i < 12; ++i)
                EXPECT_FALSE(c.has(formatAt(editor, i))) << "character " << i;
        }
    }
}

// A button that is up after the click inverts what the selection has, even
// when the bar showed it down for another selection.
TEST_F(FormatBarTest, EffectButtonComingUpInvertsTheSelection) {
    editor.setPlainText(QStringLiteral("plain"));
    selectText(editor, 0, 5);
    // Forces the button down while the selected text is plain, so the click that brings it up
    // still makes the text bold; the click follows the selection's format, not the button's
    // earlier state.
    bar.button(FormatBar::Button::Bold)->setState(MacButton::State::Down, true);
    QTest::mouseClick(bar.button(FormatBar::Button::Bold), Qt::LeftButton);
    EXPECT_EQ(bar.button(FormatBar::Button::Bold)->state(), MacButton::State::Normal);
    EXPECT_EQ(formatAt(editor, 2).fontWeight(), QFont::Bold);
}

TEST_F(FormatBarTest, CtrlBIAndUToggleTheEffectOfTheSelection) {
    struct Case {
        Qt::Key key;
        Id button;
        std::function<bool(const QTextCharFormat&)> has;
    };
    const Case cases[] = {
        {Qt::Key_B, Id::Bold,
         [](const QTextCharFormat& f) { return f.fontWeight() == QFont::Bold; }},
        {Qt::Key_I, Id::Italic, [](const QTextCharFormat& f) { return f.fontItalic(); }},
        {Qt::Key_U, Id::Underline, [](const QTextCharFormat& f) { return f.fontUnderline(); }},
    };
    // Shortcuts reach the focused editor only when its window is the active one.
    QApplication::setActiveWindow(&window);
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        editor.setPlainText(QStringLiteral("plain"));
        editor.setFocus();
        selectText(editor, 0, 5);
        // Key events are sent to the viewport, which is the widget that receives QTextEdit's
        // input.
        QTest::keyClick(editor.viewport(), c.key, Qt::ControlModifier);
        EXPECT_TRUE(c.has(formatAt(editor, 0)));
        EXPECT_TRUE(c.has(formatAt(editor, 4)));
        EXPECT_EQ(bar.button(c.button)->state(), MacButton::State::Down);
        QTest::keyClick(editor.viewport(), c.key, Qt::ControlModifier);
        EXPECT_FALSE(c.has(formatAt(editor, 2)));
        EXPECT_EQ(bar.button(c.button)->state(), MacButton::State::Normal);
        // The shortcut changes formatting only and types no letter.
        EXPECT_EQ(editor.toPlainText(), QStringLiteral("plain"));
    }
}

TEST_F(FormatBarTest, EffectFollowsTheSelection) {
    editor.setPlainText(QStringLiteral("plain bold"));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    applyToRange(editor, 6, 10, bold);
    // The selection 7..9 lies wholly inside "bold" (6..10), so the button is down; the caret at 1
    // sits in plain text.
    selectAndSync(7, 9);
    EXPECT_EQ(bar.button(FormatBar::Button::Bold)->state(), MacButton::State::Down);
    selectAndSync(1, 1);
    EXPECT_EQ(bar.button(FormatBar::Button::Bold)->state(), MacButton::State::Normal);
}

TEST_F(FormatBarTest, SizeTenIs195TwipsBothWays) {
    editor.setPlainText(QStringLiteral("sized text"));
    selectAndSync(0, 5);
    chooseListItem(*bar.sizeList(), QStringLiteral("10"));
    EXPECT_EQ(formatAt(editor, 0).fontPointSize(), 9.75);
    // 0.0 means that no point size is set on character 6.
    EXPECT_EQ(formatAt(editor, 6).fontPointSize(), 0.0) << "outside the selection";

    // Other list sizes are stored as whole points.
    chooseListItem(*bar.sizeList(), QStringLiteral("12"));
    EXPECT_EQ(formatAt(editor, 0).fontPointSize(), 12.0);

    // Text of 9.75 points shows as 10; other sizes as whole points.
    QTextCharFormat size;
    size.setFontPointSize(9.75);
    applyToRange(editor, 6, 10, size);
    selectAndSync(7, 7);
    EXPECT_EQ(bar.sizeList()->currentText(), QStringLiteral("10"));
    selectAndSync(2, 2);
    EXPECT_EQ(bar.sizeList()->currentText(), QStringLiteral("12"));
}

// 13 points has no list item, so moving onto the 13-point text leaves the list on the previous
// choice, 14.
TEST_F(FormatBarTest, SizeWithoutAnItemKeepsTheSelection) {
    editor.setPlainText(QStringLiteral("odd even"));
    QTextCharFormat size;
    size.setFontPointSize(13);
    applyToRange(editor, 0, 3, size);
    size.setFontPointSize(14);
    applyToRange(editor, 4, 8, size);
    selectAndSync(6, 6);
    EXPECT_EQ(bar.sizeList()->currentText(), QStringLiteral("14"));
    selectAndSync(1, 1);
    EXPECT_EQ(bar.sizeList()->currentText(), QStringLiteral("14"));
}

TEST_F(FormatBarTest, FaceListAppliesAndFollowsTheFace) {
    // The first item serves as a face other than the page's; the assertion makes sure it differs
    // from Tahoma.
    const QString other = bar.faceList()->itemText(0);
    ASSERT_NE(other, QStringLiteral("Tahoma"));
    editor.setPlainText(QStringLiteral("face"));
    selectAndSync(0, 4);
    chooseListItem(*bar.faceList(), other);
    // The chosen face replaces the character's whole family list.
    EXPECT_EQ(formatAt(editor, 1).fontFamilies().toStringList(), QStringList{other});
    chooseListItem(*bar.faceList(), QStringLiteral("Tahoma"));
    // The caret at 2 lies inside "face", which is back in Tahoma.
    selectAndSync(2, 2);
    EXPECT_EQ(bar.faceList()->currentText(), QStringLiteral("Tahoma"));
}

TEST_F(FormatBarTest, AlignmentButtonsLatchOneAtATime) {
    struct Case {
        Id id;
        Qt::Alignment alignment;
    };
    const Case cases[] = {
        {FormatBar::Button::AlignCenter, Qt::AlignHCenter},
        {FormatBar::Button::AlignRight, Qt::AlignRight},
        {FormatBar::Button::AlignLeft, Qt::AlignLeft},
    };
    // Two paragraphs with the caret in the first; the buttons act on the caret's paragraph only.
    editor.setPlainText(QStringLiteral("first\nsecond"));
    selectAndSync(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(bar.button(c.id)->toolTip().toStdString());
        QTest::mouseClick(bar.button(c.id), Qt::LeftButton);
        // The mask drops any vertical alignment bits before the comparison.
        EXPECT_EQ(editor.document()->firstBlock().blockFormat().alignment() &
                      Qt::AlignHorizontal_Mask,
                  c.alignment);
        // Exactly one of the three alignment buttons is down after each click.
        for (const Id id : {FormatBar::Button::AlignLeft, FormatBar::Button::AlignCenter,
                            FormatBar::Button::AlignRight}) {
            EXPECT_EQ(bar.button(id)->state(),
                      id == c.id ? MacButton::State::Down : MacButton::State::Normal);
        }
    }
    QTest::mouseClick(bar.button(FormatBar::Button::AlignRight), Qt::LeftButton);
    // Moving into the second paragraph brings the bar to that paragraph's own left alignment.
    selectAndSync(8, 8); // the second paragraph is still left-aligned
    EXPECT_EQ(bar.button(FormatBar::Button::AlignLeft)->state(), MacButton::State::Down);
    EXPECT_EQ(bar.button(FormatBar::Button::AlignRight)->state(), MacButton::State::Normal);
    EXPECT_EQ(editor.document()->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
}

TEST_F(FormatBarTest, BarFollowsTheCaretMovedSignal) {
    editor.setPlainText(QStringLiteral("plain bold"));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    applyToRange(editor, 6, 10, bold);
    selectText(editor, 0, 0);
    editor.setFocus();
    // End moves the caret to 10, after the bold "bold" (6..10).
    QTest::keyClick(editor.viewport(), Qt::Key_End);
    // Right after the key press the bar has not changed; it updates only once queued events run.
    EXPECT_EQ(bar.button(FormatBar::Button::Bold)->state(), MacButton::State::Normal);
    QApplication::processEvents();
    EXPECT_EQ(bar.button(FormatBar::Button::Bold)->state(), MacButton::State::Down);
}

TEST_F(FormatBarTest, FontColourStartsAtTheSelectionsColour) {
    editor.setPlainText(QStringLiteral("red text"));
    QTextCharFormat green;
    green.setForeground(QColor(0, 128, 0));
    applyToRange(editor, 0, 8, green);
    selectAndSync(0, 3);

    // A cancelled chooser still opened at the selection's green and left the text unchanged.
    nextColor = QColor(); // cancel
    QTest::mouseClick(bar.button(FormatBar::Button::FontColor), Qt::LeftButton);
    EXPECT_EQ(colorAskedWith, QColor(0, 128, 0));
    EXPECT_EQ(formatAt(editor, 0).foreground().color(), QColor(0, 128, 0));

    nextColor = QColor(255, 0, 0);
    QTest::mouseClick(bar.button(FormatBar::Button::FontColor), Qt::LeftButton);
    EXPECT_EQ(formatAt(editor, 0).foreground().color(), QColor(255, 0, 0));
    // Only the selected "red" (0..3) turns red; character 4 keeps its green.
    EXPECT_EQ(formatAt(editor, 4).foreground().color(), QColor(0, 128, 0));
}

// The background chooser opens at white each time, even after the page has another background.
TEST_F(FormatBarTest, BackgroundColourStartsAtWhite) {
    const QColor before = editor.backgroundColor();
    nextColor = QColor();
    QTest::mouseClick(bar.button(FormatBar::Button::BackgroundColor), Qt::LeftButton);
    EXPECT_EQ(colorAskedWith, QColor(Qt::white));
    EXPECT_EQ(editor.backgroundColor(), before);

    nextColor = QColor(236, 213, 157);
    QTest::mouseClick(bar.button(FormatBar::Button::BackgroundColor), Qt::LeftButton);
    EXPECT_EQ(editor.backgroundColor(), QColor(236, 213, 157));
    QTest::mouseClick(bar.button(FormatBar::Button::BackgroundColor), Qt::LeftButton);
    EXPECT_EQ(colorAskedWith, QColor(Qt::white));
}

TEST_F(FormatBarTest, EnterInTheFindBoxFindsAndKeepsTheWindowOpen) {
    // A window that ends on Enter where no control takes it.
    QDialog dialog;
    QPushButton ok(QStringLiteral("OK"), &dialog);
    // Enter would press this default button and accept the dialog if the find box let it through.
    ok.setDefault(true);
    QObject::connect(&ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    DiaryEditor page(&dialog);
    // The bar sits inside the dialog, so an Enter it does not take would reach the default button.
    FormatBar findBar(page, &dialog);
    page.setPlainText(QStringLiteral("one two one"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy finished(&dialog, &QDialog::finished);
    findBar.findBox()->setFocus();
    QTest::keyClicks(findBar.findBox(), QStringLiteral("one"));

    // In "one two one", Return finds the first "one" at 0 and keypad Enter finds the next one at
    // 8.
    QTest::keyClick(findBar.findBox(), Qt::Key_Return);
    EXPECT_EQ(page.textCursor().selectionStart(), 0);
    QTest::keyClick(findBar.findBox(), Qt::Key_Enter);
    EXPECT_EQ(page.textCursor().selectionStart(), 8);
    EXPECT_TRUE(dialog.isVisible());
    // Neither key ends the dialog.
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(FormatBarTest, FindButtonAndF3FindAgainAndAskAtTheEnd) {
    editor.setPlainText(QStringLiteral("only once"));
    bar.findBox()->setText(QStringLiteral("once"));
    QTest::mouseClick(bar.button(FormatBar::Button::Find), Qt::LeftButton);
    EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("once"));

    MessageBox::setNextAnswers({true});
    editor.setFocus();
    // "once" occurs only once, so F3 reaches the end and asks whether to search again from the
    // start. The yes answer wraps round to the same match.
    QTest::keyClick(editor.viewport(), Qt::Key_F3);
    EXPECT_EQ(MessageBox::answeredTexts(), QStringList{"Search again from begin?"});
    EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("once"));

    MessageBox::setNextAnswers({false});
    // Ctrl+F3 also reaches the end and asks the same question, here answered no.
    QTest::keyClick(editor.viewport(), Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(MessageBox::answeredTexts(), QStringList{"Search again from begin?"});

    // A hidden bar (the recorder page is shown) leaves F3 alone.
    bar.hide();
    MessageBox::setNextAnswers({true});
    QTest::keyClick(editor.viewport(), Qt::Key_F3);
    EXPECT_TRUE(MessageBox::answeredTexts().isEmpty());
}

TEST_F(FormatBarTest, SearchAllSendsTheWords) {
    QSignalSpy search(&bar, &FormatBar::searchAllRequested);
    QTest::mouseClick(bar.button(FormatBar::Button::SearchAll), Qt::LeftButton);
    // With an empty find box, no signal is sent.
    EXPECT_EQ(search.count(), 0) << "no words, no search";
    bar.findBox()->setText(QStringLiteral("Meeting"));
    QTest::mouseClick(bar.button(FormatBar::Button::SearchAll), Qt::LeftButton);
    ASSERT_EQ(search.count(), 1);
    // The signal's only argument is the text of the find box.
    EXPECT_EQ(search.at(0).at(0).toString(), QStringLiteral("Meeting"));
}

} // namespace

} // namespace orendel
