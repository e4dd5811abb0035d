// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarms/AlarmTable.h"

#include <QGroupBox>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringView>

class QLabel;
class QPlainTextEdit;
class QTimeEdit;

namespace orendel {

enum class Icon;

class ColorListBox;
class MacButton;
class MacCheckBox;

// The "Alarm Set" group of the main window: the day's alarms in a sorted list
// and, for the alarm being edited, its media, its note and the "BeepOnly" and
// "Active" boxes. The panel owns the loaded day's AlarmTable. Its fields reach
// the table only through commitAlarmEdits(), which the list, the Add button
// and the main window (before saving) call.
class AlarmPanel : public QGroupBox {
    Q_OBJECT
public:
    // Alarm keys and the time picker's text: 24-hour time with seconds.
    static constexpr QStringView TimeFormat = u"HH:mm:ss";
    // The group's rectangle in the main window's template, in dialog units.
    static constexpr QRect GroupUnits{216, 15, 143, 87};

    explicit AlarmPanel(QWidget* parent = nullptr);

    // Writes the panel's fields into the table under currentAlarmKey(); does
    // nothing while no alarm is selected and being edited.
    void commitAlarmEdits();
    // The alarm whose fields the panel shows; empty when it shows none.
    const QString& currentAlarmKey() const { return m_currentKey; }

    // Shows another day's alarms: the list holds their keys, no alarm is
    // selected, the fields are empty and unchecked.
    void setAlarms(const AlarmTable& alarms);
    // The alarms as last committed.
    const AlarmTable& alarms() const { return m_table; }
    // The list's keys in list order, which is time order.
    QStringList alarmKeys() const;
    // The fields of the alarm being edited, committed or not: the media part
    // ("", "Beep Only" or a file path) and the note with CR LF line breaks,
    // as the table stores it.
    QString mediaText() const;
    QString noteText() const;

signals:
    // The Play button: try the alarm being edited with its fields as they
    // stand, committed or not.
    void alarmTried(const QString& key, const QString& media, const QString& note);

protected:
    // Asks for a media file; an empty path when the user cancels.
    virtual QString chooseMediaFile();

private:
    void createControls();
    void connectControls();
    MacButton* makePictureButton(const char* name, Icon icon, const QString& toolTip,
                                 const QRect& templateRect);

    void addAlarm();
    void removeAlarm();
    void showSelectedAlarm();
    void browseAlarmMedia();
    void testAlarm();
    void selectionChanged();
    void beepOnlyClicked();

    QString selectedKey() const;
    void showFields(const QString& media, bool active, const QString& note);

    QTimeEdit* m_timePicker = nullptr;
    MacButton* m_addButton = nullptr;
    MacButton* m_removeButton = nullptr;
    ColorListBox* m_list = nullptr;
    MacButton* m_browseButton = nullptr;
    MacButton* m_playButton = nullptr;
    QLabel* m_mediaText = nullptr;
    QPlainTextEdit* m_note = nullptr;
    MacCheckBox* m_beepOnly = nullptr;
    MacCheckBox* m_active = nullptr;

    AlarmTable m_table;
    QString m_currentKey;
};

} // namespace orendel
