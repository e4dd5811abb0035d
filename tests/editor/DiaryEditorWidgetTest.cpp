// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/widgets/DiaryEditor.h"
#include "ui/IconMenu.h"
#include "ui/MessageBox.h"
#include "ui/Theme.h"

#include "TextSelection.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextList>

#include <gtest/gtest.h>

namespace orendel {

namespace {

// A collapsed selection puts the caret at `position` with nothing selected.
void placeCaret(QTextEdit& editor, int position) {
    selectText(editor, position, position);
}

// Finds a menu item by its exact text and returns nullptr when no item has that text.
QAction* menuItem(const DiaryEditor& editor, const char* text) {
    for (QAction* action : editor.contextMenu()->actions()) {
        if (action->text() == QLatin1String(text))
            return action;
    }
    return nullptr;
}

// Opens the context menu as a right click in the page does, and closes it
// again once the item states have been read.
void openContextMenu(DiaryEditor& editor) {
    // The event carries both the viewport point and its screen position and is delivered
    // synchronously, so the menu is open and its item states set when this returns.
    const QPoint at(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor.viewport()->mapToGlobal(at));
    QApplication::sendEvent(editor.viewport(), &event);
}

// Each test gets a fresh editor shown at 400 x 300. The file chooser is replaced so that no dialog
// opens: it only counts the requests and returns an empty path.
class DiaryEditorTest : public testing::Test {
protected:
    DiaryEditorTest() {
        editor.setFileChooser([this](QWidget*, const QString&) {
            ++filesAsked;
            return QString();
        });
    }
    void SetUp() override {
        // The editor is shown and exposed so that key clicks, cursor rectangles and viewport grabs
        // work on a laid-out widget.
        editor.resize(400, 300);
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        // Clearing the clipboard keeps content from earlier tests from enabling Paste.
        QApplication::clipboard()->clear();
        // A message that no test expects is answered and shows up here.
        MessageBox::setNextAnswers({true});
    }
    // A menu left open by a test is closed before the editor is destroyed.
    void TearDown() override { editor.contextMenu()->hide(); }

    DiaryEditor editor;
    int filesAsked = 0;
};

TEST_F(DiaryEditorTest, NewPageIsEmptyInThePageFont) {
    EXPECT_TRUE(editor.isPageEmpty());
    EXPECT_EQ(editor.document()->defaultFont().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(editor.document()->defaultFont().pointSize(), 9);
    // The formatting toolbar's size comes from the selection format, which must agree with the
    // document's 9-point font.
    EXPECT_EQ(editor.selectionFormat().fontPointSize(), 9.0);
}

TEST_F(DiaryEditorTest, ContextMenuEnablesItemsBySelectionAndClipboard) {
    struct Case {
        const char* name;
        bool selection;
        const char* clipboardText; // null: a picture on the clipboard; "": empty
        bool cut, copy, paste;
    };
    const Case cases[] = {
        {"nothing selected, empty clipboard", false, "", false, false, false},
        {"selection, empty clipboard", true, "", true, true, false},
        {"nothing selected, text on the clipboard", false, "words", false, false, true},
        {"nothing selected, a picture on the clipboard", false, nullptr, false, false, true},
    };
    editor.setPlainText(QStringLiteral("Some words"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::clipboard()->clear();
        // A null text means a picture goes on the cleared clipboard, "" leaves it empty, and any
        // other text is put on it.
        if (c.clipboardText == nullptr) {
            QImage picture(4, 4, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QApplication::clipboard()->setImage(picture);
        } else if (*c.clipboardText != '\0') {
            QApplication::clipboard()->setText(QString::fromLatin1(c.clipboardText));
        }
        // Selects "Some" or puts the caret inside it, so that only the selection decides Cut and
        // Copy.
        c.selection ? selectText(editor, 0, 4) : placeCaret(editor, 2);
        openContextMenu(editor);
        EXPECT_TRUE(editor.contextMenu()->isVisible());
        EXPECT_EQ(menuItem(editor, "Cut")->isEnabled(), c.cut);
        EXPECT_EQ(menuItem(editor, "Copy")->isEnabled(), c.copy);
        EXPECT_EQ(menuItem(editor, "Paste")->isEnabled(), c.paste);
        EXPECT_TRUE(menuItem(editor, "Insert a Picture")->isEnabled());
        EXPECT_TRUE(menuItem(editor, "Bullet Style")->isEnabled());
        // The menu is hidden so that the next case opens it afresh.
        editor.contextMenu()->hide();
    }
}

TEST_F(DiaryEditorTest, ContextMenuItemsInOrder) {
    QStringList texts;
    for (const QAction* action : editor.contextMenu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts,
              (QStringList{"Cut", "Copy", "Paste", "-", "Insert a Picture", "Bullet Style"}));
}

TEST_F(DiaryEditorTest, CutCopyAndPasteItemsWork) {
    editor.setPlainText(QStringLiteral("one two"));
    selectText(editor, 0, 4);
    // Cutting "one " leaves "two". The caret then goes to its end, at 3, and pasting appends the
    // cut text, giving "twoone ".
    menuItem(editor, "Cut")->trigger();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("two"));
    placeCaret(editor, 3);
    menuItem(editor, "Paste")->trigger();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("twoone "));
    selectText(editor, 0, 3);
    menuItem(editor, "Copy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("two"));
}

TEST_F(DiaryEditorTest, BulletItemTogglesBulletsAndIsCheckedOnBulletedParagraphs) {
    editor.setPlainText(QStringLiteral("first\nsecond\nthird"));
    QAction* bullets = menuItem(editor, "Bullet Style");
    // "first\n" takes positions 0 to 5, so position 8 falls inside "second".
    placeCaret(editor, 8); // in "second"
    // Opening the menu is what reads the caret paragraph's bullet state into the check mark.
    openContextMenu(editor);
    EXPECT_FALSE(bullets->isChecked());
    bullets->trigger();
    const QTextBlock second = editor.document()->findBlockByNumber(1);
    ASSERT_NE(second.textList(), nullptr);
    EXPECT_EQ(second.textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(editor.document()->firstBlock().textList(), nullptr);
    EXPECT_EQ(editor.document()->lastBlock().textList(), nullptr);

    // The check follows the caret's paragraph after key presses.
    QTest::keyClick(editor.viewport(), Qt::Key_Up);
    EXPECT_FALSE(bullets->isChecked());
    QTest::keyClick(editor.viewport(), Qt::Key_Down);
    EXPECT_TRUE(bullets->isChecked());

    bullets->trigger();
    EXPECT_EQ(editor.document()->findBlockByNumber(1).textList(), nullptr);
    // Switching bullets off also restores the paragraph's indent to 0.
    EXPECT_EQ(editor.document()->findBlockByNumber(1).blockFormat().indent(), 0);
    openContextMenu(editor);
    EXPECT_FALSE(bullets->isChecked());
}

TEST_F(DiaryEditorTest, BulletsCoverEveryParagraphOfTheSelection) {
    editor.setPlainText(QStringLiteral("a\nb\nc"));
    // In "a\nb\nc", positions 0 to 3 span "a", the break and "b", so paragraphs 0 and 1 are
    // selected.
    selectText(editor, 0, 3); // "a" and "b"
    editor.setBullets(true);
    EXPECT_NE(editor.document()->findBlockByNumber(0).textList(), nullptr);
    EXPECT_NE(editor.document()->findBlockByNumber(1).textList(), nullptr);
    EXPECT_EQ(editor.document()->findBlockByNumber(2).textList(), nullptr);
    // A single undo removes the bullets from every paragraph they were added to.
    editor.document()->undo();
    EXPECT_EQ(editor.document()->findBlockByNumber(0).textList(), nullptr);
}

TEST_F(DiaryEditorTest, CaretMovedIsQueuedAndSentOncePerMove) {
    editor.setPlainText(QStringLiteral("line one\nline two"));
    placeCaret(editor, 0);
    editor.setFocus();
    QSignalSpy moved(&editor, &DiaryEditor::caretMoved);

    QTest::keyClick(editor.viewport(), Qt::Key_End);
    // The signal is posted to the event loop, so nothing arrives until the loop runs.
    EXPECT_EQ(moved.count(), 0) << "reported before the event loop ran";
    QApplication::processEvents();
    ASSERT_EQ(moved.count(), 1);
    // The reported point is the top left of the caret rectangle.
    EXPECT_EQ(moved.at(0).at(0).toPoint(), editor.cursorRect().topLeft());

    // A key that leaves the caret where it is reports nothing.
    QTest::keyClick(editor.viewport(), Qt::Key_End);
    QApplication::processEvents();
    EXPECT_EQ(moved.count(), 1);

    // A click somewhere else, then a drag with the left button.
    QTextCursor inLineTwo(editor.document()->lastBlock());
    // Places the click two characters into "line two".
    inLineTwo.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
    const QPoint lineTwo = editor.cursorRect(inLineTwo).center();
    QTest::mousePress(editor.viewport(), Qt::LeftButton, {}, lineTwo);
    QApplication::processEvents();
    EXPECT_EQ(moved.count(), 2);
    // A move event carries the held button in buttons() with NoButton as its own button, which the
    // editor reads as a left-button drag extending the selection.
    QMouseEvent drag(QEvent::MouseMove, lineTwo + QPoint(30, 0),
                     editor.viewport()->mapToGlobal(lineTwo + QPoint(30, 0)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(editor.viewport(), &drag);
    QTest::mouseRelease(editor.viewport(), Qt::LeftButton, {}, lineTwo + QPoint(30, 0));
    QApplication::processEvents();
    // The release lands where the drag ended, so the press and drag together add exactly one
    // report each.
    EXPECT_EQ(moved.count(), 3);
    EXPECT_TRUE(editor.textCursor().hasSelection());
}

TEST_F(DiaryEditorTest, FindInTextStepsFromMatchToMatchAndAsksAtTheEnd) {
    struct Case {
        const char* name;
        QList<bool> answers;
        int expected;
        QStringList messages;
    };
    // Worked flow per case: the first search matches "Meeting" at 4 regardless of case. The second
    // search starts past that match, finds nothing and asks this question. Yes wraps round to 4
    // again; No returns -1 and keeps the selection.
    const QString again = QStringLiteral("Search again from begin?");
    const Case cases[] = {
        {"yes starts again at the beginning", {true}, 4, {again}},
        {"no gives up", {false}, -1, {again}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.setPlainText(QStringLiteral("The Meeting at noon"));
        // The queued answer is not used on the first search, since finding a match asks nothing.
        MessageBox::setNextAnswers({true});
        EXPECT_EQ(editor.findInText(QStringLiteral("meeting"), true), 4);
        EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("Meeting"));
        EXPECT_TRUE(MessageBox::answeredTexts().isEmpty());

        MessageBox::setNextAnswers(c.answers);
        EXPECT_EQ(editor.findInText(QStringLiteral("meeting"), true), c.expected);
        EXPECT_EQ(MessageBox::answeredTexts(), c.messages);
        EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("Meeting"));
    }
}

TEST_F(DiaryEditorTest, FindInTextWithoutAMatch) {
    editor.setPlainText(QStringLiteral("abc abc"));
    MessageBox::setNextAnswers({true});
    EXPECT_EQ(editor.findInText(QStringLiteral("xyz"), true), -1);
    // Without a match anywhere, the only message is "Not found!".
    EXPECT_EQ(MessageBox::answeredTexts(), QStringList{"Not found!"});

    // Without asking again, the end of the page ends the search quietly.
    selectText(editor, 4, 7);
    MessageBox::setNextAnswers({true});
    EXPECT_EQ(editor.findInText(QStringLiteral("abc"), false), -1);
    // An empty pattern returns -1 without any message.
    EXPECT_EQ(editor.findInText(QString(), true), -1);
    EXPECT_TRUE(MessageBox::answeredTexts().isEmpty());
    // A failed search leaves the selection where it was.
    EXPECT_EQ(editor.textCursor().selectionStart(), 4);
}

TEST_F(DiaryEditorTest, FindInTextSkipsTheSelectedMatchOnly) {
    editor.setPlainText(QStringLiteral("aaa"));
    selectText(editor, 0, 2);
    // The search starts one character past the selection's start, so a match overlapping the
    // selected one is found: "aa" at 1, ending at 3.
    EXPECT_EQ(editor.findInText(QStringLiteral("aa"), false), 1);
    EXPECT_EQ(editor.textCursor().selectionEnd(), 3);
}

TEST_F(DiaryEditorTest, StreamsPlainTextAndRtf) {
    // Text without an RTF header is taken as plain text, and the CRLF becomes one paragraph break.
    editor.streamInRtf("first line\r\nsecond line");
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("first line\nsecond line"));
    EXPECT_EQ(editor.textCursor().position(), 0);
    const QByteArray rtf = editor.streamOutRtf();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    editor.clearPage();
    EXPECT_TRUE(editor.isPageEmpty());
    editor.streamInRtf(rtf);
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("first line\nsecond line"));
}

TEST_F(DiaryEditorTest, PageOfOnlyEmptyParagraphsIsNotEmpty) {
    editor.setFocus();
    QTest::keyClick(editor.viewport(), Qt::Key_Return);
    // Return gives two empty paragraphs; the page then counts as not empty, though it holds no
    // characters.
    EXPECT_EQ(editor.document()->blockCount(), 2);
    EXPECT_FALSE(editor.isPageEmpty());
}

TEST_F(DiaryEditorTest, PageHoldsMoreThan32767Characters) {
    editor.insertPlainText(QString(40000, QLatin1Char('x')));
    editor.setFocus();
    // A typed key after 40000 characters still goes in, so no 32767-character limit applies.
    QTest::keyClick(editor.viewport(), Qt::Key_Y);
    EXPECT_EQ(editor.toPlainText().size(), 40001);
}

TEST_F(DiaryEditorTest, ForeignPageShowsTheNoteButHoldsNothing) {
    editor.streamInRtf("my own page");
    editor.showForeignPage();
    EXPECT_TRUE(editor.isForeignPage());
    EXPECT_TRUE(editor.isReadOnly());
    EXPECT_TRUE(editor.isPageEmpty());
    // The note is shown only as placeholder text, so it never reaches the saved RTF.
    EXPECT_FALSE(editor.streamOutRtf().contains("password"));
    EXPECT_EQ(editor.placeholderText(),
              QStringLiteral("This day was written under another password."));

    editor.setFocus();
    QTest::keyClicks(editor.viewport(), QStringLiteral("typed"));
    editor.setBullets(true);
    editor.setParagraphAlignment(Qt::AlignRight);
    EXPECT_TRUE(editor.isPageEmpty());
    EXPECT_EQ(editor.document()->firstBlock().textList(), nullptr);
    EXPECT_FALSE(editor.document()->firstBlock().blockFormat().alignment() & Qt::AlignRight);
    // Typing, bullets and alignment are all ignored; inserting a picture fails without even asking
    // for a file.
    EXPECT_FALSE(editor.insertPicture());
    EXPECT_EQ(filesAsked, 0);

    openContextMenu(editor);
    EXPECT_FALSE(menuItem(editor, "Paste")->isEnabled());
    EXPECT_FALSE(menuItem(editor, "Insert a Picture")->isEnabled());
    EXPECT_FALSE(menuItem(editor, "Bullet Style")->isEnabled());

    // The note is drawn in the page.
    const QImage shown = editor.viewport()->grab().toImage();
    const QColor base = editor.backgroundColor();
    bool drawn = false;
    for (int x = 0; x < 200 && !drawn; ++x)
        drawn = shown.pixelColor(x, 10) != base;
    EXPECT_TRUE(drawn);

    // Streaming in the next day's page leaves foreign mode and clears the note.
    editor.streamInRtf("next day");
    EXPECT_FALSE(editor.isForeignPage());
    EXPECT_FALSE(editor.isReadOnly());
    EXPECT_TRUE(editor.placeholderText().isEmpty());
}

TEST_F(DiaryEditorTest, BackgroundColourStaysAcrossPagesAndIsNeverSaved) {
    const QColor chosen(12, 34, 56);
    editor.setBackgroundColor(chosen);
    editor.streamInRtf("{\\rtf1\\ansi day one\\par}");
    editor.clearPage();
    editor.insertPlainText(QStringLiteral("day two"));
    EXPECT_EQ(editor.backgroundColor(), chosen);
    // (200,200) lies inside the 400 x 300 page, away from the text.
    EXPECT_EQ(editor.viewport()->grab().toImage().pixelColor(200, 200), chosen);
    // A saved colour would appear in the RTF colour table as \red12.
    EXPECT_FALSE(editor.streamOutRtf().contains("\\red12"));
}

TEST_F(DiaryEditorTest, ContextMenuTakesTheFaceOfTheEditorsTheme) {
    const QColor silverFace(224, 223, 227);
    const QColor greenFace(236, 233, 216);
    EXPECT_EQ(editor.contextMenu()->backgroundColor(), silverFace);
    // The menu follows its own editor's theme change.
    Theme::set(editor, ThemePalette::Green);
    EXPECT_EQ(editor.contextMenu()->backgroundColor(), greenFace);

    QWidget window;
    Theme::set(window, ThemePalette::Green);
    // An editor made inside a themed window takes the window's face from the start.
    const DiaryEditor inside(&window);
    EXPECT_EQ(inside.contextMenu()->backgroundColor(), greenFace) << "made in a Green window";
    DiaryEditor moved;
    // Reparenting also passes the window's theme to the menu.
    moved.setParent(&window);
    EXPECT_EQ(moved.contextMenu()->backgroundColor(), greenFace) << "moved into a Green window";
    Theme::set(window, ThemePalette::Silver);
    // A later theme change on the window reaches editors already inside it.
    EXPECT_EQ(inside.contextMenu()->backgroundColor(), silverFace) << "the window changed";
}

} // namespace

} // namespace orendel
