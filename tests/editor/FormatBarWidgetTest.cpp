#include "editor/widgets/CDiaryEditCtrl.h"
#include "editor/widgets/CFormatBar.h"
#include "ui/CMacButton.h"
#include "ui/CSkinMessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Id = CFormatBar::ButtonId;

void select(QTextEdit& editor, int from, int to) {
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

// The format of the character at `position`.
QTextCharFormat formatAt(const QTextEdit& editor, int position) {
    QTextCursor cursor(editor.document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

void applyToRange(QTextEdit& editor, int from, int to, const QTextCharFormat& format) {
    QTextCursor cursor(editor.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
}

// Chooses the list item with `text` as a user does, by keyboard.
void chooseListItem(QComboBox& list, const QString& text) {
    const int target = list.findText(text);
    ASSERT_GE(target, 0) << text.toStdString();
    while (list.currentIndex() != target) {
        const int before = list.currentIndex();
        QTest::keyClick(&list, list.currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_NE(list.currentIndex(), before);
    }
}

class FormatBarTest : public testing::Test {
protected:
    FormatBarTest() : bar(editor, &window) {
        window.resize(640, 400);
        editor.setParent(&window);
        editor.setGeometry(0, 30, 600, 300);
        bar.move(0, 0);
        bar.SetColorChooser([this](QWidget*, const QColor& initial) {
            colorAskedWith = initial;
            return nextColor;
        });
    }
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        CSkinMessageBox::SetNextAnswers({true});
    }
    // Moves the caret as the user does and lets the bar follow.
    void selectAndSync(int from, int to) {
        select(editor, from, to);
        bar.SyncWithSelection();
    }

    QWidget window;
    CDiaryEditCtrl editor;
    CFormatBar bar;
    QColor nextColor;
    std::optional<QColor> colorAskedWith;
};

TEST_F(FormatBarTest, LayoutIsOneRowWithTheGapsOfTheBar) {
    struct Case {
        Id id;
        int x;
        const char* toolTip;
    };
    const Case cases[] = {
        {CFormatBar::BoldButton, 195, "Bold"},
        {CFormatBar::ItalicButton, 217, "Italic"},
        {CFormatBar::UnderlineButton, 239, "Underline"},
        {CFormatBar::AlignLeftButton, 266, "Align Left"},
        {CFormatBar::AlignCenterButton, 288, "Align Center"},
        {CFormatBar::AlignRightButton, 310, "Align Right"},
        {CFormatBar::InsertPictureButton, 337, "Insert a Picture"},
        {CFormatBar::FontColorButton, 359, "Font Color"},
        {CFormatBar::BackgroundColorButton, 381, "Background Color"},
        {CFormatBar::FindButton, 548, "Find words in text (CTRL+F3)"},
        {CFormatBar::SearchAllButton, 570, "Search words in all diaries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toolTip);
        EXPECT_EQ(bar.Button(c.id)->geometry(), QRect(c.x, 0, 22, 22));
        EXPECT_EQ(bar.Button(c.id)->toolTip(), QString::fromLatin1(c.toolTip));
        EXPECT_TRUE(bar.Button(c.id)->HasIcon());
    }
    EXPECT_EQ(bar.FaceList()->geometry(), QRect(0, 0, 150, 22));
    EXPECT_EQ(bar.SizeList()->geometry(), QRect(150, 0, 45, 22));
    EXPECT_EQ(bar.FindBox()->geometry(), QRect(413, 0, 135, 22));
    EXPECT_EQ(bar.height(), 22);
    EXPECT_EQ(bar.Button(CFormatBar::BoldButton)->GetMode(), CMacButton::Toggle);
    EXPECT_EQ(bar.Button(CFormatBar::AlignCenterButton)->GetMode(), CMacButton::Latch);
}

TEST_F(FormatBarTest, ListsStartAtThePageFont) {
    QStringList sizes;
    for (int i = 0; i < bar.SizeList()->count(); ++i)
        sizes << bar.SizeList()->itemText(i);
    EXPECT_EQ(sizes, (QStringList{"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24",
                                  "26", "28", "30"}));
    EXPECT_EQ(bar.SizeList()->currentText(), QStringLiteral("9"));
    EXPECT_EQ(bar.FaceList()->currentText(), QStringLiteral("Tahoma"));
    EXPECT_GE(bar.FaceList()->findText(QFont(QStringLiteral("DejaVu Sans")).family()), 0);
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
        {CFormatBar::BoldButton, bold,
         [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; }},
        {CFormatBar::ItalicButton, italic, [](const QTextCharFormat& f) { return f.fontItalic(); }},
        {CFormatBar::UnderlineButton, underline,
         [](const QTextCharFormat& f) { return f.fontUnderline(); }},
    };
    // The marked part comes last, then first.
    const std::pair<int, int> marked[] = {{6, 12}, {0, 5}};
    for (const Case& c : cases) {
        for (const auto& [from, to] : marked) {
            SCOPED_TRACE(testing::Message() << bar.Button(c.id)->toolTip().toStdString() << " on "
                                            << from << ".." << to);
            editor.setPlainText(QStringLiteral("plain marked"));
            applyToRange(editor, from, to, c.on);
            selectAndSync(0, 12);
            CMacButton& button = *bar.Button(c.id);
            EXPECT_EQ(button.GetState(), CMacButton::Normal) << "a partly set effect shows up";

            QTest::mouseClick(&button, Qt::LeftButton);
            EXPECT_EQ(button.GetState(), CMacButton::Down);
            for (int i = 0; i < 12; ++i)
                EXPECT_TRUE(c.has(formatAt(editor, i))) << "character " << i;

            QTest::mouseClick(&button, Qt::LeftButton);
            EXPECT_EQ(button.GetState(), CMacButton::Normal);
            for (int i = 0; i < 12; ++i)
                EXPECT_FALSE(c.has(formatAt(editor, i))) << "character " << i;
        }
    }
}

// A button that is up after the click inverts what the selection has, even
// when the bar showed it down for another selection.
TEST_F(FormatBarTest, EffectButtonComingUpInvertsTheSelection) {
    editor.setPlainText(QStringLiteral("plain"));
    select(editor, 0, 5);
    bar.Button(CFormatBar::BoldButton)->SetState(CMacButton::Down, true);
    QTest::mouseClick(bar.Button(CFormatBar::BoldButton), Qt::LeftButton);
    EXPECT_EQ(bar.Button(CFormatBar::BoldButton)->GetState(), CMacButton::Normal);
    EXPECT_EQ(formatAt(editor, 2).fontWeight(), QFont::Bold);
}

TEST_F(FormatBarTest, EffectFollowsTheSelection) {
    editor.setPlainText(QStringLiteral("plain bold"));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    applyToRange(editor, 6, 10, bold);
    selectAndSync(7, 9);
    EXPECT_EQ(bar.Button(CFormatBar::BoldButton)->GetState(), CMacButton::Down);
    selectAndSync(1, 1);
    EXPECT_EQ(bar.Button(CFormatBar::BoldButton)->GetState(), CMacButton::Normal);
}

TEST_F(FormatBarTest, SizeTenIs195TwipsBothWays) {
    editor.setPlainText(QStringLiteral("sized text"));
    selectAndSync(0, 5);
    chooseListItem(*bar.SizeList(), QStringLiteral("10"));
    EXPECT_EQ(formatAt(editor, 0).fontPointSize(), 9.75);
    EXPECT_EQ(formatAt(editor, 6).fontPointSize(), 0.0) << "outside the selection";

    chooseListItem(*bar.SizeList(), QStringLiteral("12"));
    EXPECT_EQ(formatAt(editor, 0).fontPointSize(), 12.0);

    // Text of 9.75 points shows as 10; other sizes as whole points.
    QTextCharFormat size;
    size.setFontPointSize(9.75);
    applyToRange(editor, 6, 10, size);
    selectAndSync(7, 7);
    EXPECT_EQ(bar.SizeList()->currentText(), QStringLiteral("10"));
    selectAndSync(2, 2);
    EXPECT_EQ(bar.SizeList()->currentText(), QStringLiteral("12"));
}

TEST_F(FormatBarTest, SizeWithoutAnItemKeepsTheSelection) {
    editor.setPlainText(QStringLiteral("odd even"));
    QTextCharFormat size;
    size.setFontPointSize(13);
    applyToRange(editor, 0, 3, size);
    size.setFontPointSize(14);
    applyToRange(editor, 4, 8, size);
    selectAndSync(6, 6);
    EXPECT_EQ(bar.SizeList()->currentText(), QStringLiteral("14"));
    selectAndSync(1, 1);
    EXPECT_EQ(bar.SizeList()->currentText(), QStringLiteral("14"));
}

TEST_F(FormatBarTest, FaceListAppliesAndFollowsTheFace) {
    const QString other = bar.FaceList()->itemText(0);
    ASSERT_NE(other, QStringLiteral("Tahoma"));
    editor.setPlainText(QStringLiteral("face"));
    selectAndSync(0, 4);
    chooseListItem(*bar.FaceList(), other);
    EXPECT_EQ(formatAt(editor, 1).fontFamilies().toStringList(), QStringList{other});
    chooseListItem(*bar.FaceList(), QStringLiteral("Tahoma"));
    selectAndSync(2, 2);
    EXPECT_EQ(bar.FaceList()->currentText(), QStringLiteral("Tahoma"));
}

TEST_F(FormatBarTest, AlignmentButtonsLatchOneAtATime) {
    struct Case {
        Id id;
        Qt::Alignment alignment;
    };
    const Case cases[] = {
        {CFormatBar::AlignCenterButton, Qt::AlignHCenter},
        {CFormatBar::AlignRightButton, Qt::AlignRight},
        {CFormatBar::AlignLeftButton, Qt::AlignLeft},
    };
    editor.setPlainText(QStringLiteral("first\nsecond"));
    selectAndSync(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(bar.Button(c.id)->toolTip().toStdString());
        QTest::mouseClick(bar.Button(c.id), Qt::LeftButton);
        EXPECT_EQ(editor.document()->firstBlock().blockFormat().alignment() &
                      Qt::AlignHorizontal_Mask,
                  c.alignment);
        for (const Id id : {CFormatBar::AlignLeftButton, CFormatBar::AlignCenterButton,
                            CFormatBar::AlignRightButton}) {
            EXPECT_EQ(bar.Button(id)->GetState(),
                      id == c.id ? CMacButton::Down : CMacButton::Normal);
        }
    }
    QTest::mouseClick(bar.Button(CFormatBar::AlignRightButton), Qt::LeftButton);
    selectAndSync(8, 8); // the second paragraph is still left-aligned
    EXPECT_EQ(bar.Button(CFormatBar::AlignLeftButton)->GetState(), CMacButton::Down);
    EXPECT_EQ(bar.Button(CFormatBar::AlignRightButton)->GetState(), CMacButton::Normal);
    EXPECT_EQ(editor.document()->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
}

TEST_F(FormatBarTest, BarFollowsTheCaretMovedSignal) {
    editor.setPlainText(QStringLiteral("plain bold"));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    applyToRange(editor, 6, 10, bold);
    select(editor, 0, 0);
    editor.setFocus();
    QTest::keyClick(editor.viewport(), Qt::Key_End);
    EXPECT_EQ(bar.Button(CFormatBar::BoldButton)->GetState(), CMacButton::Normal);
    QApplication::processEvents();
    EXPECT_EQ(bar.Button(CFormatBar::BoldButton)->GetState(), CMacButton::Down);
}

TEST_F(FormatBarTest, FontColourStartsAtTheSelectionsColour) {
    editor.setPlainText(QStringLiteral("red text"));
    QTextCharFormat green;
    green.setForeground(QColor(0, 128, 0));
    applyToRange(editor, 0, 8, green);
    selectAndSync(0, 3);

    nextColor = QColor(); // cancel
    QTest::mouseClick(bar.Button(CFormatBar::FontColorButton), Qt::LeftButton);
    EXPECT_EQ(colorAskedWith, QColor(0, 128, 0));
    EXPECT_EQ(formatAt(editor, 0).foreground().color(), QColor(0, 128, 0));

    nextColor = QColor(255, 0, 0);
    QTest::mouseClick(bar.Button(CFormatBar::FontColorButton), Qt::LeftButton);
    EXPECT_EQ(formatAt(editor, 0).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatAt(editor, 4).foreground().color(), QColor(0, 128, 0));
}

TEST_F(FormatBarTest, BackgroundColourStartsAtWhite) {
    const QColor before = editor.BackgroundColor();
    nextColor = QColor();
    QTest::mouseClick(bar.Button(CFormatBar::BackgroundColorButton), Qt::LeftButton);
    EXPECT_EQ(colorAskedWith, QColor(Qt::white));
    EXPECT_EQ(editor.BackgroundColor(), before);

    nextColor = QColor(236, 213, 157);
    QTest::mouseClick(bar.Button(CFormatBar::BackgroundColorButton), Qt::LeftButton);
    EXPECT_EQ(editor.BackgroundColor(), QColor(236, 213, 157));
    QTest::mouseClick(bar.Button(CFormatBar::BackgroundColorButton), Qt::LeftButton);
    EXPECT_EQ(colorAskedWith, QColor(Qt::white));
}

TEST_F(FormatBarTest, EnterInTheFindBoxFindsAndKeepsTheWindowOpen) {
    // A window that ends on Enter where no control takes it.
    QDialog dialog;
    QPushButton ok(QStringLiteral("OK"), &dialog);
    ok.setDefault(true);
    QObject::connect(&ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    CDiaryEditCtrl page(&dialog);
    CFormatBar findBar(page, &dialog);
    page.setPlainText(QStringLiteral("one two one"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy finished(&dialog, &QDialog::finished);
    findBar.FindBox()->setFocus();
    QTest::keyClicks(findBar.FindBox(), QStringLiteral("one"));

    QTest::keyClick(findBar.FindBox(), Qt::Key_Return);
    EXPECT_EQ(page.textCursor().selectionStart(), 0);
    QTest::keyClick(findBar.FindBox(), Qt::Key_Enter);
    EXPECT_EQ(page.textCursor().selectionStart(), 8);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(FormatBarTest, FindButtonAndF3AskAgainInTheBarsTheme) {
    editor.setPlainText(QStringLiteral("only once"));
    bar.setTheme(7);
    bar.FindBox()->setText(QStringLiteral("once"));
    QTest::mouseClick(bar.Button(CFormatBar::FindButton), Qt::LeftButton);
    EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("once"));

    CSkinMessageBox::SetNextAnswers({true});
    editor.setFocus();
    QTest::keyClick(editor.viewport(), Qt::Key_F3);
    EXPECT_EQ(CSkinMessageBox::AnsweredTexts(), QStringList{"Search again from begin?"});
    EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("once"));

    CSkinMessageBox::SetNextAnswers({false});
    QTest::keyClick(editor.viewport(), Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(CSkinMessageBox::AnsweredTexts(), QStringList{"Search again from begin?"});

    // A hidden bar (the recorder page is shown) leaves F3 alone.
    bar.hide();
    CSkinMessageBox::SetNextAnswers({true});
    QTest::keyClick(editor.viewport(), Qt::Key_F3);
    EXPECT_TRUE(CSkinMessageBox::AnsweredTexts().isEmpty());
}

TEST_F(FormatBarTest, SearchAllSendsTheWords) {
    QSignalSpy search(&bar, &CFormatBar::searchAllRequested);
    QTest::mouseClick(bar.Button(CFormatBar::SearchAllButton), Qt::LeftButton);
    EXPECT_EQ(search.count(), 0) << "no words, no search";
    bar.FindBox()->setText(QStringLiteral("Meeting"));
    QTest::mouseClick(bar.Button(CFormatBar::SearchAllButton), Qt::LeftButton);
    ASSERT_EQ(search.count(), 1);
    EXPECT_EQ(search.at(0).at(0).toString(), QStringLiteral("Meeting"));
}

TEST_F(FormatBarTest, ThemeReachesEveryButton) {
    bar.setTheme(7);
    for (const auto* button : bar.findChildren<CMacButton*>())
        EXPECT_EQ(button->GetTheme(), 7);
}

} // namespace
