#pragma once

#include "records/ConfigFile.h"

#include <QDialog>
#include <QTimer>
#include <QUrl>

#include <map>

class CAlarmPanel;
class CClockFace;
class CConfigDlg;
class CDiaryEditCtrl;
class CFormatBar;
class CIconMenu;
class CMacButton;
class CMonthCalendar;
class CSkinCaption;
class CSkinLabel;
class CSoundPage;
class CTrayIcon;
class NMacBtnGroup;
class QAction;
class QGroupBox;
class QLabel;
class ShellOpener;

// The main window: the month calendar that chooses the day, the clock, the
// alarm panel, the diary page with its formatting bar and the sound page, in
// a frameless 640x480 window with its own caption bar. It saves the day being
// left and loads the day chosen, applies the theme to everything it holds,
// keeps the tray icon and asks before it ends.
class CCalendarDlg : public QDialog {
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
    CCalendarDlg(const QString& dayStore, const QByteArray& loginPassword, ShellOpener& shell,
                 const QUrl& helpPage, bool trayAvailable, QWidget* parent = nullptr);
    ~CCalendarDlg() override;

    // The day selection flow: commit the alarm being edited, save the day
    // being left, load the day chosen in the calendar.
    void OnDaySelected();
    void SaveAll();
    void GotoToday();
    void LoadDay();
    void SaveDay();
    void RefreshDayMarks();
    void ShowPage(int page);
    void ApplyTheme(int themeId);
    void OpenSettings();
    void RunCommand(int command);

    int GetThemeId() const { return m_settings.themeId; }
    const QString& CurrentDayKey() const { return m_currentDayKey; }
    CMonthCalendar* Calendar() const { return m_calendar; }
    CDiaryEditCtrl* Editor() const { return m_editor; }
    CFormatBar* FormatBar() const { return m_formatBar; }
    CAlarmPanel* AlarmPanel() const { return m_alarmPanel; }
    CTrayIcon* Tray() const { return m_tray; }
    CIconMenu* TrayMenu() const { return m_trayMenu; }
    CConfigDlg* ConfigDialog() const { return m_configDlg; }
    QWidget* ClientArea() const { return m_client; }

    // Ends the window at once (Enter where no control takes it).
    void accept() override;
    // Asks "Do you want to exit Orendel? ..." and ends only on Yes.
    void reject() override;
    void done(int result) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildCaption();
    CMacButton* addCaptionButton(int command, int iconId, const QString& toolTip, int x);
    void buildCalendarRow();
    void buildClockGroup();
    void buildDiaryPage();
    void buildPageBar();
    void buildBottomButtons();
    void buildMenus();
    void connectCommands();
    QAction* trayAction(int command) const;
    void showPageControls(int page);
    CMacButton* addPictureButton(int command, int iconId, const QString& toolTip, const QRect& rect);

    void showClockText();
    void refreshTitleColour();
    void loadDiaryPage();
    void saveDiaryPage();
    void saveAlarms();
    void showFailure(const QString& message);
    void hideToTray();
    void showFromTray();
    void toggleFromTray();
    void showCalendarMenu(QPoint globalPos);
    void openHelp();
    void openAbout();
    void finish();

    QString m_dayStore;
    QByteArray m_loginPassword;
    ShellOpener& m_shell;
    QUrl m_helpPage;
    ConfigFile::Settings m_settings;

    QWidget* m_client = nullptr;
    CSkinCaption* m_caption = nullptr;
    CSkinLabel* m_title = nullptr;
    CSkinLabel* m_captionIcon = nullptr;
    CMonthCalendar* m_calendar = nullptr;
    QGroupBox* m_clockGroup = nullptr;
    QLabel* m_clockText = nullptr;
    CClockFace* m_clockFace = nullptr;
    CAlarmPanel* m_alarmPanel = nullptr;
    CDiaryEditCtrl* m_editor = nullptr;
    CFormatBar* m_formatBar = nullptr;
    CSoundPage* m_soundPage = nullptr;
    NMacBtnGroup* m_pageBar = nullptr;
    CIconMenu* m_trayMenu = nullptr;
    CIconMenu* m_calendarMenu = nullptr;
    CTrayIcon* m_tray = nullptr;
    CConfigDlg* m_configDlg = nullptr;
    std::map<int, CMacButton*> m_buttons;
    QTimer m_clockTimer;

    QString m_currentDayKey;
    // The marks last given to the calendar; -1 forces the next refresh.
    qint64 m_dayMarkCache = -1;
    // The day's page could not be read or belongs to another password: it is
    // neither shown nor overwritten.
    bool m_diaryLocked = false;
    bool m_finished = false;
};
