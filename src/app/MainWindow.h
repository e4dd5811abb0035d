// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records/ConfigFile.h"
#include "records/DayStore.h"
#include "ui/SkinnedDialog.h"

#include <QTimer>
#include <QUrl>

#include <map>

class QAction;
class QGroupBox;
class QLabel;

namespace orendel {

enum class Icon;

class AlarmPanel;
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

// The main window: the month calendar that chooses the day, the clock, the
// alarm panel, the diary page with its formatting bar and the sound page, in
// a skinned 640x480 window whose caption has Minimize and Hide beside the
// close button. It saves the day being left and loads the day chosen, shows
// its theme in everything it holds and opens, keeps the tray icon and asks
// before it ends.
class MainWindow : public SkinnedDialog {
    Q_OBJECT

public:
    enum Command {
        CloseCommand = 2,
        MinimizeCommand = 101,
        HideCommand = 121,
        DiaryPage = 180,
        SoundPage = 181,
        ConfigCommand = 1024,
        HelpCommand = 1025,
        WebPageCommand = 1028,
        MailCommand = 1030,
        AboutCommand = 1031,
        SaveAllCommand = 1033,
        ShowWindowCommand = 2210,
        ShowClockCommand = 2211,
        AboutMenuCommand = 2212,
        HelpMenuCommand = 2213,
        ExitCommand = 2214,
        HideWindowCommand = 2215,
        GotoTodayCommand = 2300,
    };

    static const QUrl WebPage;
    static const QUrl MailLink;

    // `dayStore` ends in '/'; `loginPassword` stamps the day files.
    MainWindow(const QString& dayStore, const QByteArray& loginPassword, ShellOpener& shell,
               const QUrl& helpPage, bool trayAvailable, QWidget* parent = nullptr);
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
    void showPage(int page);
    void openSettings();
    void runCommand(int command);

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
    MacButton* addCaptionButton(int command, Icon icon, const QString& toolTip, int x);
    void buildCalendarRow();
    void buildClockGroup();
    void buildDiaryPage();
    void buildPageBar();
    void buildBottomButtons();
    void buildMenus();
    void connectCommands();
    void orderTabs();
    QAction* trayAction(int command) const;
    void showPageControls(int page);
    MacButton* addPictureButton(int command, Icon icon, const QString& toolTip, const QRect& rect);

    void showClockText();
    void returnToShownDay();
    void showDiaryPage();
    void showAlarms();
    static QString damagedText(const QString& part, const QString& problem);
    Result<void> saveDiaryPage(QStringList& kept);
    Result<void> saveAlarms(QStringList& kept);
    void showFailure(const QString& message);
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
    std::map<int, MacButton*> m_buttons;
    QTimer m_clockTimer;

    Day m_day;
    // The marks last given to the calendar; -1 forces the next refresh.
    qint64 m_dayMarkCache = -1;
    bool m_finished = false;
};

} // namespace orendel
