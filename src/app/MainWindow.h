// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarms/AlarmCheck.h"
#include "alarms/AlarmPlayer.h"
#include "records/ConfigFile.h"
#include "records/DayStore.h"
#include "ui/SkinnedDialog.h"

#include <QTimer>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;

namespace orendel {

enum class Icon;

class AlarmPanel;
class AlarmWindow;
class AudioInput;
class AudioOutput;
class Mixer;
class SoundDiary;
class ClockFace;
class SettingsDialog;
class DiaryEditor;
class FormatBar;
class IconMenu;
class MacButton;
class MonthCalendar;
class RecorderPage;
class TrayIcon;
class PageBar;
class ShellOpener;

// The microphone, speaker and mixer of the sound diary; null ones are the
// desktop's own.
struct SoundDevices {
    AudioInput* input = nullptr;
    AudioOutput* output = nullptr;
    Mixer* mixer = nullptr;
};

// The main window: the month calendar that chooses the day, the clock, the
// alarm panel, the diary page with its formatting bar and the sound page, in
// a skinned 640x480 window whose caption has Minimize and Hide beside the
// close button. It saves the day being left and loads the day chosen, shows
// its theme in everything it holds and opens, keeps the tray icon and asks
// before it ends.
class MainWindow : public SkinnedDialog {
    Q_OBJECT

public:
    // The commands of the caption, the bottom buttons and the tray menu.
    enum class Command {
        Close,
        Minimize,
        Hide,
        Config,
        Help,
        WebPage,
        Mail,
        About,
        SaveAll,
        CloseSearch,
        ShowWindow,
        ShowClock,
        AboutMenu,
        HelpMenu,
        Exit,
        HideWindow,
    };
    Q_ENUM(Command)
    enum class Page { Diary, Sound };

    using AlarmPlayerFactory = std::function<std::unique_ptr<AlarmPlayer>()>;

    static const QUrl WebPage;
    static const QUrl MailLink;

    // `dayStore` ends in '/'; `loginPassword` stamps the day files.
    MainWindow(const QString& dayStore, const QByteArray& loginPassword, ShellOpener& shell,
               const QUrl& helpPage, bool trayAvailable, QWidget* parent = nullptr,
               SoundDevices soundDevices = {});
    ~MainWindow() override;

    // The day selection flow: commit the alarm being edited, save the day
    // being left, load the day chosen in the calendar.
    void onDaySelected();
    // Commits, saves and refreshes the marks; false when the day could not be saved.
    bool saveAll();
    void gotoToday();
    void loadDay();
    // Writes what the user changed; false (with the reason shown) when a part
    // could not be saved.
    bool saveDay();
    void refreshDayMarks();
    void showPage(Page page);
    void openSettings();
    void runCommand(Command command);

    // The one-second tick: the clock text, then the shown day's committed
    // alarms; an active alarm whose second this is opens its window.
    void checkAlarms();
    // Opens an alarm window over everything, without waiting for it to close,
    // so that the clock and the alarm check keep running under it.
    AlarmWindow* openAlarmWindow(const AlarmNotice& notice);
    // The Clock window: the alarm window with the date and time as its note.
    AlarmWindow* showClockWindow();
    // Where the clock and the alarms read the time (the system's by default).
    void setClock(Clock clock);
    // What makes the sound of each alarm window (Qt Multimedia by default).
    void setAlarmPlayerFactory(AlarmPlayerFactory factory);
    // Lists the days whose page contains `words` in the result panel beside
    // the editor; Escape ends the search with the days found so far.
    void searchAllDiaries(const QString& words);
    // Opens the day selected in the result list and selects the words there.
    void openSearchResult();
    void closeSearchResults();
    // The lower-cased words of the search listed; empty while no panel is open.
    const QString& lastSearchText() const { return m_lastSearchText; }
    QListWidget* searchResults() const { return m_searchResults; }
    QLabel* searchResultLabel() const { return m_searchResultLabel; }
    // The Recorder page's buttons.
    void playSound();
    void stopSound();
    void pauseSound();
    void recordSound();
    void deleteSound();
    // Timer 2003: enables the sound buttons, the calendar and the page bar by
    // the sound diary's state while the Recorder page shows.
    void updateSoundControls();

    const Day& shownDay() const { return m_day; }
    MonthCalendar* calendar() const { return m_calendar; }
    DiaryEditor* editor() const { return m_editor; }
    FormatBar* formatBar() const { return m_formatBar; }
    AlarmPanel* alarmPanel() const { return m_alarmPanel; }
    TrayIcon* tray() const { return m_tray; }
    IconMenu* trayMenu() const { return m_trayMenu; }
    IconMenu* calendarMenu() const { return m_calendarMenu; }
    PageBar* pageBar() const { return m_pageBar; }
    SettingsDialog* settingsDialog() const { return m_configDlg; }
    SoundDiary* soundDiary() const { return m_sound.get(); }
    RecorderPage* recorderPage() const { return m_soundPage; }

    // Ends the window at once (Enter where no control takes it).
    void accept() override;
    // Asks "Do you want to exit Orendel? ..." and ends only on Yes.
    void reject() override;
    void done(int result) override;

protected:
    void applyTheme() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildCaptionButtons();
    MacButton* addCaptionButton(Command command, Icon icon, const QString& toolTip, int x);
    void buildCalendarRow();
    void buildClockGroup();
    void buildDiaryPage();
    void buildSearchPanel();
    void buildPageBar();
    void buildBottomButtons();
    void buildMenus();
    void connectCommands();
    void orderTabs();
    QAction* trayAction(Command command) const;
    void showPageControls(Page page);
    MacButton* addPictureButton(Command command, Icon icon, const QString& toolTip,
                                const QRect& rect);

    void showClockText(const QString& text);
    void testAlarm(const QString& key, const QString& media, const QString& note);
    void layOutSearchResults();
    void showSearchResults(bool shown);
    void returnToShownDay();
    void showDiaryPage();
    void showAlarms();
    static QString damagedText(const QString& part, const QString& problem);
    Result<void> saveDiaryPage(QStringList& kept);
    Result<void> saveAlarms(QStringList& kept);
    void showFailure(const QString& message);
    void buildSoundDiary(SoundDevices devices);
    void connectSoundCommands();
    void loadSound(bool dayChanged);
    void savePendingRecording();
    void showLevel(int level, int maximum);
    void connectMixer();
    void showVolume(int line);
    void hideToTray();
    void showFromTray();
    void toggleFromTray();
    void showCalendarMenu(QPoint globalPos);
    void openHelp();
    void openAbout();
    bool finish(bool mayStay);

    DayStore m_store;
    ShellOpener& m_shell;
    QUrl m_helpPage;
    ConfigFile::Settings m_settings;

    MonthCalendar* m_calendar = nullptr;
    QGroupBox* m_clockGroup = nullptr;
    QLabel* m_clockText = nullptr;
    ClockFace* m_clockFace = nullptr;
    AlarmPanel* m_alarmPanel = nullptr;
    DiaryEditor* m_editor = nullptr;
    FormatBar* m_formatBar = nullptr;
    RecorderPage* m_soundPage = nullptr;
    PageBar* m_pageBar = nullptr;
    IconMenu* m_trayMenu = nullptr;
    IconMenu* m_calendarMenu = nullptr;
    TrayIcon* m_tray = nullptr;
    SettingsDialog* m_configDlg = nullptr;
    QLabel* m_searchResultLabel = nullptr;
    QListWidget* m_searchResults = nullptr;
    std::map<Command, MacButton*> m_buttons;
    QTimer m_clockTimer;
    AlarmCheck m_alarmCheck;
    AlarmPlayerFactory m_alarmPlayerFactory;
    QTimer m_soundTimer;
    std::unique_ptr<AudioInput> m_ownedInput;
    std::unique_ptr<AudioOutput> m_ownedOutput;
    std::unique_ptr<Mixer> m_ownedMixer;
    Mixer* m_mixer = nullptr;
    // Declared after the devices it uses, so that it goes first.
    std::unique_ptr<SoundDiary> m_sound;

    Day m_day;
    QString m_lastSearchText;
    // The marks last given to the calendar; -1 forces the next refresh.
    qint64 m_dayMarkCache = -1;
    bool m_finished = false;
};

} // namespace orendel
