// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/Mixer.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QSlider;

namespace orendel {

class MacButton;
class ProgressBar;
class SoundDiary;
class SoundDiaryView;

// The Recorder page of the main window: the five sound buttons, the
// microphone level bar, the sound diary's view and the volume sliders. The
// main window enables the buttons by the sound diary's state.
class RecorderPage : public QWidget {
    Q_OBJECT

public:
    enum class Button { Play, Stop, Pause, Record, Delete };

    // Covers the main window's client area from `top` down to y 446; the
    // button row starts at `left`.
    RecorderPage(SoundDiary& diary, int left, int top, int clientWidth, QWidget* parent);

    MacButton* button(Button id) const;
    ProgressBar* levelBar() const { return m_level; }
    SoundDiaryView* view() const { return m_view; }
    QSlider* volumeSlider(Mixer::Line line) const { return m_sliders[static_cast<size_t>(line)]; }

private:
    void buildButtons(int left);
    void buildLevel();
    void buildView(SoundDiary& diary, int clientWidth);
    void buildVolumes(int clientWidth);
    QSlider* addVolume(const QString& caption, int x);

    int m_top;
    std::array<MacButton*, 5> m_buttons{};
    ProgressBar* m_level = nullptr;
    SoundDiaryView* m_view = nullptr;
    QGroupBox* m_volumes = nullptr;
    std::array<QSlider*, 3> m_sliders = {};
};

} // namespace orendel
