// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarms/AlarmNotice.h"
#include "alarms/AlarmPlayer.h"
#include "core/Clock.h"
#include "ui/SkinnedDialog.h"

#include <QTimer>

#include <memory>

namespace orendel {

class ClockFace;
class MacButton;
class SkinLabel;
class VideoView;

// The window of an alarm that fell due, of an alarm tried with the Play
// button, and the Clock window: a skinned 480x300 window with the note on the
// left, a clock face on the right and "&Close". A "Beep Only" alarm beeps
// once a second; a media file takes the clock face's place once it has
// loaded, and a file that never loads leaves the clock face, silent. The
// Clock window's note shows the time, renewed every second.
class AlarmWindow : public SkinnedDialog {
    Q_OBJECT

public:
    static constexpr int MediaPollMilliseconds = 500;
    static constexpr int SecondMilliseconds = 1000;

    AlarmWindow(const AlarmNotice& notice, std::unique_ptr<AlarmPlayer> player,
                Clock clock = Clock(), QWidget* parent = nullptr);
    ~AlarmWindow() override;

    const AlarmNotice& notice() const { return m_notice; }
    SkinLabel* noteLabel() const { return m_note; }
    ClockFace* clockFace() const { return m_clockFace; }
    VideoView* playerView() const { return m_playerView; }
    bool isWaitingForMedia() const { return m_mediaTimer.isActive(); }

    // Timer 3000: once the media has loaded, a media file replaces the clock
    // face and plays.
    void pollMedia();
    // Timer 3001: the beep, or the Clock window's time.
    void everySecond();

protected:
    void onInitDialog() override;

private:
    void createControls();
    void showPlayer();

    AlarmNotice m_notice;
    std::unique_ptr<AlarmPlayer> m_player;
    Clock m_clock;
    SkinLabel* m_note = nullptr;
    MacButton* m_closeButton = nullptr;
    ClockFace* m_clockFace = nullptr;
    VideoView* m_playerView = nullptr;
    QTimer m_mediaTimer;
    QTimer m_secondTimer;
};

} // namespace orendel
