// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmWindow.h"

#include "ui/ClockFace.h"
#include "ui/GdiPainter.h"
#include "ui/MacButton.h"
#include "ui/SkinLabel.h"
#include "ui/VideoView.h"

namespace orendel {

namespace {

// The same grey that CCalendarDlg uses for its own clock face's hands.
const QColor HandColour(130, 130, 130);

} // namespace

// The constructor only sets the timers' intervals and slots; onInitDialog() starts them after
// createControls(), so neither pollMedia() nor everySecond() can run before the widgets they touch
// exist.
AlarmWindow::AlarmWindow(const AlarmNotice& notice, std::unique_ptr<AlarmPlayer> player,
                         Clock clock, QWidget* parent)
    : SkinnedDialog(parent), m_notice(notice), m_player(std::move(player)),
      m_clock(std::move(clock)) {
    m_mediaTimer.setInterval(MediaPollMilliseconds);
    m_secondTimer.setInterval(SecondMilliseconds);
    connect(&m_mediaTimer, &QTimer::timeout, this, &AlarmWindow::pollMedia);
    connect(&m_secondTimer, &QTimer::timeout, this, &AlarmWindow::everySecond);
}

// The player goes first: it stops the sound before the window disappears.
AlarmWindow::~AlarmWindow() {
    m_player.reset();
}

void AlarmWindow::onInitDialog() {
    resize(480, 300);
    centerWindow();
    setWindowTitle(m_notice.title);
    SkinnedDialog::onInitDialog();
    createControls();
    // Only a media file is loaded; a "Beep Only" or clock notice loads nothing, and pollMedia()
    // then stops its timer on the first tick.
    if (m_notice.isMediaFile())
        m_player->load(m_notice.media);
    m_mediaTimer.start();
    m_secondTimer.start();
}

void AlarmWindow::createControls() {
    m_note = new SkinLabel(m_notice.shownNote(), clientArea());
    m_note->setFont(normalFont());
    m_note->setGeometry(GdiPainter::gdiRect(10, 35, 182, 257));

    m_closeButton = new MacButton(QStringLiteral("&Close"), clientArea());
    m_closeButton->setFont(normalFont());
    m_closeButton->setGeometry(GdiPainter::gdiRect(50, 258, 120, 280));
    connect(m_closeButton, &MacButton::clicked, this, &QDialog::accept);

    // The clock face asks m_clock for the time, so the Clock passed to the constructor drives both
    // the face and the Clock window's note.
    m_clockFace = new ClockFace(clientArea(), [this] { return m_clock.now().time(); });
    m_clockFace->setGeometry(GdiPainter::gdiRect(182, 40, 470, 280));
    m_clockFace->setBackgroundColor(faceColor());
    m_clockFace->setHandColor(HandColour);
    m_clockFace->setShowSecondHand(false);

    m_playerView = new VideoView(clientArea());
    m_playerView->setGeometry(GdiPainter::gdiRect(182, 45, 470, 275));
    m_playerView->hide();
    // Frames reach showFrame() whether or not the view is visible yet; showPlayer() is what shows
    // it.
    m_player->setFrameHandler([this](const QImage& frame) { m_playerView->showFrame(frame); });
}

// Without a media file there is nothing to wait for: the first tick ends the polling.
void AlarmWindow::pollMedia() {
    const bool file = m_notice.isMediaFile();
    // While a media file has not loaded, the timer keeps running and this repeats every
    // MediaPollMilliseconds, so isWaitingForMedia() stays true; a file that never loads keeps the
    // clock face for the life of the window.
    if (file && !m_player->isLoaded()) {
        m_playerView->hide();
        return;
    }
    // Stopping here makes isWaitingForMedia() false, and later ticks can no longer call
    // showPlayer() or play() again.
    m_mediaTimer.stop();
    if (file)
        showPlayer();
}

void AlarmWindow::showPlayer() {
    m_clockFace->hide();
    // This setGeometry() takes a width and a height: x 182 plus 288 reaches 470, the clock face's
    // right edge, and the top moves up from 45 to the face's 40.
    m_playerView->setGeometry(182, 40, 288, 235);
    m_playerView->show();
    m_player->play();
}

void AlarmWindow::everySecond() {
    // "Beep Only" wins over clock; a media notice does nothing here, since its sound comes from
    // the player.
    if (m_notice.isBeepOnly())
        m_player->beep();
    else if (m_notice.isClock())
        m_note->setText(Clock::longText(m_clock.now()));
}

} // namespace orendel
