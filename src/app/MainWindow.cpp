// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindow.h"

#include "AboutDialog.h"
#include "MonthCalendar.h"
#include "RecorderPage.h"
#include "SettingsDialog.h"
#include "TrayIcon.h"

#include "alarms/widgets/AlarmPanel.h"
#include "alarms/widgets/AlarmWindow.h"
#include "core/AppIdentifier.h"
#include "editor/widgets/DiaryEditor.h"
#include "editor/widgets/FormatBar.h"
#include "platform/MultimediaAlarmPlayer.h"
#include "platform/PulseMixer.h"
#include "platform/QtAudioInput.h"
#include "platform/QtAudioOutput.h"
#include "platform/ShellOpener.h"
#include "records/DayKey.h"
#include "sound/SoundDiary.h"
#include "ui/ClockFace.h"
#include "ui/ColorListBox.h"
#include "ui/DialogUnits.h"
#include "ui/IconMenu.h"
#include "ui/MacButton.h"
#include "ui/MessageBox.h"
#include "ui/PageBar.h"
#include "ui/ProgressBar.h"
#include "ui/ResourceIcon.h"
#include "ui/TabOrder.h"
#include "ui/Theme.h"
#include "ui/WaitCursor.h"
#include "ui/WaitDialog.h"
#include "ui/WaitTask.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextDocument>

#include <algorithm>

namespace orendel {

const QUrl MainWindow::WebPage(QStringLiteral("https://orendel.org/"));
const QUrl MainWindow::MailLink(QStringLiteral("mailto:diary@orendel.org"));

namespace {

// The page bar knows its cells by number.
int pageId(MainWindow::Page page) {
    // The enum's value is the id the page bar gives that page's button; connectCommands casts a
    // clicked id back.
    return static_cast<int>(page);
}

constexpr int WindowWidth = 640;
constexpr int WindowHeight = 480;
// Width inside the skinned frame, which takes FrameWidth on each side. The caption and bottom
// buttons are placed from its right edge.
constexpr int ClientWidth = WindowWidth - 2 * SkinnedDialog::FrameWidth;
constexpr int CalendarLeft = 8;
constexpr int CalendarTop = 32;
constexpr int EditorBottom = 445;
constexpr int PageBarTop = 446;
constexpr int PageBarBottom = 469;
constexpr int BottomButtonTop = 449;
constexpr int PictureButtonSize = 22;
constexpr int MenuItemHeight = 23;
// The window's template places these in "Tahoma" 9 dialog units.
constexpr DialogUnits Units = DialogUnits::tahoma9();
// 88 dialog units of the template, converted to pixels at compile time.
constexpr int ClockGroupWidth = Units.toPixelsX(88);
constexpr QRect AlarmPanelRect = Units.toPixels(AlarmPanel::GroupUnits);
const QColor HandColour(130, 130, 130);
// The result panel takes this much of the editor's width, once.
constexpr int SearchPanelWidth = 120;
// Searches quicker than this show no wait window.
constexpr int SearchWaitDelay = 400;

const QString ExitQuestion =
    QStringLiteral("Do you want to exit Orendel? The Alarm will be stoped.");
const QString RecoveredMessage =
    QStringLiteral("A recording on %1 was interrupted when Orendel last ended. What was "
                   "recorded up to then has been saved with that day's sound.");
// updateSoundControls runs on this timer five times a second.
constexpr int SoundTimerMs = 200;
// A slider position times 4096 gives the mixer volume: position 3 sets 12288. A volume of 10000
// shows as position 2, because the division truncates.
constexpr int VolumeStep = 4096;
const QString LeaveUnsavedQuestion =
    QStringLiteral("This day could not be saved. Leave Orendel anyway and lose its changes?");

// "Courier New" 15 pixels, demi-bold: the main window's title.
QFont captionFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    return font;
}

} // namespace

// The order of the build steps matters. The clock group, editor and recorder are placed from the
// calendar's geometry. The tray needs the tray menu, and connectCommands asks the tray whether it
// can hide. The theme is set only after every control exists. A recording cut off when Orendel
// last ended is saved before the first day is loaded, so that day already shows it.
MainWindow::MainWindow(const QString& dayStore, const QByteArray& loginPassword, ShellOpener& shell,
                       const QUrl& helpPage, bool trayAvailable, QWidget* parent,
                       SoundDevices soundDevices)
    : SkinnedDialog(parent, Kind::MainWindow), m_store(dayStore, loginPassword), m_shell(shell),
      m_helpPage(helpPage), m_settings(ConfigFile::readAll(dayStore)),
      m_alarmPlayerFactory([] { return std::make_unique<MultimediaAlarmPlayer>(); }) {
    setWindowTitle(AppIdentifier);
    setFixedSize(WindowWidth, WindowHeight);
    setTitleFont(captionFont(), 3);
    initialise();
    setWindowIcon(resourceIcon(Icon::App));
    // The controls were laid out for "Tahoma" 9 point; its stand-ins are
    // wider, so the window's text is a pixel smaller to fit the same places.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    clientArea()->setFont(font);
    // The dialog starts from the stored recording settings; finish writes its values back.
    m_configDlg = new SettingsDialog(this);
    m_configDlg->setSampleRate(m_settings.sampleRate);
    m_configDlg->setBitsPerSample(m_settings.bitsPerSample);

    buildCaptionButtons();
    buildCalendarRow();
    buildDiaryPage();
    buildSearchPanel();
    buildPageBar();
    buildSoundDiary(soundDevices);
    buildBottomButtons();
    buildMenus();
    m_tray = new TrayIcon(m_trayMenu, trayAvailable, this);
    connectCommands();
    orderTabs();
    m_calendar->setFocus();
    // From here on every control and message shows the configured theme.
    Theme::set(*this, m_settings.themeId);

    showPageControls(Page::Diary);
    savePendingRecording();
    loadDay();
    m_tray->add();
    m_store.search().fillInBackground();
    m_soundTimer.start(SoundTimerMs);
}

MainWindow::~MainWindow() {
    // Saves without asking and never keeps the window. When done has already finished, this does
    // nothing.
    finish(false);
    // The mixer may be passed in and outlive the window, so its callback, which captures this
    // window, is cleared.
    m_mixer->changed = nullptr;
}

// Minimize and Hide join the close button of the skinned caption.
void MainWindow::buildCaptionButtons() {
    closeButton()->setToolTip(QStringLiteral("Close"));
    closeButton()->setFocusPolicy(Qt::TabFocus);
    // Minimize sits 42 pixels and Hide 63 pixels left of the client area's right edge, each 18 by
    // 18 at the top.
    addCaptionButton(Command::Minimize, Icon::Minimize, QStringLiteral("Minimize"),
                     ClientWidth - 42);
    addCaptionButton(Command::Hide, Icon::HideToTray, QStringLiteral("Hide"), ClientWidth - 63);
}

MacButton* MainWindow::addCaptionButton(Command command, Icon icon, const QString& toolTip, int x) {
    return addPictureButton(command, icon, toolTip, QRect(x, 3, 18, 18));
}

MacButton* MainWindow::addPictureButton(Command command, Icon icon, const QString& toolTip,
                                        const QRect& rect) {
    auto* button = new MacButton(clientArea());
    button->setGeometry(rect);
    button->setIcon(resourceIcon(icon));
    button->setToolTip(toolTip);
    // Tab reaches it; a click leaves the keyboard where it was.
    button->setFocusPolicy(Qt::TabFocus);
    // Buttons are kept by command. The tab order, the enabling of Hide and the search layout look
    // them up here.
    m_buttons[command] = button;
    connect(button, &MacButton::clicked, this, [this, command] { runCommand(command); });
    return button;
}

void MainWindow::buildCalendarRow() {
    m_calendar = new MonthCalendar(clientArea());
    m_calendar->setGeometry(
        QRect(QPoint(CalendarLeft, CalendarTop), m_calendar->minimumSizeHint()));
    // This loads no day: selectionChanged is connected only later, in connectCommands, and the
    // constructor calls loadDay itself.
    m_calendar->setSelectedDate(QDate::currentDate());
    m_calendar->setContextMenuPolicy(Qt::CustomContextMenu);
    buildClockGroup();
    m_alarmPanel = new AlarmPanel(clientArea());
    m_alarmPanel->setGeometry(AlarmPanelRect);
    auto* separator = new QFrame(clientArea());
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    // A 2-pixel sunken rule, 626 wide and 5 pixels below the calendar, divides the top row from
    // the page.
    separator->setGeometry(4, m_calendar->geometry().bottom() + 5, 626, 2);
}

void MainWindow::buildClockGroup() {
    const QRect calendar = m_calendar->geometry();
    m_clockGroup = new QGroupBox(QStringLiteral("Clock"), clientArea());
    m_clockGroup->setGeometry(calendar.right() + 3, calendar.top(), ClockGroupWidth,
                              calendar.height());
    m_clockText = new QLabel(m_clockGroup);
    m_clockText->setAlignment(Qt::AlignCenter);
    m_clockText->setWordWrap(true);
    m_clockText->setGeometry(4, 16, ClockGroupWidth - 8, 30);
    // The face gets the group's height less the 16-pixel offset, the 30-pixel text and 8 pixels of
    // margin. It is capped by the group's width less 12 and stays square.
    const int side = std::min(ClockGroupWidth - 12, calendar.height() - 16 - 30 - 8);
    m_clockFace = new ClockFace(m_clockGroup);
    m_clockFace->setGeometry((ClockGroupWidth - side) / 2, 16 + 30 + 2, side, side);
    m_clockFace->setHandColor(HandColour);
    m_clockFace->setShowSecondHand(false);
    m_clockFace->setRunning(true);
    // The text is shown at once instead of after the first one-second tick.
    showClockText(Clock::shortText(m_alarmCheck.clock().now()));
    m_clockTimer.setInterval(1000);
    // Each second checkAlarms renews this text and opens a window for an alarm that has come due.
    connect(&m_clockTimer, &QTimer::timeout, this, &MainWindow::checkAlarms);
    m_clockTimer.start();
}

void MainWindow::buildDiaryPage() {
    const int top = m_calendar->geometry().bottom() + 1;
    m_editor = new DiaryEditor(clientArea());
    // The editor starts 36 pixels under the calendar row, leaving room for the format bar 10
    // pixels down. It runs to EditorBottom and stops 10 pixels short of the client area's right
    // edge.
    m_editor->setGeometry(CalendarLeft, top + 36, ClientWidth - 10 - CalendarLeft,
                          EditorBottom - top - 36);
    m_formatBar = new FormatBar(*m_editor, clientArea());
    m_formatBar->move(CalendarLeft, top + 10);
}

// Hidden until the first search lays it out beside the editor.
void MainWindow::buildSearchPanel() {
    m_searchResultLabel = new QLabel(QStringLiteral("Search Result:"), clientArea());
    // These places hold until the first search, when layOutSearchResults moves them beside the
    // narrowed editor.
    m_searchResultLabel->setGeometry(Units.toPixels(QRect(249, 104, 49, 10)));
    addPictureButton(Command::CloseSearch, Icon::Close, QStringLiteral("Close search result"),
                     Units.toPixels(QRect(286, 104, 9, 9)));
    auto* list = new ColorListBox(clientArea());
    // Sorting goes by the item text, which is MM/DD/YYYY. Results are therefore ordered by month,
    // then day, then year: 01/05/2024 comes before 02/01/2023.
    list->setSortingEnabled(true);
    list->setGeometry(Units.toPixels(QRect(249, 116, 48, 40)));
    // Screen readers name the list by the label above it.
    list->setAccessibleName(m_searchResultLabel->text());
    m_searchResults = list;
    showSearchResults(false);
}

void MainWindow::buildPageBar() {
    m_pageBar = new PageBar(clientArea());
    m_pageBar->setGeometry(CalendarLeft, PageBarTop, 240, PageBarBottom - PageBarTop);
    // One row of three 80-pixel cells; the third stays empty.
    m_pageBar->build({QStringLiteral("Diary"), QStringLiteral("Recorder")},
                     {pageId(Page::Diary), pageId(Page::Sound)}, 1, 3, font());
    m_pageBar->findButton(pageId(Page::Diary))->setIcon(resourceIcon(Icon::DiaryPage));
    m_pageBar->findButton(pageId(Page::Diary))->setToolTip(QStringLiteral("RudeVera Daved"));
    m_pageBar->findButton(pageId(Page::Sound))->setIcon(resourceIcon(Icon::Microphone));
    m_pageBar->findButton(pageId(Page::Sound))->setToolTip(QStringLiteral("Ruror Avidu"));
    m_pageBar->select(pageId(Page::Diary));
}

void MainWindow::buildSoundDiary(SoundDevices devices) {
    // Any device not passed in is created here and kept in an m_owned member for the window's
    // life; devices that are passed in stay their caller's.
    if (!devices.input) {
        m_ownedInput = std::make_unique<QtAudioInput>();
        devices.input = m_ownedInput.get();
    }
    if (!devices.output) {
        m_ownedOutput = std::make_unique<QtAudioOutput>();
        devices.output = m_ownedOutput.get();
    }
    if (!devices.mixer) {
        m_ownedMixer = std::make_unique<PulseMixer>();
        devices.mixer = m_ownedMixer.get();
    }
    m_mixer = devices.mixer;
    m_sound = std::make_unique<SoundDiary>(m_store, *devices.input, *devices.output);
    m_soundPage = new RecorderPage(*m_sound, CalendarLeft, m_calendar->geometry().bottom() + 11,
                                   ClientWidth, clientArea());
}

void MainWindow::connectSoundCommands() {
    const std::pair<RecorderPage::Button, void (MainWindow::*)()> commands[] = {
        {RecorderPage::Button::Play, &MainWindow::playSound},
        {RecorderPage::Button::Stop, &MainWindow::stopSound},
        {RecorderPage::Button::Pause, &MainWindow::pauseSound},
        {RecorderPage::Button::Record, &MainWindow::recordSound},
        {RecorderPage::Button::Delete, &MainWindow::deleteSound},
    };
    for (const auto& [button, command] : commands)
        connect(m_soundPage->button(button), &MacButton::clicked, this, command);
    connect(m_sound.get(), &SoundDiary::levelReported, this, &MainWindow::showLevel);
    connect(&m_soundTimer, &QTimer::timeout, this, &MainWindow::updateSoundControls);
    connectMixer();
}

// A slider step is 4096 mixer units; the sliders follow the volumes
// wherever they are changed.
void MainWindow::connectMixer() {
    for (int line = 0; line < 3; ++line) {
        QSlider* slider = m_soundPage->volumeSlider(static_cast<Mixer::Line>(line));
        connect(slider, &QSlider::valueChanged, this, [this, line](int position) {
            m_mixer->setVolume(static_cast<Mixer::Line>(line), position * VolumeStep);
        });
        showVolume(line);
    }
    // Called when the mixer reports a volume change made elsewhere; the destructor clears it.
    m_mixer->changed = [this](Mixer::Line line) { showVolume(static_cast<int>(line)); };
}

void MainWindow::showVolume(int line) {
    const auto mixerLine = static_cast<Mixer::Line>(line);
    QSlider* slider = m_soundPage->volumeSlider(mixerLine);
    // Without blocking, setting the range and value would emit valueChanged and write the volume
    // just read back to the mixer.
    const QSignalBlocker blocker(slider);
    const bool available = m_mixer->available(mixerLine);
    // An unavailable line gets the range 0 to 0, which pins the slider at zero, and is disabled.
    slider->setRange(0, available ? Mixer::Maximum / VolumeStep : 0);
    slider->setValue(m_mixer->volume(mixerLine) / VolumeStep);
    slider->setEnabled(available);
}

void MainWindow::buildBottomButtons() {
    struct Picture {
        Command command;
        Icon icon;
        const char* toolTip;
        int offset;
    };
    // Offsets count from the client area's right edge, so Help sits at ClientWidth - 32 and Save
    // All at ClientWidth - 186. All six share one row and are 22 pixels square.
    constexpr Picture Pictures[] = {
        {Command::Help, Icon::Help, "Help (F1)", 32},
        {Command::About, Icon::About, "About", 56},
        {Command::WebPage, Icon::WebPage, "Visit our web page", 85},
        {Command::Mail, Icon::Envelope, "Send email to us", 109},
        {Command::Config, Icon::Settings, "Show config (CTRL+G)", 162},
        {Command::SaveAll, Icon::SaveAll, "Save All (CTRL+S)", 186},
    };
    for (const Picture& picture : Pictures) {
        addPictureButton(picture.command, picture.icon, QString::fromLatin1(picture.toolTip),
                         QRect(ClientWidth - picture.offset, BottomButtonTop, PictureButtonSize,
                               PictureButtonSize));
    }
}

void MainWindow::buildMenus() {
    m_trayMenu = new IconMenu(this);
    struct Item {
        Command command;
        const char* text;
        Icon icon;
    };
    // An entry without text is a separator; its command and icon are unused.
    constexpr Item Items[] = {
        {Command::ShowWindow, "Show main window", Icon::App},
        {Command::HideWindow, "Hide main window", Icon::HideToTray},
        {Command::ShowClock, "Show Clock", Icon::AppHidden},
        {{}, nullptr, Icon::App},
        {Command::AboutMenu, "About...", Icon::About},
        {Command::HelpMenu, "Help", Icon::Help},
        {{}, nullptr, Icon::App},
        {Command::Exit, "Exit", Icon::Close},
    };
    for (const Item& item : Items) {
        if (!item.text) {
            m_trayMenu->addSeparator();
            continue;
        }
        QAction* action =
            m_trayMenu->addAction(resourceIcon(item.icon), QString::fromLatin1(item.text));
        // The command is stored in the action so that trayAction can find the action later.
        action->setData(QVariant::fromValue(item.command));
        connect(action, &QAction::triggered, this, [this, item] { runCommand(item.command); });
    }
    m_calendarMenu = new IconMenu(this);
    QAction* today = m_calendarMenu->addAction(QStringLiteral("Goto Today"));
    connect(today, &QAction::triggered, this, &MainWindow::gotoToday);
    // Both menus speak in the window's font, 23 pixels an item.
    for (IconMenu* menu : {m_trayMenu, m_calendarMenu}) {
        menu->setFont(clientArea()->font());
        menu->setItemHeight(MenuItemHeight);
    }
    // A right-button press on the tray icon brings the window forward before
    // its menu opens.
    connect(m_trayMenu, &QMenu::aboutToShow, this, &MainWindow::bringForward);
}

void MainWindow::connectCommands() {
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &MainWindow::onDaySelected);
    connect(m_calendar, &QWidget::customContextMenuRequested, this,
            [this](QPoint pos) { showCalendarMenu(m_calendar->mapToGlobal(pos)); });
    connect(m_pageBar, &PageBar::buttonClicked, this,
            [this](int id) { showPage(static_cast<Page>(id)); });
    connect(m_editor, &DiaryEditor::caretMoved, m_formatBar, &FormatBar::syncWithSelection);
    connect(m_formatBar, &FormatBar::searchAllRequested, this, &MainWindow::searchAllDiaries);
    connect(m_searchResults, &QListWidget::itemSelectionChanged, this,
            &MainWindow::openSearchResult);
    connect(m_tray, &TrayIcon::doubleClicked, this, &MainWindow::toggleFromTray);
    connect(m_clockFace, &ClockFace::doubleClicked, this, &MainWindow::showClockWindow);
    connect(m_alarmPanel, &AlarmPanel::alarmTried, this, &MainWindow::testAlarm);
    connectSoundCommands();
    const auto shortcut = [this](QKeySequence keys, auto slot) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &MainWindow::saveAll);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_G), &MainWindow::openSettings);
    shortcut(QKeySequence(Qt::Key_F1), &MainWindow::openHelp);
    // Without a tray to hide into, both ways of hiding are disabled; hideToTray also checks again.
    if (!m_tray->canHide()) {
        m_buttons[Command::Hide]->setEnabled(false);
        trayAction(Command::HideWindow)->setEnabled(false);
    }
}

// Tab goes from top to bottom and left to right: the calendar, the alarms,
// the formatting bar, the page and, while it shows, the search result panel
// beside it (or the recorder), the page bar, the buttons at the bottom, then
// the caption's buttons.
void MainWindow::orderTabs() {
    // Each part contributes its own stops through tabStopsOf. The search panel and the recorder
    // are listed even while they are hidden.
    const QList<QWidget*> parts{
        m_calendar,      m_alarmPanel, m_formatBar, m_editor, m_buttons[Command::CloseSearch],
        m_searchResults, m_soundPage,  m_pageBar};
    QList<QWidget*> stops;
    for (QWidget* part : parts)
        stops << tabStopsOf(part);
    for (const Command command :
         {Command::SaveAll, Command::Config, Command::Mail, Command::WebPage, Command::About,
          Command::Help, Command::Hide, Command::Minimize})
        stops << m_buttons[command];
    stops << closeButton();
    setTabChain(stops);
}

QAction* MainWindow::trayAction(Command command) const {
    const QList<QAction*> actions = m_trayMenu->actions();
    const auto found = std::find_if(actions.begin(), actions.end(), [command](QAction* action) {
        // Actions are matched by the command stored with setData in buildMenus. The result is
        // nullptr when no action has that command.
        return action->data().value<Command>() == command;
    });
    return found == actions.end() ? nullptr : *found;
}

void MainWindow::runCommand(Command command) {
    switch (command) {
    // Close and Exit both go through reject, which asks before anything ends.
    case Command::Close:
    case Command::Exit:
        reject();
        break;
    case Command::Minimize:
        showMinimized();
        break;
    case Command::Hide:
    case Command::HideWindow:
        hideToTray();
        break;
    case Command::ShowWindow:
        showFromTray();
        break;
    case Command::ShowClock:
        showClockWindow();
        break;
    case Command::Config:
        openSettings();
        break;
    case Command::Help:
    case Command::HelpMenu:
        openHelp();
        break;
    case Command::WebPage:
        m_shell.open(WebPage);
        break;
    case Command::Mail:
        m_shell.open(MailLink);
        break;
    case Command::About:
    case Command::AboutMenu:
        openAbout();
        break;
    case Command::SaveAll:
        saveAll();
        break;
    case Command::CloseSearch:
        closeSearchResults();
        break;
    default:
        break;
    }
}

void MainWindow::onDaySelected() {
    // One day's recording never ends up in another day's file.
    if (m_sound->state() == SoundState::Recording) {
        returnToShownDay();
        return;
    }
    // Alarm edits still open in the panel are taken in first, so that saveDay compares and writes
    // them.
    m_alarmPanel->commitAlarmEdits();
    if (!saveDay()) {
        returnToShownDay();
        return;
    }
    loadDay();
}

bool MainWindow::saveAll() {
    m_alarmPanel->commitAlarmEdits();
    const bool saved = saveDay();
    // A save can add or remove a day's file, so the month's marks are refreshed even when the save
    // failed.
    refreshDayMarks();
    return saved;
}

void MainWindow::gotoToday() {
    // Signals are blocked so that the selection change triggers no onDaySelected of its own.
    // onDaySelected is called once, after the calendar has moved to today's month.
    const QSignalBlocker blocker(m_calendar);
    m_calendar->setSelectedDate(QDate::currentDate());
    m_calendar->setCurrentPage(QDate::currentDate().year(), QDate::currentDate().month());
    onDaySelected();
}

// A day whose records could not be saved stays selected, so nothing is lost.
void MainWindow::returnToShownDay() {
    // Signals are blocked so that going back does not run onDaySelected again, which would retry
    // the same save.
    const QSignalBlocker blocker(m_calendar);
    m_calendar->setSelectedDate(m_day.date);
    m_calendar->setCurrentPage(m_day.date.year(), m_day.date.month());
}

void MainWindow::loadDay() {
    const WaitCursor wait;
    const QDate selected = m_calendar->selectedDate();
    // An empty key means no day has been loaded yet, as on the first call from the constructor.
    const bool shown = !m_day.key.isEmpty();
    if (shown && (selected.year() != m_day.date.year() || selected.month() != m_day.date.month()))
        m_dayMarkCache = -1;
    const bool changed = !shown || selected != m_day.date;
    // Selecting the shown day again reloads nothing; only its sound may be read, as when showPage
    // opens the Recorder.
    if (changed) {
        // The old day's sound is reset before the new day loads. A failure is shown but does not
        // stop the load.
        const Result<void> reset = m_sound->reset();
        if (!reset)
            showFailure(reset.error());
        m_day = m_store.load(selected);
        showDiaryPage();
        m_formatBar->syncWithSelection();
        showAlarms();
    }
    loadSound(changed);
    if (changed)
        refreshDayMarks();
}

// The day's sound is read only for the Recorder page, and not again while it
// is held or a recording runs.
void MainWindow::loadSound(bool dayChanged) {
    if (m_soundPage->isHidden() || m_sound->state() == SoundState::Recording ||
        (!dayChanged && m_sound->hasSound()))
        return;
    const Result<void> loaded = m_sound->load(m_day);
    if (!loaded)
        showMessage(loaded.error(), nullptr);
}

void MainWindow::savePendingRecording() {
    // savePending gives the day key of a recording cut off at the last end; a key that parses to
    // no day shows nothing. The date is written in the C locale, for example "Mar 05, 2024".
    const Result<QString> saved = m_sound->savePending();
    if (!saved)
        showFailure(saved.error());
    else if (const std::optional<QDate> day = parseDayKey(saved.value()))
        showFailure(
            RecoveredMessage.arg(QLocale::c().toString(*day, QStringLiteral("MMM dd, yyyy"))));
}

void MainWindow::playSound() {
    m_sound->player().play();
}

void MainWindow::pauseSound() {
    m_sound->player().pause();
}

// Ends playing, or saves what was recorded into the day's sound.
void MainWindow::stopSound() {
    const WaitCursor wait;
    // The state is read before stop, which changes it. Only a finished recording can change the
    // day's marks.
    const bool recording = m_sound->state() == SoundState::Recording;
    const Result<void> stopped = m_sound->stop(m_day);
    if (!stopped)
        showFailure(stopped.error());
    m_soundPage->levelBar()->setPosition(0);
    if (recording)
        refreshDayMarks();
}

void MainWindow::recordSound() {
    // Takes the rate and sample width currently set in the settings dialog, not the values last
    // written to the settings file.
    const WaveFormat format =
        WaveFormat::forRecording(static_cast<quint32>(m_configDlg->sampleRate()),
                                 static_cast<quint16>(m_configDlg->bitsPerSample()));
    const Result<void> started = m_sound->record(m_day, format);
    if (!started)
        showFailure(started.error());
    // The controls are refreshed at once instead of on the next 200 ms tick, so the calendar and
    // page bar are locked as soon as recording starts.
    updateSoundControls();
}

void MainWindow::deleteSound() {
    const Result<void> deleted = m_sound->deleteSound(m_day);
    if (!deleted)
        showFailure(deleted.error());
    // Marks are refreshed even after a failed delete, reading the store as it now stands.
    refreshDayMarks();
}

// The level bar takes the range of the sound's width and ignores a level
// outside it.
void MainWindow::showLevel(int level, int maximum) {
    ProgressBar* bar = m_soundPage->levelBar();
    bar->setRange(0, maximum);
    bar->setPosition(level);
}

void MainWindow::updateSoundControls() {
    if (m_soundPage->isHidden())
        return;
    const SoundState state = m_sound->state();
    const bool held = m_sound->hasSound();
    const bool recording = state == SoundState::Recording;
    const bool stopped = state == SoundState::Stopped;
    const auto enable = [this](RecorderPage::Button button, bool enabled) {
        m_soundPage->button(button)->setEnabled(enabled);
    };
    // Play needs a held sound that is stopped or paused. Stop needs some activity and either a
    // sound or a recording. Pause works only while playing, Record only when stopped, and Delete
    // needs a held sound that is stopped.
    enable(RecorderPage::Button::Play, held && (stopped || state == SoundState::Paused));
    enable(RecorderPage::Button::Stop, !stopped && (held || recording));
    enable(RecorderPage::Button::Pause, held && state == SoundState::Playing);
    enable(RecorderPage::Button::Record, stopped);
    enable(RecorderPage::Button::Delete, held && stopped);
    // While recording, no other day or page can be chosen; this matches the guards in
    // onDaySelected and showPage.
    m_calendar->setEnabled(!recording);
    m_pageBar->setEnabled(!recording);
}

void MainWindow::showDiaryPage() {
    DayRecord<QByteArray>& page = m_day.page;
    switch (page.state) {
    case RecordState::Loaded:
    case RecordState::Damaged:
        // A damaged page is streamed in again. A loaded page whose text fails to stream becomes
        // Damaged, and its problem is kept in the record.
        page.problem = m_editor->streamInRtf(page.content);
        if (!page.problem.isEmpty()) {
            page.state = RecordState::Damaged;
            showFailure(damagedText(QStringLiteral("page"), page.problem));
        }
        break;
    case RecordState::Missing:
        m_editor->clearPage();
        break;
    case RecordState::Unreadable:
        // Unreadable and Foreign pages get the same foreign view, which saveDiaryPage never
        // writes; only an Unreadable page has a problem to report.
        m_editor->showForeignPage();
        showFailure(page.problem);
        break;
    case RecordState::Foreign:
        m_editor->showForeignPage();
        break;
    }
}

void MainWindow::showAlarms() {
    const DayRecord<AlarmTable>& alarms = m_day.alarms;
    // The panel takes whatever content came with the record, even when the record is unreadable or
    // damaged.
    m_alarmPanel->setAlarms(alarms.content);
    if (alarms.state == RecordState::Unreadable)
        showFailure(
            QStringLiteral("The alarms of this day could not be read. %1").arg(alarms.problem));
    else if (alarms.state == RecordState::Damaged)
        showFailure(damagedText(QStringLiteral("alarm file"), alarms.problem));
}

QString MainWindow::damagedText(const QString& part, const QString& problem) {
    return QStringLiteral("This day's %1 is damaged: %2. It shows what could be read. Its file "
                          "stays as it is unless you change it; then the original is kept "
                          "beside it.")
        .arg(part, problem);
}

bool MainWindow::saveDay() {
    if (m_day.key.isEmpty())
        return true;
    const WaitCursor wait;
    QStringList kept;
    // Page and alarms are both tried even when the first fails. The names of the damaged originals
    // kept by either go into one message.
    const Result<void> page = saveDiaryPage(kept);
    const Result<void> alarms = saveAlarms(kept);
    if (!kept.isEmpty())
        showFailure(QStringLiteral("The damaged original was kept as \"%1\".")
                        .arg(kept.join(QStringLiteral("\", \""))));
    for (const Result<void>* saved : {&page, &alarms}) {
        if (!*saved)
            showFailure(saved->error());
    }
    // A false result keeps the callers on this day.
    return page && alarms;
}

// Writes the page only when the user changed it; an emptied page deletes its file.
Result<void> MainWindow::saveDiaryPage(QStringList& kept) {
    if (!m_editor->isPageModified() || m_editor->isForeignPage())
        return Result<void>::success();
    DayStore::Changes changes;
    changes.page = m_editor->isPageEmpty() ? QByteArray() : m_editor->streamOutRtf();
    const Result<void> saved = m_store.save(m_day, changes, &kept);
    // The modified flag is cleared only on success, so a page that failed is tried again at the
    // next save.
    if (saved)
        m_editor->document()->setModified(false);
    return saved;
}

Result<void> MainWindow::saveAlarms(QStringList& kept) {
    // Unchanged alarms are not written: the panel's table is compared with what was loaded.
    if (m_alarmPanel->alarms() == m_day.alarms.content)
        return Result<void>::success();
    DayStore::Changes changes;
    changes.alarms = m_alarmPanel->alarms();
    return m_store.save(m_day, changes, &kept);
}

void MainWindow::showFailure(const QString& message) {
    showSkinMessage(message, this);
}

void MainWindow::refreshDayMarks() {
    const QDate first = m_calendar->firstVisibleDay();
    const quint32 marks = m_store.monthMarks(first.year(), first.month());
    // Widened to qint64 so that the -1 of an invalid cache never matches. The calendar is
    // repainted only when the mask differs.
    if (qint64{marks} != m_dayMarkCache)
        m_calendar->setDayMarks(marks);
    m_dayMarkCache = marks;
}

void MainWindow::showPage(Page page) {
    // Ignored while recording, as the page bar is disabled then too.
    if (m_sound->state() == SoundState::Recording)
        return;
    // Controls switch before the save and load, so loadDay sees the Recorder shown and reads the
    // day's sound.
    showPageControls(page);
    // A page that could not be saved stays in the editor; the day is not reloaded.
    if (saveDay())
        loadDay();
    updateSoundControls();
}

void MainWindow::showPageControls(Page page) {
    const bool diary = page == Page::Diary;
    m_editor->setVisible(diary);
    m_formatBar->setVisible(diary);
    m_soundPage->setVisible(!diary);
    // The result panel comes back with the Diary page only while a search is open;
    // closeSearchResults clears the text.
    showSearchResults(diary && !m_lastSearchText.isEmpty());
    m_pageBar->select(pageId(page));
}

void MainWindow::searchAllDiaries(const QString& words) {
    if (words.isEmpty())
        return;
    DiarySearch& search = m_store.search();
    // The file list is taken once and also sizes the wait task's progress.
    const QStringList files = search.diaryFiles();
    m_searchResults->clear();
    // Kept in lower case for the search itself, for finding the words in an opened day, and to
    // tell whether the panel is open.
    m_lastSearchText = words.toLower();
    QList<QDate> days;
    WaitTask task(*this, QStringLiteral("Searching in your diary..."),
                  static_cast<int>(files.size()));
    task.setCancellable(true);
    task.setShowDelay(SearchWaitDelay);
    // The task fills days by reference and can be cancelled. It shows its wait window only when it
    // runs longer than 400 ms.
    task.run([&](const std::atomic<bool>& cancelled) {
        days = search.search(files, m_lastSearchText, cancelled, setWaitProgress);
    });
    for (QDate day : days)
        m_searchResults->addItem(
            QString::asprintf("%02d/%02d/%04d", day.month(), day.day(), day.year()));
    layOutSearchResults();
    showSearchResults(true);
}

// The first search narrows the editor; the panel fills the space freed.
void MainWindow::layOutSearchResults() {
    const QRect editor = m_editor->geometry();
    const int right = editor.x() + editor.width();
    // An editor ending left of 620 has already been narrowed, so later searches keep the layout.
    // Example: a right edge at 630 gives x = 515 and an editor ending at 510. The label then runs
    // from 515 to 608, the close button sits at 608, and the list runs from 515 to 628.
    if (right < 620)
        return;
    const int x = right - SearchPanelWidth + 5;
    m_editor->resize(editor.width() - SearchPanelWidth, editor.height());
    m_searchResultLabel->setGeometry(x, editor.y(), 608 - x, 18);
    m_buttons[Command::CloseSearch]->setGeometry(608, editor.y(), 18, 18);
    m_searchResults->setGeometry(x, editor.y() + 20, 628 - x, editor.height() - 20);
}

void MainWindow::showSearchResults(bool shown) {
    m_searchResultLabel->setVisible(shown);
    m_buttons[Command::CloseSearch]->setVisible(shown);
    m_searchResults->setVisible(shown);
}

void MainWindow::openSearchResult() {
    const QList<QListWidgetItem*> selected = m_searchResults->selectedItems();
    if (selected.isEmpty())
        return;
    const QString text = selected.first()->text();
    // Reads the fixed positions back: "03/07/2024" gives year 2024, month 3, day 7.
    const QDate day(text.mid(6, 4).toInt(), text.mid(0, 2).toInt(), text.mid(3, 2).toInt());
    {
        const QSignalBlocker blocker(m_calendar);
        m_calendar->setSelectedDate(day);
        m_calendar->setCurrentPage(day.year(), day.month());
    }
    // The selection was changed with signals blocked and is handled once here, saving the old day
    // as any change of day does.
    onDaySelected();
    // A day that could not be left keeps the user on it, with nothing selected.
    if (m_day.date == day)
        m_editor->findInText(m_lastSearchText, false);
}

void MainWindow::closeSearchResults() {
    showSearchResults(false);
    // Gives back the 120 pixels the first search took. Clearing the text keeps the panel from
    // returning on a page switch and lets the next search narrow the editor again.
    m_editor->resize(m_editor->width() + SearchPanelWidth, m_editor->height());
    m_lastSearchText.clear();
}

// Besides what every skinned window renews, the clock face and both menus
// take the Face, and the theme is kept for the settings file. The controls
// follow by themselves.
void MainWindow::applyTheme() {
    SkinnedDialog::applyTheme();
    // The chosen theme is written to the settings file when the window finishes.
    m_settings.themeId = Theme::of(this);
    const QColor face = faceColor();
    m_clockFace->setBackgroundColor(face);
    m_trayMenu->setBackgroundColor(face);
    m_calendarMenu->setBackgroundColor(face);
}

void MainWindow::openSettings() {
    // The theme changes only when the dialog is accepted with a different one. The recording
    // values are read from the dialog whenever they are used.
    if (m_configDlg->exec() == QDialog::Accepted && Theme::of(m_configDlg) != Theme::of(this))
        Theme::set(*this, Theme::of(m_configDlg));
}

void MainWindow::showClockText(const QString& text) {
    m_clockText->setText(text);
}

void MainWindow::checkAlarms() {
    const AlarmCheck::Tick tick =
        m_alarmCheck.check(m_alarmPanel->alarmKeys(), m_alarmPanel->alarms());
    showClockText(tick.clockText);
    if (tick.due)
        openAlarmWindow(*tick.due);
}

AlarmWindow* MainWindow::openAlarmWindow(const AlarmNotice& notice) {
    // No owner: the window shows also while the main window is hidden in the tray.
    auto* window = new AlarmWindow(notice, m_alarmPlayerFactory(), m_alarmCheck.clock());
    Theme::set(*window, Theme::of(this));
    // Themed like the main window and modal to the whole application, the alarm window deletes
    // itself when closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    // Having no parent, it is deleted together with the main window. Because the alarm window is
    // the connection's context, the connection lapses if that window closes and deletes itself
    // first.
    connect(this, &QObject::destroyed, window, [window] { delete window; });
    window->show();
    return window;
}

AlarmWindow* MainWindow::showClockWindow() {
    return openAlarmWindow(AlarmNotice::clock(m_alarmCheck.clock().now()));
}

void MainWindow::testAlarm(const QString& key, const QString& media, const QString& note) {
    openAlarmWindow(AlarmNotice::test(key, media, note));
}

void MainWindow::setClock(Clock clock) {
    // Alarm windows opened afterwards get this clock too, because they are given m_alarmCheck's
    // clock.
    m_alarmCheck = AlarmCheck(std::move(clock));
}

void MainWindow::setAlarmPlayerFactory(AlarmPlayerFactory factory) {
    // Takes effect for alarm windows opened afterwards; each window gets a new player from the
    // factory.
    m_alarmPlayerFactory = std::move(factory);
}

void MainWindow::hideToTray() {
    if (!m_tray->canHide())
        return;
    // The window hides first, then the tray records that it is hidden, which toggleFromTray reads.
    hide();
    m_tray->setHidden();
}

void MainWindow::showFromTray() {
    m_tray->setShown();
    // showNormal also undoes a minimize; raise and activateWindow bring the window in front of
    // others.
    showNormal();
    raise();
    activateWindow();
}

void MainWindow::toggleFromTray() {
    // Any other tray state leaves the window as it is.
    if (m_tray->state() == TrayIcon::State::Hidden)
        showFromTray();
    else if (m_tray->state() == TrayIcon::State::Shown)
        hideToTray();
}

void MainWindow::showCalendarMenu(QPoint globalPos) {
    m_calendarMenu->popup(globalPos);
}

void MainWindow::openHelp() {
    m_shell.open(m_helpPage);
}

void MainWindow::openAbout() {
    AboutDialog about(this);
    about.exec();
}

void MainWindow::accept() {
    done(QDialog::Accepted);
}

void MainWindow::reject() {
    // Only a Yes goes on to done, which may still keep the window when the day cannot be saved.
    if (askSkinYesNo(ExitQuestion, this))
        done(QDialog::Rejected);
}

void MainWindow::done(int result) {
    // QDialog::done runs only once finish has saved, or once the user has chosen to leave unsaved
    // work.
    if (finish(true))
        QDialog::done(result);
}

// Saves the day and the settings. A day that could not be saved keeps the
// window open unless the user chooses to leave anyway (`mayStay`).
bool MainWindow::finish(bool mayStay) {
    if (m_finished)
        return true;
    if (m_sound->state() == SoundState::Recording)
        stopSound();
    m_alarmPanel->commitAlarmEdits();
    if (!saveDay() && mayStay && !askSkinYesNo(LeaveUnsavedQuestion, this))
        return false;
    m_finished = true;
    // The recording settings come from the dialog and are written with the theme. A failed write
    // is reported but does not keep the window open.
    m_settings.sampleRate = m_configDlg->sampleRate();
    m_settings.bitsPerSample = m_configDlg->bitsPerSample();
    const Result<void> written = ConfigFile::writeAll(m_store.directory(), m_settings);
    if (!written)
        showFailure(QStringLiteral("The settings could not be saved. %1").arg(written.error()));
    m_tray->remove();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Once finished, a close is no longer questioned.
    if (m_finished) {
        event->accept();
        return;
    }
    // Every way of closing asks first; only Yes ends the window.
    event->ignore();
    reject();
}

} // namespace orendel
