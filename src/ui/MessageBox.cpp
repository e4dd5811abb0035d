// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBox.h"

#include "MacButton.h"
#include "ResourceIcon.h"
#include "SkinLabel.h"
#include "Theme.h"
#include "core/AppIdentifier.h"

#include <QFontMetricsF>
#include <QMessageBox>
#include <QtMath>

#include <algorithm>
#include <optional>

namespace orendel {

namespace {

constexpr int ButtonWidth = 65;
constexpr int ButtonHeight = 22;
// The layout that the caption is built for before the box fits its text.
constexpr QSize FirstSize(500, 400);
constexpr int NarrowTextWidth = 160;
constexpr int NarrowBoxWidth = 220;

// The answers that tests queue instead of a person.
struct ScriptedAnswers {
    QList<bool> answers;
    QStringList texts;
};

ScriptedAnswers& scripted() {
    static ScriptedAnswers instance;
    return instance;
}

std::optional<bool> takeScriptedAnswer(const QString& text) {
    ScriptedAnswers& script = scripted();
    if (script.answers.isEmpty())
        return std::nullopt;
    script.texts.append(text);
    return script.answers.takeFirst();
}

bool runBox(const QString& text, MessageBox::Kind kind, const QWidget* owner) {
    if (const std::optional<bool> answer = takeScriptedAnswer(text))
        return *answer;
    MessageBox box;
    Theme::set(box, Theme::of(owner));
    return box.run(text, kind) == QDialog::Accepted;
}

} // namespace

MessageBox::MessageBox(QWidget* parent) : SkinnedDialog(parent) {}

void MessageBox::setMessage(const QString& text, Kind kind) {
    m_text = text;
    m_kind = kind;
}

int MessageBox::run(const QString& text, Kind kind) {
    setMessage(text, kind);
    return exec();
}

void MessageBox::done(int result) {
    m_answerIndex = result == Accepted ? 0 : 1;
    SkinnedDialog::done(result);
}

void MessageBox::onInitDialog() {
    resize(FirstSize);
    centerWindow();
    SkinnedDialog::onInitDialog();

    const QRect textRect = layoutText();
    auto* label = new SkinLabel(m_text, clientArea());
    label->setGeometry(textRect);

    m_button1 = new MacButton(QStringLiteral("&OK"), clientArea());
    m_button2 = new MacButton(QStringLiteral("&No"), clientArea());
    connect(m_button1, &MacButton::clicked, this, &QDialog::accept);
    connect(m_button2, &MacButton::clicked, this, &QDialog::reject);
    placeButtons(width(), textRect.height() + 80);
}

// Sizes the box to its text: one line as wide as the text up to 440 pixels,
// word-wrapped beyond; a narrow text is centred in a box 220 pixels wide.
// Returns the text's rectangle.
QRect MessageBox::layoutText() {
    // The one-line width is rounded up, so that the label lays the text out
    // on one line as it was measured.
    const QFontMetricsF metrics(normalFont());
    const int w = std::min(qCeil(metrics.horizontalAdvance(m_text)), MaxTextWidth);
    const QRectF wrapped(0, 0, MaxTextWidth, 0);
    const int h = qCeil(metrics.boundingRect(wrapped, Qt::TextWordWrap, m_text).height());
    QRect textRect(30, 55, w, h);
    int boxWidth = w + 60;
    if (w < NarrowTextWidth) {
        boxWidth = NarrowBoxWidth;
        textRect.moveLeft((NarrowBoxWidth - w) / 2);
    }
    resize(boxWidth, h + 120);
    centerWindow();
    return textRect;
}

void MessageBox::placeButtons(int width, int top) {
    if (m_kind == Kind::Message) {
        m_button1->setGeometry((width - ButtonWidth) / 2, top, ButtonWidth, ButtonHeight);
        m_button2->hide();
        setWindowTitle(QStringLiteral("Message"));
        return;
    }
    m_button1->setText(QStringLiteral("&Yes"));
    const int left = (width - 170) / 2;
    m_button1->setGeometry(left, top, ButtonWidth, ButtonHeight);
    m_button2->setGeometry(left + 105, top, ButtonWidth, ButtonHeight);
    setWindowTitle(QStringLiteral("Please select"));
}

void MessageBox::setNextAnswers(const QList<bool>& answers) {
    scripted() = {answers, {}};
}

QStringList MessageBox::answeredTexts() {
    return scripted().texts;
}

void showSkinMessage(const QString& text, const QWidget* owner) {
    runBox(text, MessageBox::Kind::Message, owner);
}

bool askSkinYesNo(const QString& text, const QWidget* owner) {
    return runBox(text, MessageBox::Kind::YesNo, owner);
}

void showMessage(const QString& text, QWidget* owner) {
    if (takeScriptedAnswer(text).has_value())
        return;
    QMessageBox box(owner);
    box.setWindowTitle(AppIdentifier);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIconPixmap(resourceIconPixmap(Icon::App, 32));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

} // namespace orendel
