// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmPanel.h"

#include "alarms/AlarmValue.h"
#include "ui/ColorListBox.h"
#include "ui/DialogUnits.h"
#include "ui/MacButton.h"
#include "ui/MacCheckBox.h"
#include "ui/ResourceIcon.h"
#include "ui/TabOrder.h"

#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTimeEdit>

namespace orendel {

namespace {

// Rectangles of the main window's template, in its dialog units.
constexpr QRect TimePickerUnits(218, 26, 49, 14);
constexpr QRect AddUnits(270, 27, 12, 12);
constexpr QRect RemoveUnits(283, 27, 12, 12);
constexpr QRect ListUnits(218, 42, 49, 47);
constexpr QRect BrowseUnits(299, 27, 12, 12);
constexpr QRect PlayUnits(312, 27, 12, 12);
constexpr QRect MediaTextUnits(219, 90, 137, 9);
constexpr QRect NoteUnits(269, 52, 86, 37);
// Four units wider than the Windows layout: the label's stand-in font is wider
// than "Tahoma", and the box still ends before "Active".
constexpr QRect BeepOnlyUnits(271, 41, 46, 10);
// BeepOnly spans units 271 to 317, so Active, which starts at 318, does not overlap it.
constexpr QRect ActiveUnits(318, 41, 34, 10);

// The text before the parenthesis is the label the file dialog shows; the patterns inside it
// choose which files are listed.
const QString MediaFilter = QStringLiteral(
    "Media files(mpeg,mpg,avi,asf,asx,wax,wm,wma,wmd,wmv,wvx,wmp,wmx,cda,ivf,aif,aifc,aiff,wav,"
    "m1v,mp2,mpa,mpe,mp2v,mpv2,*mid,midi,rmi,au,snd,mp3,m3u,vob) "
    "(*.cda *.ivf *.aif *.aifc *.aiff *.asf *.asx *.wax *.wm *.wma *.wmd *.wmv *.wvx *.wmp *.wmx "
    "*.avi *.wav *.mpeg *.mpg *.m1v *.mp2 *.mpa *.mpe *.mp2v *.mpv2 *mid *.midi *.rmi *.au *.snd "
    "*.mp3 *.m3u *.vob)");

// The main window's template, and with it the group, is in "Tahoma" 9.
constexpr DialogUnits Units = DialogUnits::tahoma9();

// A control's rectangle inside the group.
QRect placeInGroup(const QRect& units) {
    // Children are placed relative to the group box, so the group's own top-left pixel is taken
    // off each control's template position.
    return Units.toPixels(units).translated(-Units.toPixels(AlarmPanel::GroupUnits).topLeft());
}

// Names a control and puts it at its place inside the group.
template <class Control> Control* place(Control* control, const char* name, const QRect& units) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(placeInGroup(units));
    return control;
}

// The note edit breaks lines with LF; stored notes use CR LF.
QString storedNote(const QString& editText) {
    QString note = editText;
    // Each LF becomes CR LF, so a note "a" LF "b" is stored as "a" CR LF "b", and editableNote
    // turns it back.
    return note.replace(QChar(u'\n'), AlarmValue::Separator.toString());
}
QString editableNote(const QString& storedText) {
    QString note = storedText;
    return note.replace(AlarmValue::Separator.toString(), QStringLiteral("\n"));
}

} // namespace

AlarmPanel::AlarmPanel(QWidget* parent) : QGroupBox(QStringLiteral("Alarm Set"), parent) {
    // The panel's size comes from the group's template rectangle. Controls are created before they
    // are connected, since connectControls uses their pointers.
    resize(Units.toPixels(GroupUnits.size()));
    createControls();
    connectControls();
}

void AlarmPanel::createControls() {
    m_timePicker = place(new QTimeEdit(QTime::currentTime(), this), "timePicker", TimePickerUnits);
    m_timePicker->setDisplayFormat(TimeFormat.toString());
    m_addButton =
        makePictureButton("addAlarm", Icon::AlarmAdd, QStringLiteral("Add Alarm"), AddUnits);
    m_removeButton = makePictureButton("removeAlarm", Icon::AlarmRemove,
                                       QStringLiteral("Remove Alarm"), RemoveUnits);
    m_list = place(new ColorListBox(this), "alarmList", ListUnits);
    // Sorted text is time order for zero-padded keys, so items added later land in their time slot
    // and alarmKeys reads them in that order.
    m_list->setSortingEnabled(true);

    m_browseButton = makePictureButton("browseMedia", Icon::OpenFolder,
                                       QStringLiteral("Browse to Open a Media File"), BrowseUnits);
    m_playButton = makePictureButton("playMedia", Icon::PlayMedia,
                                     QStringLiteral("Play this Media File"), PlayUnits);
    m_mediaText = place(new QLabel(this), "mediaText", MediaTextUnits);
    m_mediaText->setTextFormat(Qt::PlainText);
    m_note = place(new QPlainTextEdit(this), "alarmNote", NoteUnits);
    m_note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_beepOnly =
        place(new MacCheckBox(QStringLiteral("BeepOnly"), this), "beepOnly", BeepOnlyUnits);
    m_active = place(new MacCheckBox(QStringLiteral("Active"), this), "alarmActive", ActiveUnits);
    // Tab leaves the note like any other control; it reads the panel row by row.
    m_note->setTabChangesFocus(true);
    // Focus moves across the top row of buttons, then to the list, the check boxes and the note.
    setTabChain({m_timePicker, m_addButton, m_removeButton, m_browseButton, m_playButton, m_list,
                 m_beepOnly, m_active, m_note});
}

MacButton* AlarmPanel::makePictureButton(const char* name, Icon icon, const QString& toolTip,
                                         const QRect& templateRect) {
    auto* button = place(new MacButton(this), name, templateRect);
    button->setIcon(resourceIcon(icon));
    button->setToolTip(toolTip);
    return button;
}

void AlarmPanel::connectControls() {
    connect(m_addButton, &MacButton::clicked, this, &AlarmPanel::addAlarm);
    connect(m_removeButton, &MacButton::clicked, this, &AlarmPanel::removeAlarm);
    connect(m_browseButton, &MacButton::clicked, this, &AlarmPanel::browseAlarmMedia);
    connect(m_playButton, &MacButton::clicked, this, &AlarmPanel::testAlarm);
    connect(m_list, &ColorListBox::itemSelectionChanged, this, &AlarmPanel::selectionChanged);
    connect(m_beepOnly, &MacCheckBox::clicked, this, &AlarmPanel::beepOnlyClicked);
}

void AlarmPanel::commitAlarmEdits() {
    // Edits are stored under m_currentKey, the alarm whose fields are on screen, not under the
    // selection. When the selection has already moved, the old alarm still gets its edits. Nothing
    // is stored while no alarm is shown, as after remove or setAlarms.
    if (selectedKey().isEmpty() || m_currentKey.isEmpty())
        return;
    // For example, media "Beep Only", Active checked and note "x" are stored as "Beep Only<Alarm
    // is active>" CR LF "x".
    const AlarmValue value{mediaText(), m_active->check(), noteText()};
    m_table.insert(m_currentKey, value.text());
}

void AlarmPanel::showSelectedAlarm() {
    const QString key = selectedKey();
    if (key.isEmpty())
        return;
    // A key missing from the table parses from empty text, which has no separator, so it shows as
    // active with no media and no note.
    const AlarmValue value = AlarmValue::parse(m_table.value(key).value_or(QString()));
    showFields(value.media, value.active, value.note);
    // This is set only after the fields show this alarm, so the next commit writes them back to
    // it.
    m_currentKey = key;
}

void AlarmPanel::addAlarm() {
    // The alarm being edited keeps its changes when another one is added.
    commitAlarmEdits();
    const QString key = m_timePicker->time().toString(TimeFormat);
    // List keys all have the same eight-character form, so a match on the start finds the item
    // with this exact time.
    const QList<QListWidgetItem*> matches = m_list->findItems(key, Qt::MatchStartsWith);
    QListWidgetItem* item = matches.value(0);
    if (!item) {
        item = new QListWidgetItem(key);
        m_list->addItem(item);
    }
    {
        // Signals are blocked so selectionChanged does not commit and reshow here; addAlarm does
        // both itself, in its own order.
        const QSignalBlocker quiet(m_list);
        m_list->setCurrentItem(item);
    }
    // The fields become a blank active alarm and are committed under the key, so adding a time
    // already listed resets that alarm's value.
    showFields(QString(), true, QString());
    m_currentKey = key;
    commitAlarmEdits();
    showSelectedAlarm();
}

void AlarmPanel::removeAlarm() {
    const QString key = selectedKey();
    if (key.isEmpty())
        return;
    // This is cleared first, so no later commit writes the removed alarm back into the table.
    m_currentKey.clear();
    {
        const QSignalBlocker quiet(m_list);
        // A non-empty key means an item is selected, so the first selected item exists.
        delete m_list->selectedItems().constFirst();
        m_list->setCurrentItem(nullptr);
        m_list->clearSelection();
    }
    m_table.remove(key);
    showFields(QString(), false, QString());
}

void AlarmPanel::browseAlarmMedia() {
    if (selectedKey().isEmpty())
        return;
    const QString path = chooseMediaFile();
    // A cancelled dialog gives an empty path and leaves the media as it was.
    if (path.isEmpty())
        return;
    m_mediaText->setText(path);
    // A chosen file replaces Beep Only, so its box is cleared to match.
    m_beepOnly->setCheck(false);
}

void AlarmPanel::testAlarm() {
    const QString key = selectedKey();
    if (!key.isEmpty())
        emit alarmTried(key, mediaText(), noteText());
}

QString AlarmPanel::chooseMediaFile() {
    return QFileDialog::getOpenFileName(this, QString(), QString(), MediaFilter);
}

void AlarmPanel::selectionChanged() {
    commitAlarmEdits();
    showSelectedAlarm();
}

void AlarmPanel::beepOnlyClicked() {
    if (m_beepOnly->check())
        m_mediaText->setText(AlarmValue::BeepOnly.toString());
    // A click that left the box unchecked was not necessarily an uncheck (a
    // release away from the box notifies too): a chosen media file stays.
    else if (mediaText() == AlarmValue::BeepOnly)
        m_mediaText->clear();
}

void AlarmPanel::setAlarms(const AlarmTable& alarms) {
    // Pending edits are dropped, not committed into the new table, because the current key is
    // cleared before the swap.
    m_currentKey.clear();
    m_table = alarms;
    {
        // Signals are blocked so that clearing and refilling the list does not run
        // selectionChanged against the new table.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        m_list->addItems(m_table.keys());
    }
    showFields(QString(), false, QString());
}

QStringList AlarmPanel::alarmKeys() const {
    QStringList keys;
    keys.reserve(m_list->count());
    // List rows are kept sorted, so these keys come in time order.
    for (int row = 0; row < m_list->count(); ++row)
        keys.append(m_list->item(row)->text());
    return keys;
}

QString AlarmPanel::mediaText() const {
    return m_mediaText->text();
}

QString AlarmPanel::noteText() const {
    return storedNote(m_note->toPlainText());
}

QString AlarmPanel::selectedKey() const {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? QString() : selected.constFirst()->text();
}

void AlarmPanel::showFields(const QString& media, bool active, const QString& note) {
    m_mediaText->setText(media);
    // The BeepOnly box follows the media text rather than being stored on its own.
    m_beepOnly->setCheck(media == AlarmValue::BeepOnly);
    m_active->setCheck(active);
    m_note->setPlainText(editableNote(note));
}

} // namespace orendel
