// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundDiaryView.h"

#include "WaveformPicture.h"
#include "sound/SoundDiary.h"
#include "ui/GdiPainter.h"
#include "ui/WaitDialog.h"
#include "ui/WaitTask.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orendel {

const QColor SoundDiaryView::MarkerColour(255, 100, 50);
const QString SoundDiaryView::LoadingMessage = QStringLiteral("Loading wave file...");

namespace {

// The rows kept free above and below; the cursor and marker lines run only between them.
constexpr int Band = WaveformSummary::Band;

// Where a byte offset lies across `width`, rounded up.
int xOf(qint64 offset, qint64 dataSize, int width) {
    // Rounds up: offset 1000 of 4000 bytes across width 401 gives 100.25, drawn at 101.
    return static_cast<int>(
        std::ceil(static_cast<double>(offset) / static_cast<double>(dataSize) * width));
}

} // namespace

SoundDiaryView::SoundDiaryView(SoundDiary& diary, QWidget* parent)
    : QWidget(parent), m_diary(diary) {
    // Only a new sound needs the picture rebuilt; position and state changes just repaint.
    connect(&diary, &SoundDiary::soundChanged, this, &SoundDiaryView::rebuildPicture);
    connect(&diary, &SoundDiary::positionChanged, this, qOverload<>(&QWidget::update));
    connect(&diary, &SoundDiary::stateChanged, this, qOverload<>(&QWidget::update));
}

qint64 SoundDiaryView::offsetAt(int x, qint64 dataSize, int width) {
    // Truncates: with 4000 bytes across width 400, x 100 gives offset 1000.
    return static_cast<qint64>(static_cast<double>(dataSize) / width * x);
}

int SoundDiaryView::cursorX(qint64 position, qint64 dataSize, int width) {
    // The end of the sound would lie at x = width, one column past the widget, so it is drawn in
    // the last column.
    return std::min(xOf(position, dataSize, width), width - 1);
}

void SoundDiaryView::rebuildPicture() {
    // Cleared first, so no sound, an empty sound or an empty widget leaves no picture, and
    // paintEvent draws none.
    m_picture = QImage();
    const Player& player = m_diary.player();
    if (player.hasSound() && player.dataSize() > 0 && !size().isEmpty()) {
        // The task works on these locals rather than on the player and the widget.
        const WavImage sound = player.sound();
        const QSize pictureSize = size();
        const QFont textFont = font();
        WaitTask task(*this, LoadingMessage,
                      static_cast<int>(
                          std::min<qint64>(sound.samples.size(), std::numeric_limits<int>::max())));
        task.run([&](const std::atomic<bool>&) {
            const WaveformSummary summary =
                WaveformSummary::build(sound, pictureSize, [](qint64 offset) {
                    // Each reported offset is a column's end frame times the whole bytes per
                    // frame, capped to int.
                    setWaitProgress(static_cast<int>(
                        std::min<qint64>(offset, std::numeric_limits<int>::max())));
                });
            m_picture = WaveformPicture::draw(sound, summary, pictureSize, textFont);
        });
    }
    // Repaints even when no picture was built, so an old waveform is not left showing.
    update();
}

void SoundDiaryView::resizeEvent(QResizeEvent*) {
    rebuildPicture();
}

void SoundDiaryView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    GdiPainter dc(painter);
    // The background first, then the recording line, then the picture with the cursor and marker
    // over it.
    dc.fillRect(rect(), WaveformPicture::Background);
    if (m_diary.state() == SoundState::Recording)
        paintRecording(dc);
    if (m_diary.hasSound() && !m_picture.isNull()) {
        painter.drawImage(0, 0, m_picture);
        paintCursor(dc);
        paintMarker(dc);
    }
}

void SoundDiaryView::paintRecording(GdiPainter& dc) {
    // The recording's format and time are written along the bottom 18 rows.
    const WaveFormat& format = m_diary.recorder().format();
    dc.drawText(GdiPainter::gdiRect(10, height() - 18, width(), height()),
                QStringLiteral("Sample Rate %1hz   Channels %2   Resolution %3  Time:%4")
                    .arg(format.nSamplesPerSec)
                    .arg(format.nChannels)
                    .arg(format.wBitsPerSample)
                    .arg(WaveformPicture::timeText(m_diary.recorder().recordedSeconds())),
                {}, WaveformPicture::TextColour);
}

void SoundDiaryView::paintCursor(GdiPainter& dc) {
    const Player& player = m_diary.player();
    const qint64 position = player.position();
    // The dotted line runs from the top band to the bottom band.
    const int x = cursorX(position, player.dataSize(), width());
    dc.dottedLine(QPoint(x, Band), QPoint(x, height() - Band), WaveformPicture::TextColour,
                  WaveformPicture::Background);
    dc.drawText(GdiPainter::gdiRect(width() - 160, height() - 18, width() - 10, height()),
                WaveformPicture::timeText(secondsOf(position)), GdiPainter::TextOption::Right,
                WaveformPicture::TextColour);
}

void SoundDiaryView::paintMarker(GdiPainter& dc) {
    const Player& player = m_diary.player();
    // An end marker of -1 means none is set.
    if (player.endMarker() == -1)
        return;
    const int x = xOf(player.endMarker(), player.dataSize(), width());
    dc.dottedLine(QPoint(x, Band), QPoint(x, height() - Band), MarkerColour,
                  WaveformPicture::Background);
    // The marker's time is right-aligned in the top band, ending at the marker's column.
    dc.drawText(GdiPainter::gdiRect(0, 0, x, Band),
                WaveformPicture::timeText(secondsOf(player.endMarker())),
                GdiPainter::TextOption::Right | GdiPainter::TextOption::VCenter |
                    GdiPainter::TextOption::SingleLine,
                MarkerColour);
}

double SoundDiaryView::secondsOf(qint64 offset) const {
    // Seconds are bytes divided by the byte rate: offset 88200 at 44100 bytes per second gives
    // 2.0.
    return static_cast<double>(offset) / m_diary.player().sound().format.nAvgBytesPerSec;
}

void SoundDiaryView::mousePressEvent(QMouseEvent* event) {
    Player& player = m_diary.player();
    // Clicks do nothing while recording or when there is no sound.
    if (m_diary.state() == SoundState::Recording || !player.hasSound())
        return;
    const qint64 offset = offsetAt(event->position().toPoint().x(), player.dataSize(), width());
    // The left button moves the play position, the right button sets the end marker, and other
    // buttons are ignored.
    if (event->button() == Qt::LeftButton)
        player.seek(offset);
    else if (event->button() == Qt::RightButton)
        player.setEndMarker(offset);
}

} // namespace orendel
