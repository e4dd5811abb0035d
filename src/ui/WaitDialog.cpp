// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaitDialog.h"

#include "GdiPainter.h"
#include "MacButton.h"
#include "ProgressBar.h"
#include "SkinLabel.h"
#include "Theme.h"

#include <QPointer>

namespace orendel {

namespace {

constexpr QSize WindowSize(300, 130);
constexpr int PollMilliseconds = 10;
const QColor BarColor(0, 150, 255);

// What the long operation shares with the wait window.
std::atomic<int> sharedProgress{0};
// Becomes null when the window is deleted, so a later stopWaitWindow deletes a null pointer, which
// does nothing.
QPointer<WaitDialog> openWindow;

} // namespace

// progress is held by reference, so the atomic must outlive the dialog; startWaitWindow passes the
// file's sharedProgress.
WaitDialog::WaitDialog(const QString& message, int maximum, const std::atomic<int>& progress)
    : m_progress(progress), m_message(message), m_maximum(maximum) {
    // Together with WA_ShowWithoutActivating, the window appears over the others without taking
    // the focus from the owner's window.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    connect(&m_poll, &QTimer::timeout, this, &WaitDialog::showProgress);
}

void WaitDialog::onInitDialog() {
    resize(WindowSize);
    centerWindow();
    setWindowTitle(QStringLiteral("Please Wait..."));
    SkinnedDialog::onInitDialog();

    // Created after SkinnedDialog::onInitDialog(), which makes the client area and the caption
    // that the controls and the hiding loop below rely on.
    auto* label = new SkinLabel(m_message, clientArea());
    label->setGeometry(GdiPainter::gdiRect(30, 50, 270, 67));

    m_bar = new ProgressBar(clientArea());
    m_bar->setRange(0, m_maximum);
    m_bar->setColor(BarColor);
    m_bar->setGeometry(GdiPainter::gdiRect(30, 85, 270, 100));
    m_bar->setBorder(true);

    // The only button is the caption's close button: the user cannot close
    // this window.
    for (MacButton* button : findChildren<MacButton*>())
        button->hide();
    // Polling starts at the set-up, just before the first showing, so a window still waiting for
    // its delay does not poll.
    m_poll.start(PollMilliseconds);
}

void WaitDialog::showProgress() {
    // The load can run while another thread stores; the bar is set only when the value has moved.
    const int value = m_progress.load();
    if (value != m_bar->position())
        m_bar->setPosition(value);
    // reject() only hides the window; it stays alive until stopWaitWindow or the next
    // startWaitWindow deletes it.
    if (value == m_maximum)
        reject();
}

void startWaitWindow(const QWidget* owner, const QString& message, int maximum, int showDelay) {
    // Deletes any window still open, so at most one exists.
    stopWaitWindow();
    // Reset before the new dialog first reads it, so a value left by the last operation neither
    // shows nor ends the new window at once.
    sharedProgress = 0;
    openWindow = new WaitDialog(message, maximum, sharedProgress);
    if (owner)
        openWindow->setScreen(owner->screen());
    // The window has no parent to inherit a theme from, so it gets the owner's theme as its own; a
    // null owner gives Silver.
    Theme::set(*openWindow, Theme::of(owner));
    // openWindow is the timer's context object, so if the window is deleted before the delay runs
    // out, the show is dropped.
    if (showDelay > 0)
        QTimer::singleShot(showDelay, openWindow.data(), &QWidget::show);
    else
        openWindow->show();
}

void setWaitProgress(int value) {
    // An atomic store, which is why this may run on any thread.
    sharedProgress = value;
}

void stopWaitWindow() {
    delete openWindow.data();
}

} // namespace orendel
