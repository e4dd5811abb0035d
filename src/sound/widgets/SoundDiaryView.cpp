// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundDiaryView.h"

#include "sound/SoundDiary.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orendel {

const QColor SoundDiaryView::Background(150, 150, 150);
const QColor SoundDiaryView::CursorColour(0, 100, 255);
const QColor SoundDiaryView::MarkerColour(255, 100, 50);

namespace {

constexpr int Band = 20;

// Where a byte offset lies across `width`: rounded up, as the cursor is drawn.
int xOf(qint64 offset, qint64 dataSize, int width) {
    return static_cast<int>(
        std::ceil(static_cast<double>(offset) / static_cast<double>(dataSize) * width));
}

} // namespace

SoundDiaryView::SoundDiaryView(SoundDiary& diary, QWidget* parent)
    : QWidget(parent), m_diary(diary) {
    connect(&diary, &SoundDiary::positionChanged, this, qOverload<>(&QWidget::update));
    connect(&diary, &SoundDiary::stateChanged, this, qOverload<>(&QWidget::update));
}

QString SoundDiaryView::timeText(double seconds) {
    const auto whole = static_cast<int>(seconds);
    const auto millis = static_cast<int>((seconds - whole) * 1000);
    return QString::asprintf("%02d:%02d.%03d", whole / 60, whole % 60, millis);
}

qint64 SoundDiaryView::offsetAt(int x, qint64 dataSize, int width) {
    return static_cast<qint64>(static_cast<double>(dataSize) / width * x);
}

void SoundDiaryView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Background);
    if (m_diary.state() == SoundState::Recording)
        paintRecording(painter);
    if (m_diary.hasSound() && m_diary.player().dataSize() > 0) {
        paintCursor(painter);
        paintMarker(painter);
    }
}

void SoundDiaryView::paintRecording(QPainter& painter) {
    const WaveFormat& format = m_diary.recorder().format();
    painter.setPen(CursorColour);
    painter.drawText(bottomStrip(), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Sample Rate %1hz   Channels %2   Resolution %3  Time:%4")
                         .arg(format.nSamplesPerSec)
                         .arg(format.nChannels)
                         .arg(format.wBitsPerSample)
                         .arg(timeText(m_diary.recorder().recordedSeconds())));
}

void SoundDiaryView::paintCursor(QPainter& painter) {
    const Player& player = m_diary.player();
    const qint64 position = player.position();
    const int x = std::min(xOf(position, player.dataSize(), width()), width() - 1);
    painter.setPen(QPen(CursorColour, 0, Qt::DotLine));
    painter.drawLine(x, Band, x, height() - Band - 1);
    painter.setPen(CursorColour);
    const double seconds = static_cast<double>(position) / player.sound().format.nAvgBytesPerSec;
    painter.drawText(QRect(width() - 160, height() - 18, 150, 18), Qt::AlignRight | Qt::AlignTop,
                     timeText(seconds));
}

void SoundDiaryView::paintMarker(QPainter& painter) {
    const Player& player = m_diary.player();
    if (player.endMarker() == -1)
        return;
    const int x = xOf(player.endMarker(), player.dataSize(), width());
    painter.setPen(QPen(MarkerColour, 0, Qt::DotLine));
    painter.drawLine(x, Band, x, height() - Band - 1);
    painter.setPen(MarkerColour);
    const double seconds =
        static_cast<double>(player.endMarker()) / player.sound().format.nAvgBytesPerSec;
    painter.drawText(QRect(0, 0, x, Band), Qt::AlignRight | Qt::AlignVCenter, timeText(seconds));
}

QRect SoundDiaryView::bottomStrip() const {
    return QRect(10, height() - 18, width() - 10, 18);
}

void SoundDiaryView::mousePressEvent(QMouseEvent* event) {
    Player& player = m_diary.player();
    if (m_diary.state() == SoundState::Recording || !player.hasSound())
        return;
    const qint64 offset = offsetAt(event->position().toPoint().x(), player.dataSize(), width());
    if (event->button() == Qt::LeftButton)
        player.seek(offset);
    else if (event->button() == Qt::RightButton)
        player.setEndMarker(offset);
}

} // namespace orendel
