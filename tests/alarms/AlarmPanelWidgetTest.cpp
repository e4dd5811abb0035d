// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarms/widgets/AlarmPanel.h"

#include "alarms/AlarmFile.h"
#include "ui/ColorListBox.h"
#include "ui/MacButton.h"
#include "ui/MacCheckBox.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace orendel {

using namespace Qt::StringLiterals;

namespace {

// The stored text of a freshly added alarm: no media part, the active marker, then the CR LF that
// ends the first line and an empty note after it.
const QString NewAlarm = u"<Alarm is active>\r\n"_s;

// A panel whose media file dialog answers with a fixed path.
class PanelWithChooser : public AlarmPanel {
public:
    // chooseMediaFile returns this text; a test clears it to act as a cancelled dialog.
    QString answer = u"/home/me/wake up.mp3"_s;
    // Counts each call to chooseMediaFile, so a test can tell whether the panel asked for a file
    // at all.
    int questions = 0;

protected:
    // Replaces the file dialog: it counts the question and returns answer without showing
    // anything.
    QString chooseMediaFile() override {
        ++questions;
        return answer;
    }
};

// Each test gets a fresh, shown panel; saved holds a table copied from panel.alarms() so plainFile
// can serialize exactly what the panel handed out.
struct AlarmPanelTest : testing::Test {
    PanelWithChooser panel;
    AlarmTable saved;

    // The panel is shown before any test runs, so its controls are visible while the tests click
    // them.
    AlarmPanelTest() { panel.show(); }

    // Looks a child up by object name; a missing control fails the test with its name and yields
    // null.
    template <class Control> Control* control(const char* name) {
        auto* found = panel.findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Shortcuts for the named children that the tests read and click.
    ColorListBox* list() { return control<ColorListBox>("alarmList"); }
    QPlainTextEdit* note() { return control<QPlainTextEdit>("alarmNote"); }
    MacCheckBox* active() { return control<MacCheckBox>("alarmActive"); }
    MacCheckBox* beepOnly() { return control<MacCheckBox>("beepOnly"); }

    // QTest::mouseClick with no position clicks the button's centre, just as a user press and
    // release would.
    void click(const char* buttonName) {
        QTest::mouseClick(control<MacButton>(buttonName), Qt::LeftButton);
    }
    // Sets the picker and then presses Add, so the new alarm's key is the picker's time as
    // HH:mm:ss, e.g. "07:30:00".
    void addAlarmAt(const QString& time) {
        control<QTimeEdit>("timePicker")->setTime(QTime::fromString(time, u"HH:mm:ss"_s));
        click("addAlarm");
    }
    // As the user picks an item: the list reports the change.
    void select(const QString& key) {
        // Exact match only; keys are unique in the list, so anything other than one hit fails and
        // returns before the selection changes.
        const QList<QListWidgetItem*> items = list()->findItems(key, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << key.toStdString();
        list()->setCurrentItem(items.constFirst());
    }
    // Reads the committed table, not the widgets; "(none)" marks a missing key so a failure shows
    // absence apart from an empty value.
    QString stored(const QString& key) const {
        return panel.alarms().value(key).value_or(u"(none)"_s);
    }
    // The alarm file's bytes for the table last taken from the panel.
    QByteArray plainFile() const { return AlarmFile::serialize(saved); }
    // What the panel shows with no alarm selected: no current key, no list selection, empty media
    // and note, and both boxes unchecked.
    void expectEmptyFields() {
        EXPECT_TRUE(panel.currentAlarmKey().isEmpty());
        EXPECT_TRUE(list()->selectedItems().isEmpty());
        EXPECT_TRUE(panel.mediaText().isEmpty());
        EXPECT_TRUE(panel.noteText().isEmpty());
        EXPECT_FALSE(active()->check());
        EXPECT_FALSE(beepOnly()->check());
    }
};

} // namespace

TEST_F(AlarmPanelTest, ControlsSitAtTheirTemplateRectanglesInsideTheGroup) {
    struct Placement {
        const char* name;
        QRect rect;
    };
    // Dialog units times 3/2 across and 7/4 down, halves rounded up, less the
    // group's own corner at (324, 26).
    const Placement placements[] = {
        {"timePicker", {3, 20, 74, 25}},    {"addAlarm", {81, 21, 18, 21}},
        {"removeAlarm", {101, 21, 18, 21}}, {"alarmList", {3, 48, 74, 82}},
        {"browseMedia", {125, 21, 18, 21}}, {"playMedia", {144, 21, 18, 21}},
        {"mediaText", {5, 132, 206, 16}},   {"alarmNote", {80, 65, 129, 65}},
        {"beepOnly", {83, 46, 69, 18}},     {"alarmActive", {153, 46, 51, 18}},
    };
    // The group's size and title, checked before its children's placement.
    EXPECT_EQ(panel.size(), QSize(215, 152));
    EXPECT_EQ(panel.title(), u"Alarm Set"_s);
    // widget->geometry() is relative to the group, so each rectangle is already in group
    // coordinates; a missing control stops the loop before its geometry is read.
    for (const Placement& p : placements) {
        const QWidget* widget = control<QWidget>(p.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), p.rect) << p.name;
    }
    // The picker's display format matches the key format that addAlarmAt parses and the list
    // shows.
    EXPECT_EQ(control<QTimeEdit>("timePicker")->displayFormat(), u"HH:mm:ss"_s);
    EXPECT_EQ(control<MacButton>("addAlarm")->toolTip(), u"Add Alarm"_s);
    EXPECT_EQ(control<MacButton>("browseMedia")->toolTip(), u"Browse to Open a Media File"_s);
    EXPECT_EQ(control<MacButton>("playMedia")->toolTip(), u"Play this Media File"_s);
}

// A new alarm becomes the current one and is selected, active and without beep-only, before
// anything is committed.
TEST_F(AlarmPanelTest, NewAlarmIsActiveSilentAndSavedByteForByte) {
    addAlarmAt(u"07:30:00"_s);
    EXPECT_EQ(panel.currentAlarmKey(), u"07:30:00"_s);
    EXPECT_EQ(list()->selectedItems().value(0)->text(), u"07:30:00"_s);
    EXPECT_TRUE(active()->check());
    EXPECT_FALSE(beepOnly()->check());
    EXPECT_EQ(stored(u"07:30:00"_s), NewAlarm);

    // Taking the table now writes only what Add stored, since nothing was edited.
    saved = panel.alarms();
    // The expected file is built piece by piece: the fixed leading bytes, the key, one more byte,
    // then the stored text with its CR LF unchanged.
    const QByteArray expected =
        QByteArray::fromHex("010008") + "07:30:00" + '\x13' + "<Alarm is active>\r\n";
    EXPECT_EQ(plainFile(), expected);
}

// Keys added out of order come back sorted; "HH:mm:ss" strings sort as text in the same order as
// by time.
TEST_F(AlarmPanelTest, AlarmsAreListedInTimeOrder) {
    addAlarmAt(u"23:59:59"_s);
    addAlarmAt(u"00:00:00"_s);
    addAlarmAt(u"12:00:00"_s);
    EXPECT_EQ(panel.alarmKeys(), QStringList({u"00:00:00"_s, u"12:00:00"_s, u"23:59:59"_s}));
}

TEST_F(AlarmPanelTest, SelectingAnotherAlarmCommitsTheEditedOneAndShowsTheNew) {
    addAlarmAt(u"07:30:00"_s);
    addAlarmAt(u"08:00:00"_s);
    select(u"07:30:00"_s);
    // A new alarm starts active, so this click unchecks it.
    QTest::mouseClick(active(), Qt::LeftButton);
    note()->setPlainText(u"Dentist"_s);

    select(u"08:00:00"_s);
    // The switch committed 07:30:00: no media, no marker because the box was cleared, then CR LF
    // and the note.
    EXPECT_EQ(stored(u"07:30:00"_s), u"\r\nDentist"_s);
    EXPECT_EQ(panel.currentAlarmKey(), u"08:00:00"_s);
    // The newly selected alarm shows its own fields, not the ones just edited.
    EXPECT_TRUE(active()->check());
    EXPECT_TRUE(note()->toPlainText().isEmpty());

    // Going back loads the committed text into the fields again.
    select(u"07:30:00"_s);
    EXPECT_FALSE(active()->check());
    EXPECT_EQ(note()->toPlainText(), u"Dentist"_s);
}

TEST_F(AlarmPanelTest, EditsReachTheTableOnlyWhenCommitted) {
    addAlarmAt(u"07:30:00"_s);
    note()->setPlainText(u"Call home"_s);
    // Checking beep-only changes only the media field until a commit.
    QTest::mouseClick(beepOnly(), Qt::LeftButton);
    // The note and the beep-only box are still in the widgets only; the table holds the value Add
    // stored.
    EXPECT_EQ(stored(u"07:30:00"_s), NewAlarm);
    saved = panel.alarms();
    EXPECT_FALSE(plainFile().contains("Call home"));

    // Commit writes media, marker, CR LF and note in that order: "Beep Only" first, then "<Alarm
    // is active>", then the note.
    panel.commitAlarmEdits();
    EXPECT_EQ(stored(u"07:30:00"_s), u"Beep Only<Alarm is active>\r\nCall home"_s);
}

// Add commits the alarm being edited before it creates the next one.
TEST_F(AlarmPanelTest, AddingAnotherAlarmKeepsTheEditsOfTheOneBeingEdited) {
    addAlarmAt(u"07:30:00"_s);
    note()->setPlainText(u"Dentist"_s);
    addAlarmAt(u"09:00:00"_s);
    // The note reached 07:30:00 even though it was never committed by hand.
    EXPECT_EQ(stored(u"07:30:00"_s), u"<Alarm is active>\r\nDentist"_s);
    EXPECT_EQ(stored(u"09:00:00"_s), NewAlarm);
}

// Add at a time that already exists selects that alarm and overwrites it with a new alarm's value.
TEST_F(AlarmPanelTest, AddingAtAnExistingTimeSelectsAndResetsThatAlarm) {
    addAlarmAt(u"07:30:00"_s);
    addAlarmAt(u"08:00:00"_s);
    select(u"07:30:00"_s);
    QTest::mouseClick(beepOnly(), Qt::LeftButton);
    QTest::mouseClick(active(), Qt::LeftButton);
    note()->setPlainText(u"Dentist"_s);
    select(u"08:00:00"_s);
    // A precondition: the edits of 07:30:00 were committed before it is added again.
    ASSERT_EQ(stored(u"07:30:00"_s), u"Beep Only\r\nDentist"_s);

    // The list does not gain a duplicate row; the old media, note and box states are all replaced
    // by a new alarm's defaults.
    addAlarmAt(u"07:30:00"_s);
    EXPECT_EQ(list()->count(), 2);
    EXPECT_EQ(list()->selectedItems().value(0)->text(), u"07:30:00"_s);
    EXPECT_EQ(stored(u"07:30:00"_s), NewAlarm);
    EXPECT_TRUE(panel.mediaText().isEmpty());
    EXPECT_TRUE(note()->toPlainText().isEmpty());
    EXPECT_TRUE(active()->check());
    EXPECT_FALSE(beepOnly()->check());
}

// Unchecking beep-only leaves no media at all; the file chosen before is not restored.
TEST_F(AlarmPanelTest, BeepOnlyReplacesTheMediaAndUncheckingLeavesNone) {
    addAlarmAt(u"07:30:00"_s);
    click("browseMedia");
    EXPECT_EQ(panel.mediaText(), panel.answer);

    // Checking beep-only puts the exact text "Beep Only" in the media field, replacing the chosen
    // path.
    QTest::mouseClick(beepOnly(), Qt::LeftButton);
    EXPECT_EQ(panel.mediaText(), u"Beep Only"_s);
    QTest::mouseClick(beepOnly(), Qt::LeftButton);
    EXPECT_TRUE(panel.mediaText().isEmpty());
}

// A chosen file clears beep-only, and a cancelled choice keeps the file that was there.
TEST_F(AlarmPanelTest, BrowsingSetsTheMediaAndClearsBeepOnly) {
    addAlarmAt(u"07:30:00"_s);
    QTest::mouseClick(beepOnly(), Qt::LeftButton);
    click("browseMedia");
    EXPECT_EQ(panel.mediaText(), panel.answer);
    EXPECT_FALSE(beepOnly()->check());

    // An empty answer stands for Cancel: the field keeps the earlier path, yet the chooser was
    // still asked, which makes two questions.
    panel.answer.clear(); // the user cancels
    click("browseMedia");
    EXPECT_EQ(panel.mediaText(), u"/home/me/wake up.mp3"_s);
    EXPECT_EQ(panel.questions, 2);
}

// With no alarm selected, Browse returns before the chooser is called.
TEST_F(AlarmPanelTest, BrowsingWithoutASelectedAlarmAsksNothing) {
    click("browseMedia");
    EXPECT_EQ(panel.questions, 0);
    EXPECT_TRUE(panel.mediaText().isEmpty());
}

TEST_F(AlarmPanelTest, ReleasingBeepOnlyAwayFromItKeepsTheMediaFile) {
    addAlarmAt(u"07:30:00"_s);
    click("browseMedia");
    // The box notifies for a press released outside it, without changing.
    QTest::mousePress(beepOnly(), Qt::LeftButton);
    // x = 300 lies beyond the box's 69-pixel width from the layout test, so the release lands
    // outside it.
    QTest::mouseRelease(beepOnly(), Qt::LeftButton, {}, QPoint(300, 9));
    // The box stays unchecked, so the media must stay too; the panel has to go by the box's state,
    // not by the notification alone.
    ASSERT_FALSE(beepOnly()->check());
    EXPECT_EQ(panel.mediaText(), panel.answer);
}

// A note with blank lines and the marker's text inside it comes back from a saved table unchanged.
TEST_F(AlarmPanelTest, MultiLineNoteSurvivesSavingAndLoading) {
    // The marker text here sits inside the note, after the first line, so it must not be taken as
    // the active flag.
    const QString lines = u"Dentist\nbring the card\n\n<Alarm is active> is only text here"_s;
    addAlarmAt(u"07:30:00"_s);
    click("browseMedia");
    note()->setPlainText(lines);
    panel.commitAlarmEdits();
    saved = panel.alarms();
    // The widget's LF line breaks are stored as CR LF in the file.
    EXPECT_TRUE(plainFile().contains("Dentist\r\nbring the card\r\n\r\n<Alarm"));

    // A second panel loads the saved table; selecting its only row fills the fields, and the note
    // comes back with LF breaks.
    PanelWithChooser reopened;
    reopened.setAlarms(saved);
    auto* reopenedList = reopened.findChild<ColorListBox*>(u"alarmList"_s);
    reopenedList->setCurrentRow(0);
    EXPECT_EQ(reopened.findChild<QPlainTextEdit*>(u"alarmNote"_s)->toPlainText(), lines);
    EXPECT_EQ(reopened.mediaText(), panel.answer);
    EXPECT_TRUE(reopened.findChild<MacCheckBox*>(u"alarmActive"_s)->check());
}

// setAlarms replaces the list and table: the uncommitted 05:00:00 alarm and its note are dropped,
// and nothing is left selected.
TEST_F(AlarmPanelTest, LoadingADayListsItsAlarmsWithNoneSelected) {
    addAlarmAt(u"06:00:00"_s);
    QTest::mouseClick(beepOnly(), Qt::LeftButton);
    panel.commitAlarmEdits();
    saved = panel.alarms();
    addAlarmAt(u"05:00:00"_s);
    note()->setPlainText(u"not saved"_s);

    panel.setAlarms(saved);
    EXPECT_EQ(panel.alarmKeys(), QStringList{u"06:00:00"_s});
    EXPECT_EQ(stored(u"06:00:00"_s), u"Beep Only<Alarm is active>\r\n"_s);
    expectEmptyFields();

    // With nothing selected, neither Remove nor a commit changes the table.
    click("removeAlarm");
    panel.commitAlarmEdits();
    EXPECT_EQ(panel.alarms().size(), 1);

    // Loading an empty table leaves both the list and the table empty.
    panel.setAlarms(AlarmTable{});
    EXPECT_TRUE(panel.alarmKeys().isEmpty());
    EXPECT_TRUE(panel.alarms().isEmpty());
}

// Removing the current alarm throws away its uncommitted note and clears every field.
TEST_F(AlarmPanelTest, RemovingTheLastAlarmEmptiesTheTable) {
    addAlarmAt(u"07:30:00"_s);

    note()->setPlainText(u"discarded"_s);
    click("removeAlarm");
    expectEmptyFields();
    EXPECT_TRUE(panel.alarms().isEmpty());
    EXPECT_TRUE(panel.alarmKeys().isEmpty());
}

// Removing a middle alarm selects no neighbour, and the list and table keep the same sorted keys.
TEST_F(AlarmPanelTest, RemovingOneOfSeveralLeavesNoSelection) {
    addAlarmAt(u"07:30:00"_s);
    addAlarmAt(u"08:00:00"_s);
    addAlarmAt(u"09:00:00"_s);
    select(u"08:00:00"_s);
    click("removeAlarm");
    EXPECT_EQ(panel.alarmKeys(), QStringList({u"07:30:00"_s, u"09:00:00"_s}));
    EXPECT_EQ(panel.alarms().keys(), panel.alarmKeys());
    expectEmptyFields();
}

TEST_F(AlarmPanelTest, PlayTriesTheSelectedAlarmWithItsUncommittedFields) {
    std::vector<QStringList> tried;
    // Records each emission as key, media and note text in that order.
    QObject::connect(&panel, &AlarmPanel::alarmTried,
                     [&](const QString& key, const QString& media, const QString& text) {
                         tried.push_back({key, media, text});
                     });
    // With no alarm selected, Play emits nothing.
    click("playMedia");
    EXPECT_TRUE(tried.empty()) << "no alarm selected";

    addAlarmAt(u"07:30:00"_s);
    click("browseMedia");
    note()->setPlainText(u"Dentist\nat eight"_s);
    click("playMedia");
    ASSERT_EQ(tried.size(), 1u);
    // The signal carries the widgets' current media and note, with the note's LF turned into CR LF
    // as in a saved value.
    EXPECT_EQ(tried[0],
              (QStringList{u"07:30:00"_s, u"/home/me/wake up.mp3"_s, u"Dentist\r\nat eight"_s}));
    // Trying commits nothing.
    EXPECT_EQ(stored(u"07:30:00"_s), NewAlarm);
}

} // namespace orendel
