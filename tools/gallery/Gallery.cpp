// SPDX-License-Identifier: GPL-3.0-or-later
#include "Gallery.h"

#include "records/DayStore.h"
#include "sound/AudioInput.h"
#include "sound/AudioOutput.h"
#include "sound/SoundDiary.h"
#include "sound/widgets/SoundDiaryView.h"
#include "ui/ClockFace.h"
#include "ui/ColorListBox.h"
#include "ui/IconMenu.h"
#include "ui/MacButton.h"
#include "ui/MacCheckBox.h"
#include "ui/MacRadioButton.h"
#include "ui/MessageBox.h"
#include "ui/PageBar.h"
#include "ui/ProgressBar.h"
#include "ui/ResourceIcon.h"
#include "ui/SkinnedDialog.h"
#include "ui/Theme.h"
#include "ui/WaitDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTime>
#include <QtEndian>

#include <atomic>
#include <cmath>
#include <numbers>

namespace orendel {

namespace {

// The font is built once on the first call and shared by every specimen; its size is set in
// pixels, not points, so the text does not follow the screen's DPI.
const QFont& kitFont() {
    static const QFont font = [] {
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPixelSize(12);
        return tahoma;
    }();
    return font;
}

// A window of the given size in the theme, face-coloured, holding one control.
QWidget* backdrop(int themeId, QSize size) {
    // The caller owns the returned widget; `grabbed` deletes it together with the control placed
    // on it.
    auto* widget = new QWidget;
    Theme::set(*widget, themeId);
    widget->resize(size);
    widget->setFont(kitFont());
    // Auto-filling with the theme's face colour as the Window role pictures each control on the
    // face colour rather than the default palette.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ThemePalette::colors(themeId).face);
    widget->setPalette(palette);
    return widget;
}

// Shows the widget long enough for its timers to have run once (the wait
// window polls its progress every 10 ms), then takes its picture.
QImage grabbed(QWidget* widget) {
    // This takes ownership: it closes and deletes the widget and its children, so callers must not
    // touch them afterwards.
    widget->show();
    QElapsedTimer shown;
    shown.start();
    // Events are processed in slices of at most 10 ms until 50 ms have passed.
    while (shown.elapsed() < 50)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QImage image = widget->grab().toImage();
    widget->close();
    delete widget;
    return image;
}

using ButtonSetup = std::function<void(MacButton&)>;

// The backdrop leaves a 10-pixel margin around the 22-pixel-high button; for width 65 it is 85 by
// 42 with the button at (10, 10).
QImage button(int themeId, const QString& text, int width, const ButtonSetup& setup) {
    QWidget* back = backdrop(themeId, QSize(width + 20, 42));
    auto* control = new MacButton(text, back);
    control->setGeometry(10, 10, width, 22);
    // The setup runs after the button is placed and before it is shown, so states such as Hot or
    // Down are already in the picture.
    setup(*control);
    return grabbed(back);
}

// `Check` must have a (text, parent) constructor, `setCheck` and `setLeftText`; it is used with
// MacCheckBox and MacRadioButton.
template <typename Check>
QImage checkControl(int themeId, const QString& text, bool checked, bool enabled, bool leftText) {
    QWidget* back = backdrop(themeId, QSize(150, 36));
    auto* control = new Check(text, back);
    control->setGeometry(10, 8, 130, 20);
    control->setCheck(checked);
    control->setLeftText(leftText);
    control->setEnabled(enabled);
    return grabbed(back);
}

QImage clock(int themeId, QSize size, bool secondHand) {
    QWidget* back = backdrop(themeId, size + QSize(20, 20));
    // The clock is given a fixed time of 3:30:40, so every render of a clock shows the same hands.
    auto* face = new ClockFace(back, [] { return QTime(3, 30, 40); });
    face->setGeometry(10, 10, size.width(), size.height());
    face->setBackgroundColor(ThemePalette::colors(themeId).face);
    face->setHandColor(QColor(130, 130, 130));
    face->setShowSecondHand(secondHand);
    return grabbed(back);
}

// The menu is a top-level popup, not on a backdrop; one round of events after `popup` lets it be
// shown before the grab, and it is deleted here directly.
QImage menu(int themeId) {
    auto* popup = new IconMenu;
    popup->setFont(kitFont());
    popup->setBackgroundColor(ThemePalette::colors(themeId).face);
    popup->setItemHeight(21);
    popup->addAction(resourceIcon(Icon::App), QStringLiteral("Show main window"));
    popup->addAction(resourceIcon(Icon::HideToTray), QStringLiteral("Hide main window"))
        ->setEnabled(false);
    popup->addSeparator();
    QAction* bullets = popup->addAction(QStringLiteral("Bullet Style"));
    bullets->setCheckable(true);
    bullets->setChecked(true);
    popup->addAction(resourceIcon(Icon::Close), QStringLiteral("Exit"));
    // The first action is made active so the picture shows a highlighted item next to the
    // disabled, separator and checked rows.
    popup->setActiveAction(popup->actions().first());
    popup->popup(QPoint(0, 0));
    QApplication::processEvents();
    QImage image = popup->grab().toImage();
    delete popup;
    return image;
}

QImage list(int themeId) {
    QWidget* back = backdrop(themeId, QSize(120, 110));
    auto* box = new ColorListBox(back);
    box->setGeometry(10, 10, 100, 90);
    box->addItems(
        {QStringLiteral("07:30:00"), QStringLiteral("12:00:00"), QStringLiteral("18:45:00")});
    // Row 1 is the second item, "12:00:00".
    box->setCurrentRow(1);
    return grabbed(back);
}

QImage pageBar(int themeId) {
    QWidget* back = backdrop(themeId, QSize(260, 44));
    auto* bar = new PageBar(back);
    bar->setGeometry(10, 10, 240, 23);
    // The IDs 180 and 181 given here are the ones `findButton` and `select` look up below.
    bar->build({QStringLiteral("Diary"), QStringLiteral("Recorder")}, {180, 181}, 1, 3, kitFont());
    bar->findButton(180)->setIcon(resourceIcon(Icon::DiaryPage));
    bar->findButton(181)->setIcon(resourceIcon(Icon::Microphone));
    bar->select(180);
    return grabbed(back);
}

QImage progress(int themeId, int position) {
    QWidget* back = backdrop(themeId, QSize(220, 37));
    auto* bar = new ProgressBar(back);
    bar->setGeometry(10, 10, 200, 17);
    // With a range of 0 to 100, the position is a percentage; the entries use 0, 50 and 100.
    bar->setRange(0, 100);
    bar->setColor(QColor(80, 255, 0));
    bar->setBorder(true);
    bar->setPosition(position);
    return grabbed(back);
}

QImage skinDialog(int themeId) {
    auto* dialog = new SkinnedDialog;
    dialog->resize(300, 160);
    dialog->setWindowTitle(QStringLiteral("Orendal - Skinned dialog"));
    Theme::set(*dialog, themeId);
    auto* label =
        new QLabel(QStringLiteral("The client area in the Face colour."), dialog->clientArea());
    label->setGeometry(20, 50, 260, 20);
    return grabbed(dialog);
}

QImage messageBox(int themeId, const QString& text, MessageBox::Kind kind) {
    auto* box = new MessageBox;
    Theme::set(*box, themeId);
    box->setMessage(text, kind);
    return grabbed(box);
}

QImage waitWindow(int themeId) {
    // The counter is static so it stays alive beyond this call while the dialog reads it; 40 of
    // 100 shows a partly filled bar.
    static std::atomic<int> progress{40};
    auto* dialog = new WaitDialog(QStringLiteral("Searching in your diary..."), 100, progress);
    Theme::set(*dialog, themeId);
    return grabbed(dialog);
}

// Devices that do nothing: the sound view only shows a loaded sound.
class NoMicrophone : public AudioInput {
public:
    // Any attempt to record fails at once, so the view can only show the loaded sound.
    Result<void> start(const WaveFormat&, Deliver) override {
        return Result<void>::failure(QStringLiteral("none"));
    }
    void stop() override {}
};

class NoSpeaker : public AudioOutput {
public:
    // The speaker accepts everything and reports nothing played.
    Result<void> open(const WaveFormat&) override { return Result<void>::success(); }
    void close() override {}
    Result<void> play(QByteArrayView) override { return Result<void>::success(); }
    void reset() override {}
    void pause() override {}
    Result<void> resume() override { return Result<void>::success(); }
    qint64 bytesPlayed() const override { return 0; }
};

// Four seconds of a swelling and fading tone, 11025 Hz, 16 bit.
WavImage swellingTone() {
    // At 11025 samples per second, four seconds is 44100 samples, or 88200 bytes.
    constexpr int Rate = 11025;
    QByteArray samples;
    for (int i = 0; i < 4 * Rate; ++i) {
        const double t = static_cast<double>(i) / Rate;
        // The first factor rises from 0 to 1 at t = 2 and falls back to 0 at t = 4, and the second
        // wobbles between 0.2 and 1.0; their product never exceeds 1, so 30000 times it stays
        // inside qint16.
        const double envelope = std::sin(std::numbers::pi * t / 4) * (0.6 + 0.4 * std::sin(5 * t));
        char bytes[2];
        qToLittleEndian(
            static_cast<qint16>(30000 * envelope * std::sin(2 * std::numbers::pi * 3 * t)), bytes);
        samples.append(bytes, 2);
    }
    return {WaveFormat::forRecording(Rate, 16), samples};
}

// The sound view with a loaded sound, the cursor at a third and the end
// marker at two thirds, at the Recorder page's size.
QImage soundView(int themeId) {
    // The directory, store, devices and diary are locals; `grabbed` deletes the page, and with it
    // the view, before the return, so the view never outlives them.
    QTemporaryDir dir;
    const DayStore store(dir.path() + QLatin1Char('/'), "gallery");
    NoMicrophone microphone;
    NoSpeaker speaker;
    SoundDiary diary(store, microphone, speaker);
    QWidget* page = backdrop(themeId, QSize(634, 200));
    auto* view = new SoundDiaryView(diary, page);
    view->setGeometry(10, 10, 614, 180);
    Player& player = diary.player();
    player.load(swellingTone());
    // Multiplying before dividing keeps the marker exact; for 88200 bytes of data the cursor goes
    // to 29400 and the end marker to 58800.
    player.seek(player.dataSize() / 3);
    player.setEndMarker(player.dataSize() * 2 / 3);
    return grabbed(page);
}

const QString LongText = QStringLiteral(
    "The current recording format is different with the format of the sound recorded "
    "before, please reajust the format using config or delete the old record.");

} // namespace

std::vector<Gallery::Entry> Gallery::entries() {
    // This no-op setup leaves the button in its default state and is captured by copy into the
    // first entry.
    const auto none = [](MacButton&) {};
    return {
        {"button", "normal", [=](int t) { return button(t, "&OK", 65, none); }},
        {"button", "hot",
         [](int t) {
             return button(t, "&OK", 65,
                           [](MacButton& b) { b.setState(MacButton::State::Hot, true); });
         }},
        {"button", "down",
         [](int t) {
             return button(t, "&OK", 65, [](MacButton& b) {
                 b.setMode(MacButton::Mode::Toggle);
                 b.setState(MacButton::State::Down, true);
             });
         }},
        {"button", "disabled",
         [](int t) { return button(t, "&Cancel", 65, [](MacButton& b) { b.setEnabled(false); }); }},
        {"button", "icon",
         [](int t) {
             return button(t, "Diary", 90,
                           [](MacButton& b) { b.setIcon(resourceIcon(Icon::DiaryPage)); });
         }},
        {"button", "picture",
         [](int t) {
             return button(t, QString(), 22,
                           [](MacButton& b) { b.setIcon(resourceIcon(Icon::Bold)); });
         }},
        {"button", "flat",
         [](int t) { return button(t, "Recorder", 90, [](MacButton& b) { b.setFlat(true); }); }},
        {"checkbox", "unchecked",
         [](int t) { return checkControl<MacCheckBox>(t, "BeepOnly", false, true, false); }},
        {"checkbox", "checked",
         [](int t) { return checkControl<MacCheckBox>(t, "Active", true, true, false); }},
        {"checkbox", "disabled",
         [](int t) { return checkControl<MacCheckBox>(t, "Active", true, false, false); }},
        {"checkbox", "lefttext",
         [](int t) { return checkControl<MacCheckBox>(t, "Active", true, true, true); }},
        {"radio", "unchecked",
         [](int t) { return checkControl<MacRadioButton>(t, "Silver Theme", false, true, false); }},
        {"radio", "checked",
         [](int t) { return checkControl<MacRadioButton>(t, "Green Theme", true, true, false); }},
        {"radio", "disabled",
         [](int t) { return checkControl<MacRadioButton>(t, "Green Theme", true, false, false); }},
        {"skindialog", "active", [](int t) { return skinDialog(t); }},
        {"messagebox", "short",
         [](int t) { return messageBox(t, "Not found!", MessageBox::Kind::Message); }},
        {"messagebox", "yesno",
         [](int t) { return messageBox(t, "Search again from begin?", MessageBox::Kind::YesNo); }},
        {"messagebox", "long",
         [](int t) { return messageBox(t, LongText, MessageBox::Kind::Message); }},
        {"clock", "square", [](int t) { return clock(t, QSize(100, 100), true); }},
        {"clock", "small", [](int t) { return clock(t, QSize(40, 40), false); }},
        {"clock", "ellipse", [](int t) { return clock(t, QSize(140, 80), false); }},
        {"iconmenu", "open", [](int t) { return menu(t); }},
        {"listbox", "selected", [](int t) { return list(t); }},
        {"pagebar", "diary", [](int t) { return pageBar(t); }},
        {"progress", "empty", [](int t) { return progress(t, 0); }},
        {"progress", "half", [](int t) { return progress(t, 50); }},
        {"progress", "full", [](int t) { return progress(t, 100); }},
        {"waitwindow", "searching", [](int t) { return waitWindow(t); }},
        {"soundview", "marked", [](int t) { return soundView(t); }},
    };
}

// The Silver theme is rendered fully before the Green one, in the same entry order, and each name
// is control-state-theme, such as "button-normal-silver".
std::vector<Gallery::Specimen> Gallery::renderAll() {
    std::vector<Specimen> specimens;
    for (const auto& [themeId, themeName] :
         {std::pair{ThemePalette::Silver, "silver"}, std::pair{ThemePalette::Green, "green"}}) {
        // The entries are rebuilt for each theme, so each render closure is a fresh copy.
        for (const Entry& entry : entries()) {
            specimens.push_back(
                {entry.control + '-' + entry.state + '-' + themeName, entry.render(themeId)});
        }
    }
    return specimens;
}

} // namespace orendel
