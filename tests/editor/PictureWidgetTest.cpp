// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/BmpImage.h"
#include "editor/PagePictures.h"
#include "editor/widgets/DiaryEditor.h"
#include "editor/widgets/PictureResizer.h"
#include "ui/MessageBox.h"

#include "BmpFixture.h"
#include "TempDir.h"
#include "TextSelection.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextList>

#include <gtest/gtest.h>

#include <optional>

namespace orendel {

namespace {

// Loads the fixture through the project's BMP reader and turns it into a device bitmap. A failed
// load marks the test as failed but still returns whatever image results.
QImage fixtureImage(const QString& name) {
    BmpImage dib;
    EXPECT_TRUE(dib.loadBmpFile(bmpFixturePath(name)));
    EXPECT_TRUE(dib.createDeviceBitmap());
    return dib.deviceBitmap();
}

// Gives a null image when no picture sits at `position`.
QImage pictureAt(const QTextEdit& editor, int position) {
    const auto format = PagePictures::formatAt(*editor.document(), position);
    return format ? PagePictures::imageOf(*editor.document(), *format) : QImage();
}

// The size the picture is shown at, taken from its image format; an empty size when there is no
// picture.
QSizeF pictureSizeAt(const QTextEdit& editor, int position) {
    const auto format = PagePictures::formatAt(*editor.document(), position);
    return format ? QSizeF(format->width(), format->height()) : QSizeF();
}

// Converting both images to ARGB32 makes them compare by pixels alone, whatever format each was
// stored in.
bool samePixels(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

// Press and release report LeftButton as the button that changed, and moves report NoButton with
// `buttons` held. The event is sent straight to `target` so that each move carries the held
// button.
void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, {});
    QApplication::sendEvent(target, &event);
}

class PictureTest : public testing::Test {
protected:
    PictureTest() {
        // Records the filters it was offered and returns nextFile; an empty nextFile is treated as
        // a cancel (see CancelInsertsNothing).
        editor.setFileChooser([this](QWidget*, const QString& filters) {
            offeredFilters = filters;
            return nextFile;
        });
    }
    void SetUp() override {
        editor.resize(500, 400);
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        MessageBox::setNextAnswers({true});
    }

    DiaryEditor editor;
    QString nextFile;
    QString offeredFilters;
};

// With the caret at 7 in "before after", the picture goes in as U+FFFC, the object replacement
// character, and the caret moves on to 8. No message is shown.
TEST_F(PictureTest, BmpGoesInAtTheCaretAtItsOwnSize) {
    editor.setPlainText(QStringLiteral("before after"));
    selectText(editor, 7, 7);
    nextFile = bmpFixturePath(QStringLiteral("rgb24_100x50.bmp"));
    EXPECT_TRUE(editor.insertPicture());
    // BMP is the first filter offered, and PNG and JPEG are offered too.
    EXPECT_TRUE(offeredFilters.startsWith(QStringLiteral("BMP File (*.bmp);;")));
    EXPECT_TRUE(offeredFilters.contains(QStringLiteral("*.png")));
    EXPECT_TRUE(offeredFilters.contains(QStringLiteral("*.jpg")));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("before \uFFFCafter"));
    EXPECT_EQ(pictureSizeAt(editor, 7), QSizeF(100, 50));
    EXPECT_TRUE(samePixels(pictureAt(editor, 7), fixtureImage(QStringLiteral("rgb24_100x50.bmp"))));
    EXPECT_EQ(editor.textCursor().position(), 8);
    EXPECT_TRUE(MessageBox::answeredTexts().isEmpty());

    // The whole insertion is undone in one step.
    editor.document()->undo();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("before after"));
}

TEST_F(PictureTest, PictureReplacesTheSelection) {
    editor.setPlainText(QStringLiteral("abcdef"));
    // The selection 2..4 is "cd", and the picture takes its place.
    selectText(editor, 2, 4);
    nextFile = bmpFixturePath(QStringLiteral("pal8_rose.bmp"));
    ASSERT_TRUE(editor.insertPicture());
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("ab\uFFFCef"));
    EXPECT_EQ(pictureSizeAt(editor, 2), QSizeF(70, 46));
}

// A PNG is read by QImage rather than the BMP reader, so it must match QImage's own decoding of
// the file.
TEST_F(PictureTest, PngGoesInThroughQtsReader) {
    nextFile = bmpFixturePath(QStringLiteral("pal8_rose.png"));
    ASSERT_TRUE(editor.insertPicture());
    EXPECT_TRUE(samePixels(pictureAt(editor, 0), QImage(nextFile)));
}

TEST_F(PictureTest, CancelInsertsNothing) {
    editor.setPlainText(QStringLiteral("text"));
    nextFile.clear();
    EXPECT_FALSE(editor.insertPicture());
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("text"));
    EXPECT_TRUE(MessageBox::answeredTexts().isEmpty());
}

// Each failed case leaves the text as it was and shows exactly one message. The message starts
// with the same sentence and names the reason or the file.
TEST_F(PictureTest, FileThatIsNoPictureIsRefusedWithAMessage) {
    TempDir dir;
    struct Case {
        const char* name;
        QString path;
        const char* reason;
    };
    const Case cases[] = {
        {"cut short", bmpFixturePath(QStringLiteral("broken_truncated_rows.bmp")), "past the end"},
        {"compressed", bmpFixturePath(QStringLiteral("broken_rle8_rose.bmp")), "RLE"},
        {"text named .png", dir.write(QStringLiteral("notes.png"), "just some words"), "PNG"},
        {"missing", dir.filePath(QStringLiteral("gone.bmp")), "gone.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.setPlainText(QStringLiteral("unchanged"));
        selectText(editor, 2, 4);
        nextFile = c.path;
        MessageBox::setNextAnswers({true});
        EXPECT_FALSE(editor.insertPicture());
        EXPECT_EQ(editor.toPlainText(), QStringLiteral("unchanged"));
        const QStringList messages = MessageBox::answeredTexts();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The picture was not inserted.")));
        EXPECT_TRUE(messages[0].contains(QString::fromLatin1(c.reason)))
            << messages[0].toStdString();
    }
}

TEST_F(PictureTest, HandleDragResizesWithTheProportionsKept) {
    nextFile = bmpFixturePath(QStringLiteral("rgb24_100x50.bmp"));
    // The page is "x" followed by the picture at position 1.
    editor.insertPlainText(QStringLiteral("x"));
    ASSERT_TRUE(editor.insertPicture());
    PictureResizer resizer(editor);

    // A click on the picture selects it; the handles sit at its corners.
    selectText(editor, 0, 0);
    // A caret without a selection has no picture selected, so the rectangle is empty.
    EXPECT_TRUE(resizer.selectedPictureRect().isEmpty());
    QTextCursor after(editor.document());
    after.setPosition(2);
    // Position 2 is just after the 100 x 50 picture, so a point 50 pixels left of the caret and 25
    // up from its bottom lies inside the picture.
    const QRect caret = editor.cursorRect(after);
    const QPoint inside(caret.left() - 50, caret.bottom() - 25);
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("\uFFFC"));
    const QRect picture = resizer.selectedPictureRect();
    EXPECT_EQ(picture.size(), QSize(100, 50));
    EXPECT_TRUE(picture.contains(inside));

    // A grab of the viewport shows that the handle is drawn with a black edge and a white inside.
    const QImage shown = editor.viewport()->grab().toImage();
    const QRect handle = PictureResizer::handleRect(picture, PictureResizer::Corner::BottomRight);
    EXPECT_EQ(shown.pixelColor(handle.topLeft()), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(handle.center()), QColor(Qt::white));

    // Dragging the bottom-right handle 50 pixels to the right: 150 x 75.
    const QPoint grip = handle.center();
    // The drag ends 50 right and 5 down. The width becomes 100 + 50 = 150, and the height follows
    // the 2:1 ratio to 75 rather than the 5-pixel vertical move.
    sendMouse(editor.viewport(), QEvent::MouseButtonPress, grip, Qt::LeftButton);
    sendMouse(editor.viewport(), QEvent::MouseMove, grip + QPoint(20, 2), Qt::LeftButton);
    sendMouse(editor.viewport(), QEvent::MouseMove, grip + QPoint(50, 5), Qt::LeftButton);
    sendMouse(editor.viewport(), QEvent::MouseButtonRelease, grip + QPoint(50, 5), Qt::NoButton);
    EXPECT_EQ(pictureSizeAt(editor, 1), QSizeF(150, 75));
    // The text is still "x" and the picture, so the drag resized the picture without moving it as
    // a text drag would.
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("x\uFFFC")) << "the drag moved nothing";
    EXPECT_EQ(resizer.selectedPictureRect().size(), QSize(150, 75));

    // The whole drag is one undo step.
    editor.document()->undo();
    EXPECT_EQ(pictureSizeAt(editor, 1), QSizeF(100, 50));
    editor.document()->redo();
    EXPECT_EQ(pictureSizeAt(editor, 1), QSizeF(150, 75));

    // Dragging the top-left handle inwards shrinks it, to no less than a few pixels.
    const QPoint topLeft =
        PictureResizer::handleRect(resizer.selectedPictureRect(), PictureResizer::Corner::TopLeft)
            .center();
    sendMouse(editor.viewport(), QEvent::MouseButtonPress, topLeft, Qt::LeftButton);
    // Pulling the top-left handle far past the opposite corner shrinks the picture to 8 x 4, still
    // 2:1.
    sendMouse(editor.viewport(), QEvent::MouseMove, topLeft + QPoint(500, 500), Qt::LeftButton);
    // The release point plays no part; the size comes from the last move.
    sendMouse(editor.viewport(), QEvent::MouseButtonRelease, topLeft, Qt::NoButton);
    EXPECT_EQ(pictureSizeAt(editor, 1), QSizeF(8, 4));
}

TEST_F(PictureTest, PicturesTravelBetweenPagesThroughTheClipboard) {
    // Both pages come from RTF, so their pictures have the same names.
    DiaryEditor source;
    source.setFileChooser([](QWidget*, const QString&) {
        return bmpFixturePath(QStringLiteral("rgb24_100x50.bmp"));
    });
    source.insertPlainText(QStringLiteral("see "));
    ASSERT_TRUE(source.insertPicture());
    // Rereading each page from its own RTF gives both pictures the names the reader assigns, so
    // the paste must keep two same-named images apart.
    source.streamInRtf(source.streamOutRtf());
    nextFile = bmpFixturePath(QStringLiteral("pal8_rose.bmp"));
    ASSERT_TRUE(editor.insertPicture());
    editor.streamInRtf(editor.streamOutRtf());

    source.selectAll();
    source.copy();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    // The picture has no place in the plain text that is copied, so only "see " is there.
    EXPECT_EQ(copied->text(), QStringLiteral("see "));
    editor.moveCursor(QTextCursor::End);
    editor.insertPlainText(QStringLiteral("xy"));
    selectText(editor, 1, 3);
    editor.paste();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("\uFFFCsee \uFFFC"));
    EXPECT_TRUE(samePixels(pictureAt(editor, 0), fixtureImage(QStringLiteral("pal8_rose.bmp"))));
    // Each picture keeps its own pixels and size despite the shared name.
    EXPECT_TRUE(samePixels(pictureAt(editor, 5), fixtureImage(QStringLiteral("rgb24_100x50.bmp"))));
    EXPECT_EQ(pictureSizeAt(editor, 5), QSizeF(100, 50));

    // A lone picture is also offered as an image to other programs.
    selectText(editor, 5, 6);
    editor.copy();
    EXPECT_TRUE(
        samePixels(qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData()),
                   fixtureImage(QStringLiteral("rgb24_100x50.bmp"))));
    // One undo removes the paste and brings back "xy".
    editor.undo(); // the paste, with the text it replaced
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("\uFFFCxy"));
}

TEST_F(PictureTest, ImageFromAnotherProgramIsPastedAsAPicture) {
    QImage image(6, 3, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    // An image put on the clipboard is treated like one copied from another program.
    QApplication::clipboard()->setImage(image);
    editor.setPlainText(QStringLiteral("abc"));
    selectText(editor, 1, 2);
    editor.paste();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("a\uFFFCc"));
    EXPECT_EQ(pictureSizeAt(editor, 1), QSizeF(6, 3));
    EXPECT_TRUE(samePixels(pictureAt(editor, 1), image));
    editor.undo();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("abc"));
}

// What a page shows, character by character, for comparing two pages.
struct ShownCharacter {
    QChar character;
    QString family;
    double points;
    bool bold, italic, underline;
    // Invalid when the character sets no foreground colour.
    QColor colour;
    Qt::Alignment alignment;
    bool bullet;
    // Empty, with a null picture, for characters that are not pictures.
    QSizeF pictureSize;
    QImage picture;
};

// Stops before the last character, the paragraph separator that every QTextDocument ends with. The
// cursor at i + 1 reads the format of character i, and resolving against the default font makes
// unset properties compare by their effective values.
std::vector<ShownCharacter> describe(const DiaryEditor& page) {
    std::vector<ShownCharacter> shown;
    const QTextDocument& document = *page.document();
    for (int i = 0; i + 1 < document.characterCount(); ++i) {
        QTextCursor cursor(page.document());
        cursor.setPosition(i + 1);
        const QTextCharFormat format = cursor.charFormat();
        const QFont font = format.font().resolve(document.defaultFont());
        const QTextBlock block = cursor.block();
        shown.push_back({document.characterAt(i), font.family(), font.pointSizeF(), font.bold(),
                         font.italic(), font.underline(),
                         format.hasProperty(QTextFormat::ForegroundBrush)
                             ? format.foreground().color()
                             : QColor(),
                         block.blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                         block.textList() != nullptr, pictureSizeAt(page, i), pictureAt(page, i)});
    }
    return shown;
}

TEST_F(PictureTest, FormattedPageWithTwoPicturesSurvivesRtf) {
    // The offsets used below are: "bold" 6..10, "italic" 11..17, "underlined" 18..28, "red" 29..32
    // and "big" 33..36. The newline is at 36, "Centred" runs 37..44, the second newline is at 44
    // and "Right " starts at 45.
    editor.insertPlainText(QStringLiteral("Plain bold italic underlined red big\nCentred\nRight "));
    const auto format = [&](int from, int to, auto change) {
        QTextCharFormat f;
        change(f);
        selectText(editor, from, to);
        editor.setSelectionFormat(f);
    };
    format(6, 10, [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    format(11, 17, [](QTextCharFormat& f) { f.setFontItalic(true); });
    format(18, 28, [](QTextCharFormat& f) { f.setFontUnderline(true); });
    format(29, 32, [](QTextCharFormat& f) { f.setForeground(QColor(200, 30, 40)); });
    format(33, 36, [](QTextCharFormat& f) { f.setFontPointSize(16); });
    format(37, 44, [](QTextCharFormat& f) { f.setFontFamilies({QStringLiteral("DejaVu Serif")}); });
    // The carets at 38 and 46 lie inside "Centred" and "Right", so only those paragraphs change
    // alignment.
    selectText(editor, 38, 38);
    editor.setParagraphAlignment(Qt::AlignHCenter);
    selectText(editor, 46, 46);
    editor.setParagraphAlignment(Qt::AlignRight);
    editor.moveCursor(QTextCursor::End);
    nextFile = bmpFixturePath(QStringLiteral("rgb24_100x50.bmp"));
    ASSERT_TRUE(editor.insertPicture());
    // The first picture sits at 51 and the newline at 52, so "bullet one" starts at 53.
    editor.insertPlainText(QStringLiteral("\nbullet one\nbullet two "));
    nextFile = bmpFixturePath(QStringLiteral("mono_rose.bmp"));
    ASSERT_TRUE(editor.insertPicture());
    // From inside "bullet one" to the end, so both bullet lines become a list.
    selectText(editor, 54, editor.document()->characterCount() - 1);
    editor.setBullets(true);
    // The second picture shown smaller than its own size.
    QTextCursor last(editor.document());
    // The character before the final paragraph separator is the second picture; selecting it lets
    // its shown size be set to 35 x 23.
    last.setPosition(editor.document()->characterCount() - 2);
    last.setPosition(editor.document()->characterCount() - 1, QTextCursor::KeepAnchor);
    QTextImageFormat smaller = last.charFormat().toImageFormat();
    smaller.setWidth(35);
    smaller.setHeight(23);
    last.setCharFormat(smaller);

    DiaryEditor loaded;
    // A fresh page read from the stored RTF must show every character exactly as the original
    // does.
    loaded.streamInRtf(editor.streamOutRtf());
    const std::vector<ShownCharacter> expected = describe(editor);
    const std::vector<ShownCharacter> actual = describe(loaded);
    ASSERT_EQ(actual.size(), expected.size());
    EXPECT_EQ(loaded.toPlainText(), editor.toPlainText());
    int pictures = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "character " << i);
        const ShownCharacter& e = expected[i];
        const ShownCharacter& a = actual[i];
        EXPECT_EQ(a.character, e.character);
        EXPECT_EQ(a.family, e.family);
        EXPECT_EQ(a.points, e.points);
        EXPECT_EQ(a.bold, e.bold);
        EXPECT_EQ(a.italic, e.italic);
        EXPECT_EQ(a.underline, e.underline);
        EXPECT_EQ(a.colour, e.colour);
        EXPECT_EQ(a.alignment, e.alignment);
        EXPECT_EQ(a.bullet, e.bullet);
        EXPECT_EQ(a.pictureSize, e.pictureSize);
        EXPECT_TRUE(samePixels(a.picture, e.picture));
        // Counts the pictures so that the test fails if either one was lost in the round trip.
        pictures += e.picture.isNull() ? 0 : 1;
    }
    EXPECT_EQ(pictures, 2);
}

} // namespace

} // namespace orendel
