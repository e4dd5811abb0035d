// SPDX-License-Identifier: GPL-3.0-or-later
// The Recorder page in the real main window, with fake audio devices: the
// buttons by the sound diary's state, recording into the day, and the days
// that cannot change while a recording runs.
#include "app/RecorderPage.h"
#include "app/MainWindow.h"
#include "app/MonthCalendar.h"
#include "records/DayFile.h"
#include "records/DayKey.h"
#include "sound/SoundDiary.h"
#include "ui/MacButton.h"
#include "ui/MessageBox.h"
#include "ui/PageBar.h"
#include "ui/ProgressBar.h"

#include "CaseName.h"
#include "FakeAudioInput.h"
#include "FakeAudioOutput.h"
#include "FakeMixer.h"
#include "FakeShellOpener.h"
#include "TempDir.h"

#include <QFileInfo>
#include <QSlider>
#include <QTextCharFormat>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>

namespace orendel {

namespace {

// Every page in these tests is wrapped and unwrapped with this password. First is the day open()
// selects. Second is the neighbouring day the tests try to move to.
const QByteArray Password = "Secret-7";
const QDate First(2027, 2, 10);
const QDate Second(2027, 2, 11);

class RecorderPageTest : public testing::Test {
protected:
    // dir must be declared before store, because store is built from dir.path(). The trailing
    // slash lets file names be appended directly, as in store + "rec.tmp".
    RecorderPageTest() : store(dir.path() + QLatin1Char('/')) {}

    // Builds a fresh window over the fixture's fake devices, selects First and shows the Sound
    // page. Any fake state the window must see while it is built, such as a mixer level or a
    // leftover recording, has to be set before this call.
    std::unique_ptr<MainWindow> open() {
        auto window = std::make_unique<MainWindow>(
            store, Password, shell, QUrl(QStringLiteral("file:///help/ox.html")), false, nullptr,
            SoundDevices{&input, &output, &mixer});
        window->calendar()->setSelectedDate(First);
        window->showPage(MainWindow::Page::Sound);
        return window;
    }
    // The button as timer 2003 has just left it.
    static MacButton* button(MainWindow& window, RecorderPage::Button id) {
        window.updateSoundControls();
        return window.recorderPage()->button(id);
    }
    // Days that have a sound are marked in the calendar by a bold text format. This reads that
    // format back for one day.
    static bool isBold(MainWindow& window, QDate day) {
        return window.calendar()->dateTextFormat(day).fontWeight() == QFont::Bold;
    }
    // Builds the file path under which the store keeps a day's sound, from the day key and
    // SoundExtension.
    QString soundPath(QDate day) const {
        return dayFilePath(store, makeDayKey(day.year(), day.month(), day.day()), SoundExtension);
    }
    // Records `samples` through the Record and Stop buttons.
    void recordWithButtons(MainWindow& window, const QByteArray& samples) {
        button(window, RecorderPage::Button::Record)->click();
        // Samples are fed between Record and Stop, because the diary only takes input while it is
        // recording.
        input.feed(samples);
        button(window, RecorderPage::Button::Stop)->click();
    }

    // The members are built in this order, so the fakes exist before any window is opened over
    // them.
    TempDir dir;
    QString store;
    FakeShellOpener shell;
    FakeAudioInput input;
    FakeAudioOutput output;
    FakeMixer mixer;
};

// Which of Play, Stop, Pause, Record, Delete, the calendar and the page bar
// are enabled.
using Enabled = std::array<bool, 7>;

// One row of the state table. held records a sound first, and enabled is read in the order that
// the Enabled comment gives.
struct StateCase {
    const char* name;
    bool held; // a sound is loaded
    SoundState state;
    Enabled enabled;
};

// googletest calls this to print a parameter, so failures name the case, for example HeldPaused,
// and not raw bytes.
void PrintTo(const StateCase& c, std::ostream* out) {
    *out << c.name;
}

class ButtonStates : public RecorderPageTest, public testing::WithParamInterface<StateCase> {};

TEST_P(ButtonStates, FollowTheSoundDiarysState) {
    auto window = open();
    SoundDiary& diary = *window->soundDiary();
    if (GetParam().held)
        recordWithButtons(*window, QByteArray(1600, '\x90'));
    switch (GetParam().state) {
    case SoundState::Playing:
        diary.player().play();
        break;
    case SoundState::Paused:
        diary.player().play();
        diary.player().pause();
        break;
    case SoundState::Recording:
        // Recording is started through the button, as a user would, so the same path that greys
        // out the calendar and the page bar is exercised.
        button(*window, RecorderPage::Button::Record)->click();
        break;
    case SoundState::Stopped:
        break;
    }
    // This is an ASSERT, so a case that fails to reach its state stops here and is not reported as
    // wrong enabled flags.
    ASSERT_EQ(diary.state(), GetParam().state);
    window->updateSoundControls();
    // The order of these seven reads must match the Enabled array and each expected row.
    const Enabled shown = {button(*window, RecorderPage::Button::Play)->isEnabled(),
                           button(*window, RecorderPage::Button::Stop)->isEnabled(),
                           button(*window, RecorderPage::Button::Pause)->isEnabled(),
                           button(*window, RecorderPage::Button::Record)->isEnabled(),
                           button(*window, RecorderPage::Button::Delete)->isEnabled(),
                           window->calendar()->isEnabled(),
                           window->pageBar()->isEnabled()};
    EXPECT_EQ(shown, GetParam().enabled);
}

// While recording, the calendar and the page bar are off whether or not a
// sound was held before: one day's sound never goes into another day's file.
INSTANTIATE_TEST_SUITE_P(
    RecorderPage, ButtonStates,
    testing::Values(StateCase{"HeldStopped", true, SoundState::Stopped, {1, 0, 0, 1, 1, 1, 1}},
                    StateCase{"HeldPlaying", true, SoundState::Playing, {0, 1, 1, 0, 0, 1, 1}},
                    StateCase{"HeldPaused", true, SoundState::Paused, {1, 1, 0, 0, 0, 1, 1}},
                    StateCase{
                        "HeldThenRecording", true, SoundState::Recording, {0, 1, 0, 0, 0, 0, 0}},
                    StateCase{"NoneRecording", false, SoundState::Recording, {0, 1, 0, 0, 0, 0, 0}},
                    StateCase{"NoneStopped", false, SoundState::Stopped, {0, 0, 0, 1, 0, 1, 1}}),
    CaseName());

// A recording made with the buttons must land in First's file and unwrap with Password. It must
// also bold the day and leave the level bar back at 0 once stopped.
TEST_F(RecorderPageTest, RecordingWithTheButtonsSavesTheDaysSoundAndMarksTheDayBold) {
    auto window = open();
    EXPECT_FALSE(isBold(*window, First));
    recordWithButtons(*window, QByteArray(2000, '\x90'));
    ASSERT_EQ(unwrapDayFile(soundPath(First), Password).outcome, UnwrappedDayFile::Outcome::Loaded);
    EXPECT_TRUE(isBold(*window, First));
    EXPECT_TRUE(window->soundDiary()->hasSound());
    EXPECT_EQ(window->recorderPage()->levelBar()->position(), 0);

    // Moving to Second unloads the sound. Coming back to First reloads it from the file, and a
    // dataSize of 2000 shows that the whole fed buffer was saved.
    window->calendar()->setSelectedDate(Second);
    EXPECT_FALSE(window->soundDiary()->hasSound());
    window->calendar()->setSelectedDate(First);
    ASSERT_TRUE(window->soundDiary()->hasSound());
    EXPECT_EQ(window->soundDiary()->player().dataSize(), 2000);

    // Delete removes the file and clears the bold mark, so the calendar follows the store.
    button(*window, RecorderPage::Button::Delete)->click();
    EXPECT_FALSE(QFileInfo::exists(soundPath(First)));
    EXPECT_FALSE(isBold(*window, First));
}

TEST_F(RecorderPageTest, TheLevelBarShowsEachBuffersLevel) {
    auto window = open();
    button(*window, RecorderPage::Button::Record)->click();
    QByteArray buffer(1102, '\x80'); // 11025 Hz, 8 bit by default
    // Every other sample sits at 0x80, the midpoint of unsigned 8-bit audio. The one sample at
    // 0x80 + 100 gives the bar position of 100, so the bar shows that sample's distance from the
    // midpoint. An average over the 1102 samples would have been close to 0.
    buffer[0] = static_cast<char>(0x80 + 100);
    input.feed(buffer);
    EXPECT_EQ(window->recorderPage()->levelBar()->position(), 100);
    // Stop is clicked so that no recording is still running when the window is destroyed.
    button(*window, RecorderPage::Button::Stop)->click();
}

TEST_F(RecorderPageTest, TheDayCannotChangeWhileRecording) {
    auto window = open();
    button(*window, RecorderPage::Button::Record)->click();
    // Neither gotoToday() nor a direct calendar selection may move the day while recording. The
    // selection and shownDay both stay on First.
    window->gotoToday();
    window->calendar()->setSelectedDate(Second);
    EXPECT_EQ(window->calendar()->selectedDate(), First);
    EXPECT_EQ(window->shownDay().date, First);
    input.feed(QByteArray(500, '\x90'));
    button(*window, RecorderPage::Button::Stop)->click();
    // The 500 bytes fed after those attempts end up in First's file only.
    EXPECT_TRUE(QFileInfo::exists(soundPath(First)));
    EXPECT_FALSE(QFileInfo::exists(soundPath(Second)));
}

TEST_F(RecorderPageTest, NoMicrophoneIsToldInWords) {
    // The fake input's refusal text is expected to reach the user word for word.
    input.refusal = QStringLiteral("No microphone was found, so nothing can be recorded.");
    auto window = open();
    // The next modal box gets a preset answer, so it does not block the test.
    MessageBox::setNextAnswers({true});
    button(*window, RecorderPage::Button::Record)->click();
    EXPECT_EQ(MessageBox::answeredTexts(), QStringList{input.refusal});
    // After the refusal the diary stays Stopped rather than half-started.
    EXPECT_EQ(window->soundDiary()->state(), SoundState::Stopped);
}

TEST_F(RecorderPageTest, ARecordingCutOffLastTimeIsSavedAtStartAndSaidSo) {
    const QString key = makeDayKey(First.year(), First.month(), First.day());
    // rec.tmp holds raw samples left over from a recording that was cut off. rec.tmp.day holds the
    // day key followed by the rate and bit depth, here 8000 and 8.
    QFile temp(store + QStringLiteral("rec.tmp"));
    ASSERT_TRUE(temp.open(QIODevice::WriteOnly));
    temp.write(QByteArray(3000, '\x90'));
    temp.close();
    QFile mark(store + QStringLiteral("rec.tmp.day"));
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    mark.write((key + QStringLiteral(" 8000 8\n")).toLatin1());
    mark.close();

    // The answer is preset before open(), because the notice appears while the window is being
    // built.
    MessageBox::setNextAnswers({true});
    auto window = open();
    // Exactly one message must appear, and its text must mention "interrupted".
    ASSERT_EQ(MessageBox::answeredTexts().size(), 1);
    EXPECT_TRUE(MessageBox::answeredTexts()[0].contains(QStringLiteral("interrupted")));
    EXPECT_TRUE(isBold(*window, First));
    EXPECT_TRUE(window->soundDiary()->hasSound());
    // A dataSize of 3000 equals the leftover temp file, so all of its samples were saved into
    // First's sound.
    EXPECT_EQ(window->soundDiary()->player().dataSize(), 3000);
}

// A slider step is 4096 units; a line that is missing shows 0..0 and is off.
TEST_F(RecorderPageTest, VolumeSlidersSetTheMixerAndFollowItsChanges) {
    // A master level of 65535 divided by 4096 is 15.99, which truncates to 15. That is both the
    // slider's maximum and its value.
    mixer.change(Mixer::Line::Master, true, 65535);
    auto window = open();
    QSlider* master = window->recorderPage()->volumeSlider(Mixer::Line::Master);
    QSlider* wave = window->recorderPage()->volumeSlider(Mixer::Line::Wave);
    EXPECT_EQ(master->maximum(), 15);
    EXPECT_EQ(master->value(), 15);
    // Setting slider step 3 writes 3 * 4096 = 12288 to the mixer.
    master->setValue(3);
    EXPECT_EQ(mixer.volume(Mixer::Line::Master), 3 * 4096);
    // A change made in the mixer is followed by the slider: 40000 / 4096 is 9.77, shown as 9.
    mixer.change(Mixer::Line::Master, true, 40000);
    EXPECT_EQ(master->value(), 9);
    // Wave starts missing in the fake mixer, so its slider runs 0..0 and is disabled until the
    // line appears with 8192, which is step 2.
    EXPECT_EQ(wave->maximum(), 0);
    EXPECT_FALSE(wave->isEnabled());
    mixer.change(Mixer::Line::Wave, true, 8192);
    EXPECT_TRUE(wave->isEnabled());
    EXPECT_EQ(wave->value(), 2);
}

} // namespace
} // namespace orendel
