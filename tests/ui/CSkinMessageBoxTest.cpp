/*
 * Checks the skinned message box: its size and text placement for short, medium and long texts,
 * the buttons of each kind and where they sit, their theme, how clicks and keys end the box, and
 * scripted answers that stand in for showing it. ShownBox sets a message and shows the box without
 * a modal loop, so geometry can be read at once. ModalKeyPress answers the blocking AskSkinYesNo
 * calls by pressing a key in the modal window they open. The scripted answers are static state,
 * and setting them again clears the recorded texts.
 */
#include "ui/CSkinMessageBox.h"
#include "ui/CMacButton.h"
#include "ui/CSkinLabel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The ampersand checks that the label keeps it as text, and the length forces more than one line
// at the widest text.
const QString LongText =
    QStringLiteral("Tom & Jerry wrote a message much longer than one line of the box can hold, so "
                   "that it has to be wrapped at the widest text the box allows.");

// A box laid out for `text` and shown without a modal loop.
struct ShownBox {
    CSkinMessageBox box;

    ShownBox(const QString& text, CSkinMessageBox::Kind kind) {
        box.SetMessage(text, kind);
        box.show();
    }
    // Assumes the client area holds a single label, the message text.
    CSkinLabel* label() const { return box.ClientArea()->findChild<CSkinLabel*>(); }
    // Button texts include the '&' of their shortcut letter; the result is null when no button has
    // the text.
    CMacButton* button(const QString& text) const {
        for (CMacButton* button : box.ClientArea()->findChildren<CMacButton*>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }
    int lineHeight() const { return QFontMetrics(box.NormalFont()).height(); }
};

// While it lives, presses `key` in the first modal window that opens and
// remembers that one did.
class ModalKeyPress {
public:
    // A zero-delay timer fires only once an event loop runs, here the modal loop of the box the
    // test opens next, so the object must exist before that call. When no modal widget is active
    // at that moment, nothing is pressed and pressed() stays false.
    explicit ModalKeyPress(Qt::Key key) {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this, key] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                m_pressed = true;
                QTest::keyClick(modal, key);
            }
        });
        m_timer.start(0);
    }
    bool pressed() const { return m_pressed; }

private:
    QTimer m_timer;
    bool m_pressed = false;
};

} // namespace

// A narrow box is 220 wide with the label centred in it: the label starts 55 from the top, and the
// box is 120 taller than the text.
TEST(CSkinMessageBox, ShortTextGetsANarrowBoxWithTheTextCentred) {
    ShownBox shown(QStringLiteral("Not found!"), CSkinMessageBox::Message);
    const QRect text = shown.label()->geometry();
    EXPECT_LT(text.width(), 160);
    EXPECT_EQ(shown.box.width(), 220);
    EXPECT_EQ(text.left(), (220 - text.width()) / 2);
    EXPECT_EQ(text.top(), 55);
    EXPECT_EQ(text.height(), shown.lineHeight());
    EXPECT_EQ(shown.box.height(), text.height() + 120);
}

// Text of 160 pixels or more sets the width to text + 60 with a 30-pixel margin, while it still
// fits on one line.
TEST(CSkinMessageBox, TextOf160PixelsOrMoreMakesTheBox60Wider) {
    ShownBox shown(QStringLiteral("Do you want to exit Orendel? The Alarm will be stoped."),
                   CSkinMessageBox::YesNo);
    const QRect text = shown.label()->geometry();
    EXPECT_GE(text.width(), 160);
    EXPECT_LT(text.width(), CSkinMessageBox::MaxTextWidth);
    EXPECT_EQ(shown.box.width(), text.width() + 60);
    EXPECT_EQ(text.left(), 30);
    EXPECT_EQ(text.height(), shown.lineHeight()) << "the text stays on one line";
}

// At the widest, the box is 500 wide with the text 440 wide at x = 30, leaving 30 on each side,
// and the text wraps onto two or more lines.
TEST(CSkinMessageBox, LongTextWrapsAt440Pixels) {
    ShownBox shown(LongText, CSkinMessageBox::Message);
    const QRect text = shown.label()->geometry();
    EXPECT_EQ(shown.box.width(), 500);
    EXPECT_EQ(text, QRect(30, 55, 440, text.height()));
    EXPECT_GE(text.height(), 2 * shown.lineHeight());
    EXPECT_EQ(shown.box.height(), text.height() + 120);
    EXPECT_EQ(shown.label()->GetText(), LongText) << "the ampersand is kept as it is";
}

TEST(CSkinMessageBox, MessageHasOneCentredOkButton) {
    ShownBox shown(QStringLiteral("Saved."), CSkinMessageBox::Message);
    const int h = shown.label()->height();
    EXPECT_EQ(shown.box.windowTitle(), QStringLiteral("Message"));
    ASSERT_NE(shown.button(QStringLiteral("&OK")), nullptr);
    // The OK button is 65 by 22, centred in the 220-wide box at x = 77, and 80 below the top of
    // the text's height.
    EXPECT_EQ(shown.button(QStringLiteral("&OK"))->geometry(),
              QRect((220 - 65) / 2, h + 80, 65, 22));
    // A Message box still holds a No button, kept hidden.
    EXPECT_FALSE(shown.button(QStringLiteral("&No"))->isVisible());
}

TEST(CSkinMessageBox, QuestionHasYesAndNo105Apart) {
    ShownBox shown(LongText, CSkinMessageBox::YesNo);
    const int h = shown.label()->height();
    // Two 65-wide buttons whose left edges are 105 apart span 170 pixels; centred in 500, Yes
    // starts at 165.
    const int e = (500 - 170) / 2;
    EXPECT_EQ(shown.box.windowTitle(), QStringLiteral("Please select"));
    ASSERT_NE(shown.button(QStringLiteral("&Yes")), nullptr);
    ASSERT_NE(shown.button(QStringLiteral("&No")), nullptr);
    EXPECT_EQ(shown.button(QStringLiteral("&Yes"))->geometry(), QRect(e, h + 80, 65, 22));
    EXPECT_EQ(shown.button(QStringLiteral("&No"))->geometry(), QRect(e + 105, h + 80, 65, 22));
}

// Searches the whole box, not only the client area, so every skinned button is checked.
TEST(CSkinMessageBox, ButtonsTakeTheThemeOfTheBox) {
    CSkinMessageBox box;
    box.SetThemeId(ThemePalette::Green);
    box.SetMessage(QStringLiteral("Search again from begin?"), CSkinMessageBox::YesNo);
    box.show();
    for (CMacButton* button : box.findChildren<CMacButton*>())
        EXPECT_EQ(button->GetTheme(), ThemePalette::Green) << button->text().toStdString();
}

// `result` is the QDialog code the box ends with, and `answerIndex` is 0 for Yes and 1 for No.
struct AnswerCase {
    const char* name;
    const char* button; // clicked, or null for a key
    Qt::Key key;
    int result;
    int answerIndex;
};

class MessageBoxAnswers : public testing::TestWithParam<AnswerCase> {};

// The answer index is -1 until the box is answered; the button is clicked, or the key is pressed
// on the box itself.
TEST_P(MessageBoxAnswers, EndTheBoxWithTheirAnswer) {
    const AnswerCase& c = GetParam();
    ShownBox shown(QStringLiteral("Search again from begin?"), CSkinMessageBox::YesNo);
    EXPECT_EQ(shown.box.GetAnswerIndex(), -1);
    if (c.button)
        QTest::mouseClick(shown.button(QString::fromLatin1(c.button)), Qt::LeftButton);
    else
        QTest::keyClick(&shown.box, c.key);
    EXPECT_EQ(shown.box.result(), c.result);
    EXPECT_EQ(shown.box.GetAnswerIndex(), c.answerIndex);
}

// Each case is named by its `name` field, which gtest shows as the test's name.
INSTANTIATE_TEST_SUITE_P(
    CSkinMessageBox, MessageBoxAnswers,
    testing::Values(AnswerCase{"Yes", "&Yes", Qt::Key_unknown, QDialog::Accepted, 0},
                    AnswerCase{"No", "&No", Qt::Key_unknown, QDialog::Rejected, 1},
                    AnswerCase{"Enter", nullptr, Qt::Key_Return, QDialog::Accepted, 0},
                    AnswerCase{"Escape", nullptr, Qt::Key_Escape, QDialog::Rejected, 1}),
    [](const testing::TestParamInfo<AnswerCase>& param) { return std::string(param.param.name); });

TEST(AskSkinYesNo, EscapeAnswersNo) {
    const ModalKeyPress escape(Qt::Key_Escape);
    EXPECT_FALSE(AskSkinYesNo(QStringLiteral("Search again from begin?"), 5));
    EXPECT_TRUE(escape.pressed());
}

TEST(AskSkinYesNo, EnterAnswersYes) {
    const ModalKeyPress enter(Qt::Key_Return);
    EXPECT_TRUE(AskSkinYesNo(QStringLiteral("Search again from begin?"), 7));
    EXPECT_TRUE(enter.pressed());
}

// The Escape watcher stays unpressed only when no modal window opened, which shows that scripted
// answers are given without showing a box. Every call, including the two plain messages, records
// its text in order.
TEST(ScriptedAnswers, AnswerBoxesInTurnWithoutShowingThemAndKeepTheirTexts) {
    const ModalKeyPress watch(Qt::Key_Escape); // closes any window that opens
    CSkinMessageBox::SetNextAnswers({true, false, true, true});
    EXPECT_TRUE(AskSkinYesNo(QStringLiteral("first?"), 5));
    EXPECT_FALSE(AskSkinYesNo(QStringLiteral("second?"), 5));
    ShowSkinMessage(QStringLiteral("Not found!"), 5);
    ShowMessage(QStringLiteral("parameter error"), nullptr);
    EXPECT_EQ(CSkinMessageBox::AnsweredTexts(),
              (QStringList{"first?", "second?", "Not found!", "parameter error"}));

    // Setting new answers starts a fresh list of answered texts.
    CSkinMessageBox::SetNextAnswers({false});
    EXPECT_TRUE(CSkinMessageBox::AnsweredTexts().isEmpty());
    EXPECT_FALSE(AskSkinYesNo(QStringLiteral("third?"), 5));
    EXPECT_EQ(CSkinMessageBox::AnsweredTexts(), QStringList{"third?"});
    EXPECT_FALSE(watch.pressed()) << "a window was shown";
}
