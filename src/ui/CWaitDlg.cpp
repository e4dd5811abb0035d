/*
 * A "Please Wait..." window that shows the progress of a long operation. StartWaitWindow deletes
 * any previous window, resets the file's shared atomic progress value to 0 and opens a new
 * CWaitDlg that reads it. SetWaitProgress writes that value from any thread, while the dialog's
 * timer on the user-interface thread reads it every 10 ms and moves the bar. The dialog rejects
 * itself when the value equals its maximum, and StopWaitWindow deletes it.
 */
#include "CWaitDlg.h"

#include "CMacButton.h"
#include "CProgressBar.h"
#include "CSkinLabel.h"
#include "GdiPainter.h"

#include <QPointer>

namespace {

constexpr QSize WindowSize(300, 130);
constexpr int PollMilliseconds = 10;
const QColor BarColor(0, 150, 255);

// What the long operation shares with the wait window.
std::atomic<int> sharedProgress{0};
QPointer<CWaitDlg> openWindow;

} // namespace

// m_progress is a reference, so the atomic must live longer than the dialog; the file's
// sharedProgress does.
CWaitDlg::CWaitDlg(const QString& message, int maximum, const std::atomic<int>& progress)
    : m_progress(progress), m_message(message), m_maximum(maximum) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    connect(&m_poll, &QTimer::timeout, this, &CWaitDlg::showProgress);
}

void CWaitDlg::OnInitDialog() {
    // The window must have its final size before CenterWindow, which centres by rect(), and before
    // the base OnInitDialog lays out the client area and caption.
    resize(WindowSize);
    CenterWindow();
    setWindowTitle(QStringLiteral("Please Wait..."));
    CSkinDialog::OnInitDialog();

    auto* label = new CSkinLabel(m_message, ClientArea());
    label->setGeometry(GdiPainter::gdiRect(30, 50, 270, 67));

    m_bar = new CProgressBar(ClientArea());
    m_bar->SetRange(0, m_maximum);
    m_bar->SetColor(BarColor);
    m_bar->setGeometry(GdiPainter::gdiRect(30, 85, 270, 100));
    m_bar->SetBorder(true);

    // The only button is the caption's close button: the user cannot close
    // this window.
    for (CMacButton* button : findChildren<CMacButton*>())
        button->hide();
    m_poll.start(PollMilliseconds);
}

void CWaitDlg::showProgress() {
    const int value = m_progress.load();
    // The bar is changed only when the value differs from its position.
    if (value != m_bar->GetPos())
        m_bar->SetPos(value);
    // Only an exact match ends the dialog: with a maximum of 100, a value of 100 closes it but a
    // jump to 101 does not.
    if (value == m_maximum)
        reject();
}

void StartWaitWindow(QWidget* owner, const QString& message, int maximum, int themeId) {
    StopWaitWindow();
    // The value is reset before the new window exists, so it never shows a previous operation's
    // progress.
    sharedProgress = 0;
    openWindow = new CWaitDlg(message, maximum, sharedProgress);
    if (owner)
        openWindow->setScreen(owner->screen());
    openWindow->SetThemeId(themeId);
    openWindow->show();
}

void SetWaitProgress(int value) {
    sharedProgress = value;
}

void StopWaitWindow() {
    // openWindow is a QPointer, so it is null once the window is gone, and deleting null does
    // nothing when no window is open.
    delete openWindow.data();
}
