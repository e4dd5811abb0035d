// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SkinnedDialog.h"

#include <QList>
#include <QStringList>

namespace orendel {

class MacButton;

// The program's own message box: a skinned dialog sized to its text, with
// "&OK" for a message or "&Yes" and "&No" for a question. The text is shown
// literally, '&' included. Enter and "&OK"/"&Yes" accept; "&No", the close
// button and Escape reject.
class MessageBox : public SkinnedDialog {
    Q_OBJECT
public:
    enum class Kind { Message, YesNo };
    static constexpr int MaxTextWidth = 440;

    explicit MessageBox(QWidget* parent = nullptr);

    // The text and kind of the next showing.
    void setMessage(const QString& text, Kind kind);
    // Runs the box modally; QDialog::Accepted for the first button.
    int run(const QString& text, Kind kind);
    // 0 when the first button ended the box, 1 when the second button or a
    // cancel did, -1 before it has ended.
    int answerIndex() const { return m_answerIndex; }

    void done(int result) override;

    // Test seam. While answers are queued, showSkinMessage, askSkinYesNo and
    // showMessage show no window: each takes the first queued answer (true:
    // OK or Yes) and adds its text to answeredTexts(). Setting answers
    // clears the texts of earlier ones.
    static void setNextAnswers(const QList<bool>& answers);
    static QStringList answeredTexts();

protected:
    void onInitDialog() override;

private:
    QRect layoutText();
    void placeButtons(int width, int top);

    MacButton* m_button1 = nullptr;
    MacButton* m_button2 = nullptr;
    QString m_text;
    Kind m_kind = Kind::Message;
    int m_answerIndex = -1;
};

// A message with an "&OK" button in the theme of `owner`. The box is a window
// of its own, not tied to the owner's place or visibility; without an owner
// (null) it is Silver.
void showSkinMessage(const QString& text, const QWidget* owner);
// A yes/no question, shown as showSkinMessage shows a message; true for
// "&Yes" (or Enter), false for "&No", the close button and Escape.
bool askSkinYesNo(const QString& text, const QWidget* owner);
// The system's plain message box with the application icon, the caption
// AppIdentifier and one OK button; `owner` may be null.
void showMessage(const QString& text, QWidget* owner);

} // namespace orendel
