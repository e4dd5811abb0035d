#pragma once

#include <QWidget>

class CMacButton;
class CProgressBar;
class QGroupBox;
class QSlider;

// The Recorder page of the main window: the five sound buttons, the
// microphone level bar, the waveform view and the volume sliders. Until a
// sound device is attached the buttons stay disabled and the view shows its
// empty grey background.
class CSoundPage : public QWidget {
    Q_OBJECT

public:
    enum Button { Play = 115, Stop = 116, Pause = 117, Record = 118, Delete = 119 };

    // Covers the main window's client area from `top` down to y 446; the
    // button row starts at `left`.
    CSoundPage(int left, int top, int clientWidth, QWidget* parent);

    CMacButton* GetButton(Button id) const;
    CProgressBar* LevelBar() const { return m_level; }

private:
    void buildButtons(int left);
    void buildLevel();
    void buildView(int clientWidth);
    void buildVolumes(int clientWidth);
    QSlider* addVolume(const QString& caption, int x);

    int m_top;
    CMacButton* m_buttons[5] = {};
    CProgressBar* m_level = nullptr;
    QWidget* m_view = nullptr;
    QGroupBox* m_volumes = nullptr;
};
