// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarms/AlarmPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QSoundEffect>
#include <QVideoSink>

namespace orendel {

// The alarm window's sound through Qt Multimedia: the beep is our own short
// WAV in the resources, played by QSoundEffect; a media file plays through
// QMediaPlayer to the default output, its pictures reaching the frame handler.
class MultimediaAlarmPlayer : public QObject, public AlarmPlayer {
    Q_OBJECT

public:
    // The beep: 11,025 Hz, 8 bits, mono, 5,167 samples.
    static constexpr const char* BeepResource = ":/sounds/beep.wav";

    explicit MultimediaAlarmPlayer(QObject* parent = nullptr);

    // Qt 6.4 plays through GStreamer unless told otherwise, and its GStreamer
    // backend plays sound only in fragments here; FFmpeg plays every format the
    // alarms offer. Call before the first media object is made; a backend the
    // user chose in QT_MEDIA_BACKEND stays.
    static void chooseMediaBackend();

    void beep() override;
    void load(const QString& path) override;
    bool isLoaded() const override;
    void play() override;
    void setFrameHandler(FrameHandler handler) override;

private:
    QSoundEffect m_beep;
    QMediaPlayer m_player;
    QAudioOutput m_output;
    QVideoSink m_video;
    FrameHandler m_frameHandler;
};

} // namespace orendel
