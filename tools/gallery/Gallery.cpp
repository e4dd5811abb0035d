#include "Gallery.h"

#include "ui/CClockFace.h"
#include "ui/CColorListBox.h"
#include "ui/CIconMenu.h"
#include "ui/CMacButton.h"
#include "ui/CMacCheckBox.h"
#include "ui/CMacRadioButton.h"
#include "ui/CProgressBar.h"
#include "ui/CSkinDialog.h"
#include "ui/CSkinMessageBox.h"
#include "ui/CWaitDlg.h"
#include "ui/NMacBtnGroup.h"
#include "ui/ResourceIcon.h"
#include "ui/ThemePalette.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTime>

#include <atomic>

namespace {

const QFont& kitFont() {
    static const QFont font = [] {
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPixelSize(12);
        return tahoma;
    }();
    return font;
}

// A face-coloured backdrop of the given size holding one control.
QWidget* backdrop(int themeId, QSize size) {
    auto* widget = new QWidget;
    widget->resize(size);
    widget->setFont(kitFont());
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ThemePalette::colors(themeId).face);
    widget->setPalette(palette);
    return widget;
}

// Shows the widget long enough for its timers to have run once (the wait
// window polls its progress every 10 ms), then takes its picture.
QImage grabbed(QWidget* widget) {
    widget->show();
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 50)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QImage image = widget->grab().toImage();
    widget->close();
    delete widget;
    return image;
}

using ButtonSetup = std::function<void(CMacButton&)>;

QImage button(int themeId, const QString& text, int width, const ButtonSetup& setup) {
    QWidget* back = backdrop(themeId, QSize(width + 20, 42));
    auto* control = new CMacButton(text, back);
    control->setGeometry(10, 10, width, 22);
    control->SetTheme(themeId);
    setup(*control);
    return grabbed(back);
}

template <typename Check>
QImage checkControl(int themeId, const QString& text, bool checked, bool enabled, bool leftText) {
    QWidget* back = backdrop(themeId, QSize(150, 36));
    auto* control = new Check(text, back);
    control->setGeometry(10, 8, 130, 20);
    control->SetTheme(themeId);
    control->SetCheck(checked);
    control->SetLeftText(leftText);
    control->setEnabled(enabled);
    return grabbed(back);
}

QImage clock(int themeId, QSize size, bool secondHand) {
    QWidget* back = backdrop(themeId, size + QSize(20, 20));
    auto* face = new CClockFace(back, [] { return QTime(3, 30, 40); });
    face->setGeometry(10, 10, size.width(), size.height());
    face->SetBackgroundColor(ThemePalette::colors(themeId).face);
    face->SetHandColor(QColor(130, 130, 130));
    face->SetShowSecondHand(secondHand);
    return grabbed(back);
}

QImage menu(int themeId) {
    auto* popup = new CIconMenu;
    popup->setFont(kitFont());
    popup->SetBackgroundColor(ThemePalette::colors(themeId).face);
    popup->SetItemHeight(21);
    popup->AppendItem(1, QStringLiteral("Show main window"));
    popup->SetItemIcon(1, ResourceIcon(128));
    popup->AppendItem(2, QStringLiteral("Hide main window"))->setEnabled(false);
    popup->SetItemIcon(2, ResourceIcon(187));
    popup->addSeparator();
    QAction* bullets = popup->AppendItem(3, QStringLiteral("Bullet Style"));
    bullets->setCheckable(true);
    bullets->setChecked(true);
    popup->AppendItem(4, QStringLiteral("Exit"));
    popup->SetItemIcon(4, ResourceIcon(133));
    popup->setActiveAction(popup->actions().first());
    popup->popup(QPoint(0, 0));
    QApplication::processEvents();
    QImage image = popup->grab().toImage();
    delete popup;
    return image;
}

QImage list(int themeId) {
    QWidget* back = backdrop(themeId, QSize(120, 110));
    auto* box = new CColorListBox(back);
    box->setGeometry(10, 10, 100, 90);
    box->addItems({QStringLiteral("07:30:00"), QStringLiteral("12:00:00"), QStringLiteral("18:45:00")});
    box->setCurrentRow(1);
    return grabbed(back);
}

QImage pageBar(int themeId) {
    const QColor face = ThemePalette::colors(themeId).face;
    QWidget* back = backdrop(themeId, QSize(260, 44));
    auto* bar = new NMacBtnGroup(face, back);
    bar->setGeometry(10, 10, 240, 23);
    bar->Build({QStringLiteral("Diary"), QStringLiteral("Recorder")}, {180, 181}, 1, 2, kitFont());
    bar->FindButton(180)->SetIcon(ResourceIcon(136));
    bar->FindButton(181)->SetIcon(ResourceIcon(138));
    bar->SetTheme(face, themeId);
    bar->Select(180);
    return grabbed(back);
}

QImage progress(int themeId, int position) {
    QWidget* back = backdrop(themeId, QSize(220, 37));
    auto* bar = new CProgressBar(back);
    bar->setGeometry(10, 10, 200, 17);
    bar->SetRange(0, 100);
    bar->SetColor(QColor(80, 255, 0));
    bar->SetBorder(true);
    bar->SetPos(position);
    return grabbed(back);
}

QImage skinDialog(int themeId) {
    auto* dialog = new CSkinDialog;
    dialog->resize(300, 160);
    dialog->setWindowTitle(QStringLiteral("Orendal - Skinned dialog"));
    dialog->SetThemeId(themeId);
    auto* label = new QLabel(QStringLiteral("The client area in the Face colour."),
                             dialog->ClientArea());
    label->setGeometry(20, 50, 260, 20);
    return grabbed(dialog);
}

QImage messageBox(int themeId, const QString& text, CSkinMessageBox::Kind kind) {
    auto* box = new CSkinMessageBox;
    box->SetThemeId(themeId);
    box->SetMessage(text, kind);
    return grabbed(box);
}

QImage waitWindow(int themeId) {
    static std::atomic<int> progress{40};
    auto* dialog = new CWaitDlg(QStringLiteral("Searching in your diary..."), 100, progress);
    dialog->SetThemeId(themeId);
    return grabbed(dialog);
}

const QString LongText = QStringLiteral(
    "The current recording format is different with the format of the sound recorded "
    "before, please reajust the format using config or delete the old record.");

} // namespace

std::vector<Gallery::Entry> Gallery::Entries() {
    const auto none = [](CMacButton&) {};
    return {
        {"button", "normal", [=](int t) { return button(t, "&OK", 65, none); }},
        {"button", "hot", [](int t) { return button(t, "&OK", 65, [](CMacButton& b) { b.SetState(CMacButton::Hot, true); }); }},
        {"button", "down", [](int t) { return button(t, "&OK", 65, [](CMacButton& b) { b.SetMode(CMacButton::Toggle); b.SetState(CMacButton::Down, true); }); }},
        {"button", "disabled", [](int t) { return button(t, "&Cancel", 65, [](CMacButton& b) { b.setEnabled(false); }); }},
        {"button", "icon", [](int t) { return button(t, "Diary", 90, [](CMacButton& b) { b.SetIcon(ResourceIcon(136)); }); }},
        {"button", "picture", [](int t) { return button(t, QString(), 22, [](CMacButton& b) { b.SetIcon(ResourceIcon(152)); }); }},
        {"button", "flat", [](int t) { return button(t, "Recorder", 90, [](CMacButton& b) { b.SetFlat(true); }); }},
        {"checkbox", "unchecked", [](int t) { return checkControl<CMacCheckBox>(t, "BeepOnly", false, true, false); }},
        {"checkbox", "checked", [](int t) { return checkControl<CMacCheckBox>(t, "Active", true, true, false); }},
        {"checkbox", "disabled", [](int t) { return checkControl<CMacCheckBox>(t, "Active", true, false, false); }},
        {"checkbox", "lefttext", [](int t) { return checkControl<CMacCheckBox>(t, "Active", true, true, true); }},
        {"radio", "unchecked", [](int t) { return checkControl<CMacRadioButton>(t, "Silver Theme", false, true, false); }},
        {"radio", "checked", [](int t) { return checkControl<CMacRadioButton>(t, "Green Theme", true, true, false); }},
        {"radio", "disabled", [](int t) { return checkControl<CMacRadioButton>(t, "Green Theme", true, false, false); }},
        {"skindialog", "active", [](int t) { return skinDialog(t); }},
        {"messagebox", "short", [](int t) { return messageBox(t, "Not found!", CSkinMessageBox::Message); }},
        {"messagebox", "yesno", [](int t) { return messageBox(t, "Search again from begin?", CSkinMessageBox::YesNo); }},
        {"messagebox", "long", [](int t) { return messageBox(t, LongText, CSkinMessageBox::Message); }},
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
    };
}

std::vector<Gallery::Specimen> Gallery::RenderAll() {
    std::vector<Specimen> specimens;
    for (const auto& [themeId, themeName] :
         {std::pair{ThemePalette::Silver, "silver"}, std::pair{ThemePalette::Green, "green"}}) {
        for (const Entry& entry : Entries()) {
            specimens.push_back({entry.control + '-' + entry.state + '-' + themeName,
                                 entry.render(themeId)});
        }
    }
    return specimens;
}
