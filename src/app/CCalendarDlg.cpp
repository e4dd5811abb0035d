/*
 * Builds and runs Orendel's frameless main window: caption buttons, month calendar, clock group,
 * alarm panel, either the diary editor with its format bar or the sound page, the page bar,
 * picture buttons and a tray menu. Buttons, tray items and shortcuts all end in RunCommand() or in
 * direct slots. The selected day is the unit of work: each change of day or page commits the alarm
 * panel, saves the current day's diary page and alarms under m_currentDayKey, then loads the newly
 * selected one. Closing runs finish() once, from done() or the destructor, to save the day, write
 * the settings and remove the tray icon.
 */
#include "CCalendarDlg.h"

#include "CAboutDlg.h"
#include "CConfigDlg.h"
#include "CMonthCalendar.h"
#include "CSoundPage.h"
#include "CTrayIcon.h"

#include "alarms/widgets/CAlarmPanel.h"
#include "core/AppIdentifier.h"
#include "core/FileUtils.h"
#include "editor/widgets/CDiaryEditCtrl.h"
#include "editor/widgets/CFormatBar.h"
#include "platform/ShellOpener.h"
#include "records/DayFile.h"
#include "records/DayKey.h"
#include "ui/CClockFace.h"
#include "ui/CIconMenu.h"
#include "ui/CMacButton.h"
#include "ui/CMacCheckBox.h"
#include "ui/CMacRadioButton.h"
#include "ui/CSkinCaption.h"
#include "ui/CSkinDialog.h"
#include "ui/CSkinLabel.h"
#include "ui/CSkinMessageBox.h"
#include "ui/NMacBtnGroup.h"
#include "ui/ResourceIcon.h"
#include "ui/ThemePalette.h"
#include "ui/WaitCursor.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QShortcut>

#include <algorithm>

const QUrl CCalendarDlg::WebPage(QStringLiteral("https://orendel.org/"));
const QUrl CCalendarDlg::MailLink(QStringLiteral("mailto:diary@orendel.org"));

namespace {

constexpr int WindowWidth = 640;
constexpr int WindowHeight = 480;
// The client area is the window less the skin frame on each side; paintEvent() draws that frame on
// the window itself.
constexpr int ClientWidth = WindowWidth - 2 * CSkinDialog::FrameWidth;
constexpr int ClientHeight = WindowHeight - 2 * CSkinDialog::FrameWidth;
constexpr int CalendarLeft = 8;
constexpr int CalendarTop = 32;
// The editor ends one pixel above the page bar's band (446 to 469); the bottom picture buttons sit
// inside that band from 449.
constexpr int EditorBottom = 445;
constexpr int PageBarTop = 446;
constexpr int PageBarBottom = 469;
constexpr int BottomButtonTop = 449;
constexpr int PictureButtonSize = 22;
// The clock group is 88 dialog units wide.
constexpr int ClockGroupWidth = 132;
const QRect AlarmPanelRect(324, 26, 215, 152);
const QColor HandColour(130, 130, 130);

const QString ExitQuestion =
    QStringLiteral("Do you want to exit Orendel? The Alarm will be stoped.");

// The C locale keeps month names in English whatever the system locale is.
QString clockText(const QDateTime& now) {
    return QLocale::c().toString(now, QStringLiteral("MMM dd, yyyy HH:mm:ss"));
}

} // namespace

CCalendarDlg::CCalendarDlg(const QString& dayStore, const QByteArray& loginPassword,
                           ShellOpener& shell, const QUrl& helpPage, bool trayAvailable,
                           QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint), m_dayStore(dayStore),
      m_loginPassword(loginPassword), m_shell(shell), m_helpPage(helpPage),
      m_settings(ConfigFile::readAll(dayStore)) {
    setWindowTitle(AppIdentifier);
    setWindowIcon(ResourceIcon(128));
    setFixedSize(WindowWidth, WindowHeight);
    m_client = new QWidget(this);
    m_client->setGeometry(CSkinDialog::FrameWidth, CSkinDialog::FrameWidth, ClientWidth,
                          ClientHeight);
    // The controls were laid out for "Tahoma" 9 point; its stand-ins are
    // wider, so the window's text is a pixel smaller to fit the same places.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    m_client->setFont(font);
    // The config dialog holds the sample rate and bit depth until finish() reads them back.
    m_configDlg = new CConfigDlg(this);
    m_configDlg->SetSampleRate(m_settings.sampleRate);
    m_configDlg->SetBitsPerSample(m_settings.bitsPerSample);

    buildCaption();
    buildCalendarRow();
    buildDiaryPage();
    buildPageBar();
    // The sound page must exist before showPageControls() below, which shows or hides it; it
    // starts 11 px below the calendar.
    m_soundPage = new CSoundPage(CalendarLeft, m_calendar->geometry().bottom() + 11, ClientWidth,
                                 m_client);
    buildBottomButtons();
    buildMenus();
    // The tray icon needs m_trayMenu from buildMenus(), and connectCommands() needs the tray.
    m_tray = new CTrayIcon(m_trayMenu, trayAvailable, this);
    connectCommands();

    showPageControls(DiaryPage);
    // m_currentDayKey is still empty, so this first LoadDay() always loads the selected day.
    LoadDay();
    m_tray->Add();
    // The theme goes last because ApplyTheme() reaches the controls through findChildren(), so
    // they must all exist by then.
    ApplyTheme(m_settings.themeId);
}

CCalendarDlg::~CCalendarDlg() {
    // After done() this call does nothing, because finish() keeps a done flag.
    finish();
}

void CCalendarDlg::buildCaption() {
    m_caption = new CSkinCaption(m_client);
    m_caption->setGeometry(0, 0, CSkinCaption::Width, CSkinCaption::Height);
    m_captionIcon = new CSkinLabel(QString(), m_caption);
    m_captionIcon->setGeometry(4, 4, 16, 16);
    m_captionIcon->SetIcon(ResourceIcon(128), 16, 16);
    m_title = new CSkinLabel(AppIdentifier, m_caption);
    // The title stops 80 px short of the right edge, leaving room for the three caption buttons at
    // 21, 42 and 63 px from it.
    m_title->setGeometry(25, 3, ClientWidth - 80 - 25, 18);
    QFont captionFont(QStringLiteral("Courier New"));
    captionFont.setPixelSize(15);
    captionFont.setWeight(QFont::DemiBold);
    m_title->setFont(captionFont);
    m_title->SetTransparent(true);
    addCaptionButton(CloseCommand, 133, QStringLiteral("Close"), ClientWidth - 21);
    addCaptionButton(MinimizeCommand, 134, QStringLiteral("Minimize"), ClientWidth - 42);
    addCaptionButton(HideCommand, 187, QStringLiteral("Hide"), ClientWidth - 63);
}

CMacButton* CCalendarDlg::addCaptionButton(int command, int iconId, const QString& toolTip,
                                           int x) {
    return addPictureButton(command, iconId, toolTip, QRect(x, 3, 18, 18));
}

CMacButton* CCalendarDlg::addPictureButton(int command, int iconId, const QString& toolTip,
                                           const QRect& rect) {
    auto* button = new CMacButton(m_client);
    button->setGeometry(rect);
    button->SetIcon(ResourceIcon(iconId));
    button->SetToolTip(toolTip);
    // NoFocus lets a click leave keyboard focus where it was, for instance in the editor.
    button->setFocusPolicy(Qt::NoFocus);
    // m_buttons is keyed by command; connectCommands() looks the Hide button up there.
    m_buttons[command] = button;
    connect(button, &CMacButton::clicked, this, [this, command] { RunCommand(command); });
    return button;
}

void CCalendarDlg::buildCalendarRow() {
    m_calendar = new CMonthCalendar(m_client);
    // The calendar takes its minimum size at (8, 32); the clock group, the separator, the diary
    // page and the sound page are all placed from its geometry, so it has to be built first.
    m_calendar->setGeometry(QRect(QPoint(CalendarLeft, CalendarTop), m_calendar->minimumSizeHint()));
    m_calendar->setSelectedDate(QDate::currentDate());
    m_calendar->setContextMenuPolicy(Qt::CustomContextMenu);
    buildClockGroup();
    m_alarmPanel = new CAlarmPanel(m_client);
    m_alarmPanel->setGeometry(AlarmPanelRect);
    auto* separator = new QFrame(m_client);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(4, m_calendar->geometry().bottom() + 5, 626, 2);
}

void CCalendarDlg::buildClockGroup() {
    const QRect calendar = m_calendar->geometry();
    m_clockGroup = new QGroupBox(QStringLiteral("Clock"), m_client);
    m_clockGroup->setGeometry(calendar.right() + 3, calendar.top(), ClockGroupWidth,
                              calendar.height());
    m_clockText = new QLabel(m_clockGroup);
    m_clockText->setAlignment(Qt::AlignCenter);
    m_clockText->setWordWrap(true);
    m_clockText->setGeometry(4, 16, ClockGroupWidth - 8, 30);
    // The face is the larger square that fits both the width and the height left below the 16 px
    // caption, the 30 px text and an 8 px margin. With a 150 px calendar: min(120, 96) gives 96,
    // centred at x 18 and placed at y 48.
    const int side = std::min(ClockGroupWidth - 12, calendar.height() - 16 - 30 - 8);
    m_clockFace = new CClockFace(m_clockGroup);
    m_clockFace->setGeometry((ClockGroupWidth - side) / 2, 16 + 30 + 2, side, side);
    m_clockFace->SetHandColor(HandColour);
    m_clockFace->SetShowSecondHand(false);
    m_clockFace->SetRunning(true);
    // The text is set at once so the label is not blank for the first second.
    showClockText();
    m_clockTimer.setInterval(1000);
    connect(&m_clockTimer, &QTimer::timeout, this, &CCalendarDlg::showClockText);
    m_clockTimer.start();
}

void CCalendarDlg::buildDiaryPage() {
    const int top = m_calendar->geometry().bottom() + 1;
    m_editor = new CDiaryEditCtrl(m_client);
    // The format bar sits 10 px and the editor 36 px below the calendar's bottom edge; the editor
    // runs down to EditorBottom and leaves 10 px free on the right.
    m_editor->setGeometry(CalendarLeft, top + 36, ClientWidth - 10 - CalendarLeft,
                          EditorBottom - top - 36);
    m_formatBar = new CFormatBar(*m_editor, m_client);
    m_formatBar->move(CalendarLeft, top + 10);
}

void CCalendarDlg::buildPageBar() {
    // The page bar is coloured for the theme read at start; ApplyTheme() recolours it later.
    m_pageBar = new NMacBtnGroup(ThemePalette::colors(m_settings.themeId).face, m_client);
    m_pageBar->setGeometry(CalendarLeft, PageBarTop, 240, PageBarBottom - PageBarTop);
    // The buttons carry the page ids DiaryPage and SoundPage, which buttonClicked hands to
    // ShowPage().
    m_pageBar->Build({QStringLiteral("Diary"), QStringLiteral("Recorder")},
                     {DiaryPage, SoundPage}, 1, 2, font());
    m_pageBar->FindButton(DiaryPage)->SetIcon(ResourceIcon(136));
    m_pageBar->FindButton(DiaryPage)->SetToolTip(QStringLiteral("RudeVera Daved"));
    m_pageBar->FindButton(SoundPage)->SetIcon(ResourceIcon(138));
    m_pageBar->FindButton(SoundPage)->SetToolTip(QStringLiteral("Ruror Avidu"));
    m_pageBar->Select(DiaryPage);
}

void CCalendarDlg::buildBottomButtons() {
    struct Picture {
        int command;
        int iconId;
        const char* toolTip;
        int offset;
    };
    // Each offset is measured leftward from the client's right edge to a 22 px button's left edge,
    // so Help, at ClientWidth - 32, ends 10 px before that edge.
    constexpr Picture Pictures[] = {
        {HelpCommand, 173, "Help (F1)", 32},
        {AboutCommand, 203, "About", 56},
        {WebPageCommand, 186, "Visit our web page", 85},
        {MailCommand, 198, "Send email to us", 109},
        {ConfigCommand, 184, "Show config (CTRL+G)", 162},
        {SaveAllCommand, 207, "Save All (CTRL+S)", 186},
    };
    for (const Picture& picture : Pictures) {
        addPictureButton(picture.command, picture.iconId, QString::fromLatin1(picture.toolTip),
                         QRect(ClientWidth - picture.offset, BottomButtonTop, PictureButtonSize,
                               PictureButtonSize));
    }
}

void CCalendarDlg::buildMenus() {
    m_trayMenu = new CIconMenu(this);
    struct Item {
        int command;
        const char* text;
        int iconId;
    };
    // An entry with a null text stands for a separator; its other fields are unused.
    constexpr Item Items[] = {
        {ShowWindowCommand, "Show main window", 128}, {HideWindowCommand, "Hide main window", 187},
        {ShowClockCommand, "Show Clock", 201},        {0, nullptr, 0},
        {AboutMenuCommand, "About...", 203},          {HelpMenuCommand, "Help", 173},
        {0, nullptr, 0},                              {ExitCommand, "Exit", 133},
    };
    for (const Item& item : Items) {
        if (!item.text) {
            m_trayMenu->addSeparator();
            continue;
        }
        // trayAction() later finds these actions by comparing their data() with the command.
        QAction* action = m_trayMenu->AppendItem(item.command, QString::fromLatin1(item.text));
        m_trayMenu->SetItemIcon(item.command, ResourceIcon(item.iconId));
        connect(action, &QAction::triggered, this, [this, item] { RunCommand(item.command); });
    }
    m_calendarMenu = new CIconMenu(this);
    QAction* today = m_calendarMenu->AppendItem(GotoTodayCommand, QStringLiteral("Goto Today"));
    connect(today, &QAction::triggered, this, &CCalendarDlg::GotoToday);
}

void CCalendarDlg::connectCommands() {
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &CCalendarDlg::OnDaySelected);
    connect(m_calendar, &QWidget::customContextMenuRequested, this,
            [this](QPoint pos) { showCalendarMenu(m_calendar->mapToGlobal(pos)); });
    connect(m_pageBar, &NMacBtnGroup::buttonClicked, this, &CCalendarDlg::ShowPage);
    connect(m_editor, &CDiaryEditCtrl::caretMoved, m_formatBar, &CFormatBar::SyncWithSelection);
    connect(m_tray, &CTrayIcon::doubleClicked, this, &CCalendarDlg::toggleFromTray);
    // Each call creates a QShortcut owned by the window and connects it to the given slot.
    const auto shortcut = [this](QKeySequence keys, void (CCalendarDlg::*slot)()) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &CCalendarDlg::SaveAll);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_G), &CCalendarDlg::OpenSettings);
    shortcut(QKeySequence(Qt::Key_F1), &CCalendarDlg::openHelp);
    // When the tray cannot hide the window, both ways of hiding are greyed out; hideToTray() also
    // checks for itself.
    if (!m_tray->CanHide()) {
        m_buttons[HideCommand]->setEnabled(false);
        trayAction(HideWindowCommand)->setEnabled(false);
    }
    // The Clock window comes with the alarm notification window.
    trayAction(ShowClockCommand)->setEnabled(false);
}

QAction* CCalendarDlg::trayAction(int command) const {
    const QList<QAction*> actions = m_trayMenu->actions();
    const auto found = std::find_if(actions.begin(), actions.end(), [command](QAction* action) {
        return action->data().toInt() == command;
    });
    return found == actions.end() ? nullptr : *found;
}

// Close and Exit go through reject(), which asks first; commands without a case here, such as
// ShowClockCommand, do nothing.
void CCalendarDlg::RunCommand(int command) {
    switch (command) {
    case CloseCommand:
    case ExitCommand:
        reject();
        break;
    case MinimizeCommand:
        showMinimized();
        break;
    case HideCommand:
    case HideWindowCommand:
        hideToTray();
        break;
    case ShowWindowCommand:
        showFromTray();
        break;
    case ConfigCommand:
        OpenSettings();
        break;
    case HelpCommand:
    case HelpMenuCommand:
        openHelp();
        break;
    case WebPageCommand:
        m_shell.open(WebPage);
        break;
    case MailCommand:
        m_shell.open(MailLink);
        break;
    case AboutCommand:
    case AboutMenuCommand:
        openAbout();
        break;
    case SaveAllCommand:
        SaveAll();
        break;
    default:
        break;
    }
}

void CCalendarDlg::OnDaySelected() {
    // Committing first puts unsaved alarm fields into the table that SaveDay() writes.
    m_alarmPanel->CommitAlarmEdits();
    SaveDay();
    LoadDay();
}

void CCalendarDlg::SaveAll() {
    m_alarmPanel->CommitAlarmEdits();
    SaveDay();
    // Saving can create or delete a day's files, so the calendar's marks are recounted.
    RefreshDayMarks();
}

void CCalendarDlg::GotoToday() {
    // The blocker stops setSelectedDate() from firing OnDaySelected(); it is called once,
    // explicitly, after the month page is set.
    const QSignalBlocker blocker(m_calendar);
    m_calendar->setSelectedDate(QDate::currentDate());
    m_calendar->setCurrentPage(QDate::currentDate().year(), QDate::currentDate().month());
    OnDaySelected();
}

void CCalendarDlg::LoadDay() {
    const WaitCursor wait;
    const QDate selected = m_calendar->selectedDate();
    const QString key = MakeDayKey(selected.year(), selected.month(), selected.day());
    // When the first six characters of the key change, the cache becomes -1, which no 32-bit mask
    // equals, so RefreshDayMarks() always sends marks for the new keys.
    if (!m_currentDayKey.isEmpty() && m_currentDayKey.left(6) != key.left(6))
        m_dayMarkCache = -1;
    // The same day is not reloaded: ShowPage() saves, and then this LoadDay() returns here without
    // touching the editor or the alarms.
    if (key == m_currentDayKey)
        return;
    m_currentDayKey = key;
    loadDiaryPage();
    m_formatBar->SyncWithSelection();
    // The panel is emptied before loading, so a failed load leaves it showing no alarms.
    m_alarmPanel->clearForNewDay();
    const Status alarms = m_alarmPanel->loadDay(m_dayStore, m_currentDayKey);
    if (!alarms)
        showFailure(alarms.error());
    RefreshDayMarks();
}

void CCalendarDlg::loadDiaryPage() {
    const UnwrappedDayFile page =
        UnwrapDayFile(DayFilePath(m_dayStore, m_currentDayKey, DiaryExtension), m_loginPassword);
    // Only Unreadable and Foreign set the lock, and saveDiaryPage() then leaves on disk the page
    // it could not show.
    m_diaryLocked = false;
    switch (page.outcome) {
    case UnwrappedDayFile::Outcome::Loaded:
        m_editor->StreamInRtf(page.body);
        break;
    case UnwrappedDayFile::Outcome::NoFile:
        m_editor->ClearPage();
        break;
    // Only an unreadable page is reported; a foreign page just shows as foreign.
    case UnwrappedDayFile::Outcome::Unreadable:
        m_diaryLocked = true;
        m_editor->ShowForeignPage();
        showFailure(page.error);
        break;
    case UnwrappedDayFile::Outcome::Foreign:
        m_diaryLocked = true;
        m_editor->ShowForeignPage();
        break;
    }
}

void CCalendarDlg::SaveDay() {
    // An empty key means no day has been loaded, so there is nothing to save.
    if (m_currentDayKey.isEmpty())
        return;
    const WaitCursor wait;
    saveDiaryPage();
    saveAlarms();
}

void CCalendarDlg::saveDiaryPage() {
    if (m_diaryLocked)
        return;
    const QString path = DayFilePath(m_dayStore, m_currentDayKey, DiaryExtension);
    // An empty page deletes the day's diary file instead of writing an empty one.
    if (m_editor->IsPageEmpty()) {
        ForceDeleteFile(path);
        return;
    }
    const Status saved = WrapDayFile(path, m_editor->StreamOutRtf(), m_loginPassword);
    if (!saved)
        showFailure(saved.error());
}

void CCalendarDlg::saveAlarms() {
    const Status saved = m_alarmPanel->saveDay(m_dayStore, m_currentDayKey);
    if (!saved)
        showFailure(saved.error());
}

void CCalendarDlg::showFailure(const QString& message) {
    ShowSkinMessage(message, m_settings.themeId);
}

void CCalendarDlg::RefreshDayMarks() {
    const QDate first = m_calendar->FirstVisibleDay();
    quint32 mask = 0;
    // Each day with records sets bit day - 1, so day 31 uses bit 30 and every month fits in the
    // 32-bit mask.
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        if (DayHasRecords(m_dayStore, MakeDayKey(first.year(), first.month(), day)))
            mask |= 1u << (day - 1);
    }
    // The calendar is told only when the mask changes; the cache is updated either way.
    if (qint64{mask} != m_dayMarkCache)
        m_calendar->SetDayMarks(mask);
    m_dayMarkCache = mask;
}

void CCalendarDlg::ShowPage(int page) {
    // The controls are switched before saving; saving and loading follow the day, not the page
    // shown.
    showPageControls(page);
    SaveDay();
    LoadDay();
}

void CCalendarDlg::showPageControls(int page) {
    const bool diary = page == DiaryPage;
    m_editor->setVisible(diary);
    m_formatBar->setVisible(diary);
    m_soundPage->setVisible(!diary);
    m_pageBar->Select(page);
}

void CCalendarDlg::ApplyTheme(int themeId) {
    // Storing the id in m_settings lets finish() write it out and the message boxes use it.
    m_settings.themeId = themeId;
    const ThemeColors colors = ThemePalette::colors(themeId);
    QPalette palette = m_client->palette();
    palette.setColor(QPalette::Window, colors.face);
    palette.setColor(QPalette::Button, colors.face);
    m_client->setPalette(palette);
    m_client->setAutoFillBackground(true);
    m_clockFace->SetBackgroundColor(colors.face);
    m_editor->SetTheme(themeId);
    m_formatBar->setTheme(themeId);
    m_alarmPanel->setTheme(themeId);
    // findChildren() searches all descendants, so controls inside the group boxes are themed as
    // well.
    for (CMacButton* button : m_client->findChildren<CMacButton*>())
        button->SetTheme(themeId);
    for (CMacCheckBox* box : m_client->findChildren<CMacCheckBox*>())
        box->SetTheme(themeId);
    for (CMacRadioButton* radio : m_client->findChildren<CMacRadioButton*>())
        radio->SetTheme(themeId);
    m_pageBar->SetTheme(colors.face, themeId);
    m_caption->ShowGradientOf(themeId);
    m_trayMenu->SetBackgroundColor(colors.face);
    m_calendarMenu->SetBackgroundColor(colors.face);
    refreshTitleColour();
    update();
    for (QWidget* child : m_client->findChildren<QWidget*>())
        child->update();
}

void CCalendarDlg::refreshTitleColour() {
    // The title colour depends on whether the window is active; changeEvent() calls this again on
    // each activation change.
    m_title->SetColors(CSkinDialog::TitleColor(m_settings.themeId, isActiveWindow()),
                       QColor(0, 0, 0));
    m_title->SetText(AppIdentifier);
}

void CCalendarDlg::OpenSettings() {
    m_configDlg->SetThemeId(m_settings.themeId);
    // The theme is applied only when the dialog is accepted with another theme; its sound settings
    // stay in the dialog until finish().
    if (m_configDlg->exec() == QDialog::Accepted && m_configDlg->GetThemeId() != m_settings.themeId)
        ApplyTheme(m_configDlg->GetThemeId());
}

void CCalendarDlg::showClockText() {
    m_clockText->setText(clockText(QDateTime::currentDateTime()));
}

void CCalendarDlg::hideToTray() {
    if (!m_tray->CanHide())
        return;
    hide();
    // The Hidden state is what toggleFromTray() checks on a double click.
    m_tray->SetHidden();
}

void CCalendarDlg::showFromTray() {
    m_tray->SetShown();
    showNormal();
    raise();
    activateWindow();
}

void CCalendarDlg::toggleFromTray() {
    // Any tray state other than Hidden or Shown leaves the window as it is.
    if (m_tray->GetState() == CTrayIcon::Hidden)
        showFromTray();
    else if (m_tray->GetState() == CTrayIcon::Shown)
        hideToTray();
}

void CCalendarDlg::showCalendarMenu(QPoint globalPos) {
    m_calendarMenu->popup(globalPos);
}

void CCalendarDlg::openHelp() {
    m_shell.open(m_helpPage);
}

void CCalendarDlg::openAbout() {
    CAboutDlg about(this);
    about.SetThemeId(m_settings.themeId);
    about.exec();
}

void CCalendarDlg::accept() {
    // Accepting skips the exit question, but done() still saves through finish().
    done(QDialog::Accepted);
}

void CCalendarDlg::reject() {
    // Only a Yes answer closes; No leaves the window open.
    if (AskSkinYesNo(ExitQuestion, m_settings.themeId))
        done(QDialog::Rejected);
}

void CCalendarDlg::done(int result) {
    // finish() runs before the base done(), so the day and the settings are saved while every
    // control still exists.
    finish();
    QDialog::done(result);
}

void CCalendarDlg::finish() {
    if (m_finished)
        return;
    m_finished = true;
    m_alarmPanel->CommitAlarmEdits();
    SaveDay();
    m_settings.sampleRate = m_configDlg->GetSampleRate();
    m_settings.bitsPerSample = m_configDlg->GetBitsPerSample();
    ConfigFile::writeAll(m_dayStore, m_settings);
    // The tray icon is removed last, after everything has been saved.
    m_tray->Remove();
}

void CCalendarDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    CSkinDialog::PaintSkinFrame(painter, size());
}

void CCalendarDlg::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange)
        refreshTitleColour();
    QDialog::changeEvent(event);
}

void CCalendarDlg::closeEvent(QCloseEvent* event) {
    // Once finish() has run, closing goes through; otherwise closing ends up in reject() and its
    // question.
    if (m_finished) {
        event->accept();
        return;
    }
    // Every way of closing asks first; only Yes ends the window.
    event->ignore();
    reject();
}

void CCalendarDlg::keyPressEvent(QKeyEvent* event) {
    // Only a plain Return or Enter accepts; with modifiers the key goes on to the base handler.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CCalendarDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The rounded window shape is set again on each resize, so it always matches the current size.
    CSkinDialog::SetRoundedRegion(*this);
}
