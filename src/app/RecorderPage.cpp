// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecorderPage.h"

#include "sound/widgets/SoundDiaryView.h"
#include "ui/MacButton.h"
#include "ui/ProgressBar.h"

#include <QGroupBox>
#include <QLabel>
#include <QSlider>

namespace orendel {

namespace {

struct ButtonText {
    RecorderPage::Button id;
    const char* caption;
    const char* toolTip;
};

// Each entry carries its own id, so this order sets only the left-to-right position of the
// buttons, not the slot they fill.
constexpr ButtonText Buttons[] = {
    {RecorderPage::Button::Play, "Play", "Play the Recorded Sound"},
    {RecorderPage::Button::Stop, "Stop", "Stop the Recording or Stop Playing"},
    {RecorderPage::Button::Pause, "Pause", "Pause Playing"},
    {RecorderPage::Button::Record, "Record", "Start Recording"},
    {RecorderPage::Button::Delete, "Delete", "Delete the Recorded Sound"},
};

constexpr int ButtonWidth = 52;
constexpr int PageBottom = 446;
constexpr int ViewBottom = 380;
constexpr int VolumeTop = 382;
const QColor LevelColour(80, 255, 0);

} // namespace

RecorderPage::RecorderPage(SoundDiary& diary, int left, int top, int clientWidth, QWidget* parent)
    : QWidget(parent), m_top(top) {
    // The page's height ends it at window y 446; the children below subtract m_top to turn window
    // y values into page y values.
    setGeometry(0, top, clientWidth, PageBottom - top);
    buildButtons(left);
    buildLevel();
    buildView(diary, clientWidth);
    buildVolumes(clientWidth);
}

MacButton* RecorderPage::button(Button id) const {
    // The enum's value indexes the array that buildButtons fills, so every slot is null until the
    // constructor has built the row.
    return m_buttons[static_cast<std::size_t>(id)];
}

void RecorderPage::buildButtons(int left) {
    int x = left;
    for (const ButtonText& text : Buttons) {
        auto* button = new MacButton(QString::fromLatin1(text.caption), this);
        // Buttons are 52 px wide with a 1 px gap, so Delete, the fifth, starts at left + 4 * 53.
        button->setGeometry(x, 4, ButtonWidth, 23);
        button->setToolTip(QString::fromLatin1(text.toolTip));
        button->setEnabled(false);
        m_buttons[static_cast<std::size_t>(text.id)] = button;
        x += ButtonWidth + 1;
    }
}

void RecorderPage::buildLevel() {
    const int deleteRight = button(Button::Delete)->geometry().right() + 1;
    // The caption stands just left of the bar, clear of the Delete button.
    auto* caption = new QLabel(QStringLiteral("Mic Indicator:"), this);
    // The caption runs from deleteRight + 38 to deleteRight + 118, leaving 2 px before the bar at
    // deleteRight + 120.
    caption->setGeometry(deleteRight + 120 - 82, 8, 80, 17);
    m_level = new ProgressBar(this);
    m_level->setGeometry(deleteRight + 120, 8, 200, 17);
    m_level->setColor(LevelColour);
    m_level->setBorder(true);
}

void RecorderPage::buildView(SoundDiary& diary, int clientWidth) {
    m_view = new SoundDiaryView(diary, this);
    // The height makes the view end at window y 380: with top 60 it is 380 - 60 - 34 = 286 px
    // high.
    m_view->setGeometry(10, 34, clientWidth - 20, ViewBottom - m_top - 34);
}

void RecorderPage::buildVolumes(int clientWidth) {
    m_volumes = new QGroupBox(QStringLiteral("Volume Control"), this);
    // The group box spans window y 382 to 446, 64 px high, just below the view.
    m_volumes->setGeometry(10, VolumeTop - m_top, clientWidth - 20, PageBottom - VolumeTop);
    int x = 12;
    size_t line = 0;
    // The slider index follows this list: Mic 0, Master 1, Wave 2. volumeSlider reads it by
    // Mixer::Line's numeric value, so that enum must keep the same order.
    for (const char* caption : {"Mic", "Master", "Wave"}) {
        m_sliders[line++] = addVolume(QString::fromLatin1(caption), x);
        // Columns are 200 px apart, so labels stand at x 12, 212 and 412, each slider 52 px to the
        // right of its label.
        x += 200;
    }
}

QSlider* RecorderPage::addVolume(const QString& caption, int x) {
    auto* label = new QLabel(caption, m_volumes);
    label->setGeometry(x, 30, 50, 16);
    auto* slider = new QSlider(Qt::Horizontal, m_volumes);
    slider->setGeometry(x + 52, 28, 130, 20);
    // Until the mixer tells of its line, the slider has nothing to set.
    slider->setRange(0, 0);
    slider->setEnabled(false);
    return slider;
}

} // namespace orendel
