// SPDX-License-Identifier: GPL-3.0-or-later
#include "MultimediaAlarmPlayer.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QUrl>
#include <QVideoFrame>

namespace orendel {

MultimediaAlarmPlayer::MultimediaAlarmPlayer(QObject* parent) : QObject(parent) {
    // Loaded at once, so that the first beep a second later finds it ready.
    m_beep.setSource(QUrl(QStringLiteral("qrc") + QString::fromLatin1(BeepResource)));
    // Qt 6.4's FFmpeg backend crashes when it plays to an output that is not
    // there; without one, a video still shows its pictures.
    if (!QMediaDevices::defaultAudioOutput().isNull())
        m_player.setAudioOutput(&m_output);
    m_player.setVideoOutput(&m_video);
    connect(&m_video, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        if (m_frameHandler && frame.isValid())
            m_frameHandler(frame.toImage());
    });
}

void MultimediaAlarmPlayer::chooseMediaBackend() {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

void MultimediaAlarmPlayer::beep() {
    m_beep.play();
}

void MultimediaAlarmPlayer::load(const QString& path) {
    m_player.setSource(QUrl::fromLocalFile(path));
}

// A file that failed to open still moves on to "loaded" in Qt 6.4, so the
// error counts first.
bool MultimediaAlarmPlayer::isLoaded() const {
    if (m_player.error() != QMediaPlayer::NoError)
        return false;
    switch (m_player.mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::EndOfMedia:
        return true;
    default:
        return false;
    }
}

void MultimediaAlarmPlayer::play() {
    m_player.play();
}

void MultimediaAlarmPlayer::setFrameHandler(FrameHandler handler) {
    m_frameHandler = std::move(handler);
}

} // namespace orendel
