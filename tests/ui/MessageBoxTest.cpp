// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MessageBox.h"
#include "ui/MacButton.h"
#include "ui/SkinLabel.h"
#include "ui/Theme.h"

#include "CaseName.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace orendel {

namespace {

// Too long for one line even at the widest text, and it holds an ampersand to show that the label
// displays it literally.
const QString LongText =
    QStringLiteral("Tom & Jerry wrote a message much longer than one line of the box can hold, so "
                   "that it has to be wrapped at the widest text the box allows.");

// A box laid out for `text` and shown without a modal loop.
struct ShownBox {
    MessageBox box;

    // show without exec lays out and displays the box but starts no modal loop, so the test can go
    // on at once.
    ShownBox(const QString& text, MessageBox::Kind kind) {
        box.setMessage(text, kind);
        box.show();
    }
    SkinLabel* label() const { return box.clientArea()->findChild<SkinLabel*>(); }
    // Matches the button text exactly, mnemonic ampersand included, and returns null when no
    // button has that text.
    MacButton* button(const QString& text) const {
        for (MacButton* button : box.clientArea()->findChildren<MacButton*>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }
    // The box's own font sets the height of one wrapped line.
    int lineHeight() const { return QFontMetrics(box.normalFont()).height(); }
};

// While it lives, presses `key` in the first modal window that opens and
// remembers that one did, with the window's theme and owner.
class ModalKeyPress {
public:
    // The single-shot, zero-delay timer fires only once the event loop runs, which here is inside
    // the modal loop of the call under test, so the object must be made before that call; if no
    // modal window is active at that moment, nothing is pressed and pressed stays false.
    explicit ModalKeyPress(Qt::Key key) {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this, key] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                m_pressed = true;
                m_theme = Theme::of(modal);
                m_hadOwner = modal->parentWidget() != nullptr;
                QTest::keyClick(modal, key);
            }
        });
        m_timer.start(0);
    }
    bool pressed() const { return m_pressed; }
    int theme() const { return m_theme; }
    bool hadOwner() const { return m_hadOwner; }

private:
    QTimer m_timer;
    bool m_pressed = false;
    // Stays at -1 unless a modal window was found.
    int m_theme = -1;
    bool m_hadOwner = false;
};

} // namespace

// Text narrower than 160 gets a box 220 wide with the text centred, so a text 70 wide starts at
// (220 - 70) / 2 = 75, 55 from the top; the box is 120 taller than the text.
TEST(MessageBox, ShortTextGetsANarrowBoxWithTheTextCentred) {
    ShownBox shown(QStringLiteral("Not found!"), MessageBox::Kind::Message);
    const QRect text = shown.label()->geometry();
    EXPECT_LT(text.width(), 160);
    EXPECT_EQ(shown.box.width(), 220);
    EXPECT_EQ(text.left(), (220 - text.width()) / 2);
    EXPECT_EQ(text.top(), 55);
    EXPECT_EQ(text.height(), shown.lineHeight());
    EXPECT_EQ(shown.box.height(), text.height() + 120);
}

// From 160 up to MaxTextWidth the text sits 30 from each side, so a text 200 wide gives a box of
// 260.
TEST(MessageBox, TextOf160PixelsOrMoreMakesTheBox60Wider) {
    ShownBox shown(QStringLiteral("Do you want to exit Orendel? The Alarm will be stoped."),
                   MessageBox::Kind::YesNo);
    const QRect text = shown.label()->geometry();
    EXPECT_GE(text.width(), 160);
    EXPECT_LT(text.width(), MessageBox::MaxTextWidth);
    EXPECT_EQ(shown.box.width(), text.width() + 60);
    EXPECT_EQ(text.left(), 30);
    EXPECT_EQ(text.height(), shown.lineHeight()) << "the text stays on one line";
}

// The text wraps at 440, so the box is 440 + 60 = 500 wide and the text takes at least two lines.
TEST(MessageBox, LongTextWrapsAt440Pixels) {
    ShownBox shown(LongText, MessageBox::Kind::Message);
    const QRect text = shown.label()->geometry();
    EXPECT_EQ(shown.box.width(), 500);
    EXPECT_EQ(text, QRect(30, 55, 440, text.height()));
    EXPECT_GE(text.height(), 2 * shown.lineHeight());
    EXPECT_EQ(shown.box.height(), text.height() + 120);
    EXPECT_EQ(shown.label()->text(), LongText) << "the ampersand is kept as it is";
}

// The OK button is 65 by 22, centred at x (220 - 65) / 2 = 77, and 80 below the text's height; a
// No button exists even in a Message box but stays hidden.
TEST(MessageBox, MessageHasOneCentredOkButton) {
    ShownBox shown(QStringLiteral("Saved."), MessageBox::Kind::Message);
    const int h = shown.label()->height();
    EXPECT_EQ(shown.box.windowTitle(), QStringLiteral("Message"));
    ASSERT_NE(shown.button(QStringLiteral("&OK")), nullptr);
    EXPECT_EQ(shown.button(QStringLiteral("&OK"))->geometry(),
              QRect((220 - 65) / 2, h + 80, 65, 22));
    EXPECT_FALSE(shown.button(QStringLiteral("&No"))->isVisible());
}

// The pair spans 65 + 40 + 65 = 170 pixels, so in a box 500 wide Yes starts at 165 and No at 270.
TEST(MessageBox, QuestionHasYesAndNo105Apart) {
    ShownBox shown(LongText, MessageBox::Kind::YesNo);
    const int h = shown.label()->height();
    const int e = (500 - 170) / 2;
    EXPECT_EQ(shown.box.windowTitle(), QStringLiteral("Please select"));
    ASSERT_NE(shown.button(QStringLiteral("&Yes")), nullptr);
    ASSERT_NE(shown.button(QStringLiteral("&No")), nullptr);
    EXPECT_EQ(shown.button(QStringLiteral("&Yes"))->geometry(), QRect(e, h + 80, 65, 22));
    EXPECT_EQ(shown.button(QStringLiteral("&No"))->geometry(), QRect(e + 105, h + 80, 65, 22));
}

// Each button's face at (5, 5) shows the Green theme that was set on the box before the message
// was set.
TEST(MessageBox, ButtonsShowTheThemeOfTheBox) {
    MessageBox box;
    Theme::set(box, ThemePalette::Green);
    box.setMessage(QStringLiteral("Search again from begin?"), MessageBox::Kind::YesNo);
    box.show();
    const QColor greenFace = ThemePalette::colors(ThemePalette::Green).face;
    for (MacButton* button : box.findChildren<MacButton*>()) {
        EXPECT_EQ(button->grab().toImage().pixelColor(5, 5), greenFace)
            << button->text().toStdString();
    }
}

struct AnswerCase {
    const char* name;
    // When button is set, key is unused and left as Qt::Key_unknown.
    const char* button; // clicked, or null for a key
    Qt::Key key;
    int result;
    int answerIndex;
};

void PrintTo(const AnswerCase& testCase, std::ostream* os) {
    *os << testCase.name;
}

class MessageBoxAnswers : public testing::TestWithParam<AnswerCase> {};

TEST_P(MessageBoxAnswers, EndTheBoxWithTheirAnswer) {
    const AnswerCase& c = GetParam();
    ShownBox shown(QStringLiteral("Search again from begin?"), MessageBox::Kind::YesNo);
    // -1 means no answer has been given yet.
    EXPECT_EQ(shown.box.answerIndex(), -1);
    if (c.button)
        QTest::mouseClick(shown.button(QString::fromLatin1(c.button)), Qt::LeftButton);
    else
        QTest::keyClick(&shown.box, c.key);
    EXPECT_EQ(shown.box.result(), c.result);
    EXPECT_EQ(shown.box.answerIndex(), c.answerIndex);
}

// Yes and Return end the box as Accepted with index 0; No and Escape end it as Rejected with index
// 1.
INSTANTIATE_TEST_SUITE_P(
    MessageBox, MessageBoxAnswers,
    testing::Values(AnswerCase{"Yes", "&Yes", Qt::Key_unknown, QDialog::Accepted, 0},
                    AnswerCase{"No", "&No", Qt::Key_unknown, QDialog::Rejected, 1},
                    AnswerCase{"Enter", nullptr, Qt::Key_Return, QDialog::Accepted, 0},
                    AnswerCase{"Escape", nullptr, Qt::Key_Escape, QDialog::Rejected, 1}),
    CaseName());

// askSkinYesNo blocks in a modal loop, so the key press has to be scheduled before the call.
TEST(AskSkinYesNo, EscapeAnswersNo) {
    const ModalKeyPress escape(Qt::Key_Escape);
    EXPECT_FALSE(askSkinYesNo(QStringLiteral("Search again from begin?"), nullptr));
    EXPECT_TRUE(escape.pressed());
}

TEST(AskSkinYesNo, EnterAnswersYes) {
    const ModalKeyPress enter(Qt::Key_Return);
    EXPECT_TRUE(askSkinYesNo(QStringLiteral("Search again from begin?"), nullptr));
    EXPECT_TRUE(enter.pressed());
}

// The box takes its owner's theme but is a window of its own, not tied to
// the owner; without an owner it is Silver.
TEST(ShowSkinMessage, ShowsTheOwnersThemeInAWindowOfItsOwn) {
    // Only the control is passed, so the theme is found through its parent; the window that opens
    // is expected to have no parent widget.
    QWidget owner;
    Theme::set(owner, ThemePalette::Green);
    auto* control = new QWidget(&owner);
    const ModalKeyPress enter(Qt::Key_Return);
    showSkinMessage(QStringLiteral("Not found!"), control);
    ASSERT_TRUE(enter.pressed());
    EXPECT_EQ(enter.theme(), ThemePalette::Green);
    EXPECT_FALSE(enter.hadOwner());

    // The timer is single-shot and presses only once, so the second call needs an object of its
    // own.
    const ModalKeyPress ownerless(Qt::Key_Return);
    showSkinMessage(QStringLiteral("Not found!"), nullptr);
    ASSERT_TRUE(ownerless.pressed());
    EXPECT_EQ(ownerless.theme(), ThemePalette::Silver);
}

TEST(ScriptedAnswers, AnswerBoxesInTurnWithoutShowingThemAndKeepTheirTexts) {
    const ModalKeyPress watch(Qt::Key_Escape); // closes any window that opens
    // Four answers for four calls, the two message calls included; each call returns its answer in
    // turn and records its text without opening a window.
    MessageBox::setNextAnswers({true, false, true, true});
    EXPECT_TRUE(askSkinYesNo(QStringLiteral("first?"), nullptr));
    EXPECT_FALSE(askSkinYesNo(QStringLiteral("second?"), nullptr));
    showSkinMessage(QStringLiteral("Not found!"), nullptr);
    showMessage(QStringLiteral("parameter error"), nullptr);
    EXPECT_EQ(MessageBox::answeredTexts(),
              (QStringList{"first?", "second?", "Not found!", "parameter error"}));

    // Setting new answers clears the recorded texts.
    MessageBox::setNextAnswers({false});
    EXPECT_TRUE(MessageBox::answeredTexts().isEmpty());
    EXPECT_FALSE(askSkinYesNo(QStringLiteral("third?"), nullptr));
    EXPECT_EQ(MessageBox::answeredTexts(), QStringList{"third?"});
    // watch's Escape would have gone to any modal window, so pressed staying false shows that none
    // was active.
    EXPECT_FALSE(watch.pressed()) << "a window was shown";
}

} // namespace orendel
