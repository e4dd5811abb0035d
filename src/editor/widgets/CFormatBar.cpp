/*
 * Builds a one-row bar of widgets placed left to right and wires each of them to the
 * CDiaryEditCtrl it was given. The constructor passes one running x offset through buildLists and
 * buildButtons, so each widget's left edge is the sum of the widths and gaps before it, and the
 * final x becomes the bar's fixed width. List choices and button clicks build a partial
 * QTextCharFormat or an alignment, hand it to the editor and return focus to the editor. In the
 * other direction, each caretMoved from the editor runs SyncWithSelection, which sets the lists
 * and buttons from the selection's format.
 */
#include "CFormatBar.h"

#include "CDiaryEditCtrl.h"
#include "editor/FormatRules.h"
#include "ui/CMacButton.h"
#include "ui/ResourceIcon.h"
#include "ui/ThemePalette.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>

#include <array>
#include <span>

namespace {

// These pixel widths add up to the bar width. The two lists take 150 + 45, the nine format buttons
// take 9 × 22 plus two gaps of 5 (208), then come a gap of 10, the 135 find box and two more
// buttons of 22, for 592 in all.
constexpr int FaceListWidth = 150;
constexpr int SizeListWidth = 45;
constexpr int ButtonWidth = 22;
constexpr int FindBoxWidth = 135;
constexpr int FindBoxGap = 10;

// Describes one button to create. gapBefore pixels are added to the running x before the button is
// placed, which splits a row into groups.
struct ButtonEntry {
    CFormatBar::ButtonId id;
    int iconId;
    const char* toolTip;
    CMacButton::Mode mode;
    int gapBefore;
};

constexpr std::array<ButtonEntry, 9> FormatButtons{{
    {CFormatBar::BoldButton, 152, "Bold", CMacButton::Toggle, 0},
    {CFormatBar::ItalicButton, 153, "Italic", CMacButton::Toggle, 0},
    {CFormatBar::UnderlineButton, 154, "Underline", CMacButton::Toggle, 0},
    {CFormatBar::AlignLeftButton, 143, "Align Left", CMacButton::Latch, 5},
    {CFormatBar::AlignCenterButton, 144, "Align Center", CMacButton::Latch, 0},
    {CFormatBar::AlignRightButton, 145, "Align Right", CMacButton::Latch, 0},
    {CFormatBar::InsertPictureButton, 151, "Insert a Picture", CMacButton::Push, 5},
    {CFormatBar::FontColorButton, 155, "Font Color", CMacButton::Push, 0},
    {CFormatBar::BackgroundColorButton, 172, "Background Color", CMacButton::Push, 0},
}};

constexpr std::array<ButtonEntry, 2> FindButtons{{
    {CFormatBar::FindButton, 213, "Find words in text (CTRL+F3)", CMacButton::Push, 0},
    {CFormatBar::SearchAllButton, 218, "Search words in all diaries", CMacButton::Push, 0},
}};

// These are the size list's items, added as text; the constructor then selects "9", the second
// item.
constexpr std::array<int, 14> ListSizes{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30};

// The colour dialog's custom colours: the program's own shades, then white.
constexpr std::array<QRgb, 16> CustomColors{
    qRgb(224, 223, 227), qRgb(131, 153, 177), qRgb(157, 185, 200), qRgb(162, 200, 169),
    qRgb(207, 175, 183), qRgb(236, 213, 157), qRgb(236, 233, 216), qRgb(255, 255, 255),
    qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 255),
    qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 255)};

// The custom colours are written into QColorDialog's shared slots before every dialog, so any slot
// the user changed is reset each time. Cancel returns a default QColor, which is invalid, and the
// callers take that as no choice.
QColor chooseWithDialog(QWidget* parent, const QColor& initial) {
    for (int i = 0; i < static_cast<int>(CustomColors.size()); ++i)
        QColorDialog::setCustomColor(i, QColor(CustomColors[static_cast<size_t>(i)]));
    QColorDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedColor();
}

// The list's select-string rule: the first item that begins with `text`, not
// case-sensitive; when none does, the selection stays.
void selectFirstBeginningWith(QComboBox& list, const QString& text) {
    // When the current item already shows exactly the text, the lookup is skipped. Otherwise, text
    // "1" against the sizes 8, 9, 10 selects "10", the first item that begins with it.
    if (list.currentText() == text)
        return;
    const int index = list.findText(text, Qt::MatchStartsWith);
    if (index >= 0)
        list.setCurrentIndex(index);
}

// Bold counts as on only at QFont::Bold or heavier, so a DemiBold selection shows the button up.
// Any id other than Bold or Italic reads underline.
bool effectOf(const QTextCharFormat& format, CFormatBar::ButtonId id) {
    switch (id) {
    case CFormatBar::BoldButton:
        return format.fontWeight() >= QFont::Bold;
    case CFormatBar::ItalicButton:
        return format.fontItalic();
    default:
        return format.fontUnderline();
    }
}

// Turning bold off sets QFont::Normal, not the weight the text had before. Ids other than Bold and
// Italic set underline.
void setEffect(QTextCharFormat& format, CFormatBar::ButtonId id, bool on) {
    switch (id) {
    case CFormatBar::BoldButton:
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        break;
    case CFormatBar::ItalicButton:
        format.setFontItalic(on);
        break;
    default:
        format.setFontUnderline(on);
        break;
    }
}

// Right is tested before centre, and any other alignment, justified included, latches Align Left.
CFormatBar::ButtonId alignmentButton(Qt::Alignment alignment) {
    if (alignment & Qt::AlignRight)
        return CFormatBar::AlignRightButton;
    if (alignment & Qt::AlignHCenter)
        return CFormatBar::AlignCenterButton;
    return CFormatBar::AlignLeftButton;
}

Qt::Alignment alignmentOf(CFormatBar::ButtonId id) {
    if (id == CFormatBar::AlignRightButton)
        return Qt::AlignRight;
    if (id == CFormatBar::AlignCenterButton)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

} // namespace

CFormatBar::CFormatBar(CDiaryEditCtrl& editor, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_chooseColor(chooseWithDialog),
      m_themeId(ThemePalette::Silver) {
    // The order matters. Both builders advance the same x, and the size is fixed from the total.
    // connectCommands looks buttons up through m_buttons.at(), which throws for an id not yet
    // added. SyncWithSelection runs last, so the first view matches the editor.
    int x = 0;
    buildLists(x);
    buildButtons(x);
    setFixedSize(x, Height);
    addShortcuts();
    connectCommands();
    SyncWithSelection();
}

void CFormatBar::buildLists(int& x) {
    m_face = new QComboBox(this);
    QStringList families = QFontDatabase::families();
    families.removeDuplicates();
    // The page font's family is appended so that the findText below finds it, even when the font
    // database lists no such family.
    families.append(CDiaryEditCtrl::PageFont().family());
    families.sort(Qt::CaseInsensitive);
    m_face->addItems(families);
    m_face->setCurrentIndex(m_face->findText(CDiaryEditCtrl::PageFont().family()));
    m_face->setGeometry(x, 0, FaceListWidth, Height);
    x += FaceListWidth;

    m_size = new QComboBox(this);
    for (const int size : ListSizes)
        m_size->addItem(QString::number(size));
    m_size->setCurrentText(QStringLiteral("9"));
    m_size->setGeometry(x, 0, SizeListWidth, Height);
    x += SizeListWidth;
}

void CFormatBar::buildButtons(int& x) {
    // The lambda captures x by reference, so the find row continues from where the find box ended.
    const auto addRow = [&](std::span<const ButtonEntry> entries) {
        for (const ButtonEntry& entry : entries) {
            x += entry.gapBefore;
            auto* button = new CMacButton(this);
            button->SetMode(entry.mode);
            button->SetIcon(ResourceIcon(entry.iconId));
            button->SetToolTip(QString::fromLatin1(entry.toolTip));
            button->setGeometry(x, 0, ButtonWidth, Height);
            // Button() reads this map with at(), so every id used in connectCommands must appear
            // in one of the two tables.
            m_buttons.emplace(entry.id, button);
            x += ButtonWidth;
        }
    };
    addRow(FormatButtons);
    x += FindBoxGap;
    m_findBox = new QLineEdit(this);
    m_findBox->setGeometry(x, 0, FindBoxWidth, Height);
    // Sends the box's key presses to eventFilter before the line edit sees them, so Enter can run
    // a find.
    m_findBox->installEventFilter(this);
    x += FindBoxWidth;
    addRow(FindButtons);
}

void CFormatBar::addShortcuts() {
    // QShortcut's default context is its window, so these keys find while that window is active,
    // not only while the find box has focus.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_F3)}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &CFormatBar::FindNextInPage);
    }
}

void CFormatBar::connectCommands() {
    // activated is emitted only for user choices. The setCurrentIndex calls made while syncing
    // therefore do not send the selection's face or size back to the editor.
    connect(m_face, &QComboBox::activated, this, &CFormatBar::applyFace);
    connect(m_size, &QComboBox::activated, this, &CFormatBar::applySize);
    for (const ButtonId id : {BoldButton, ItalicButton, UnderlineButton})
        connect(Button(id), &CMacButton::clicked, this, [this, id] { applyEffect(id); });
    for (const ButtonId id : {AlignLeftButton, AlignCenterButton, AlignRightButton})
        connect(Button(id), &CMacButton::clicked, this, [this, id] { applyAlignment(id); });
    connect(Button(InsertPictureButton), &CMacButton::clicked, &m_editor,
            &CDiaryEditCtrl::InsertPicture);
    connect(Button(FontColorButton), &CMacButton::clicked, this, &CFormatBar::chooseFontColor);
    connect(Button(BackgroundColorButton), &CMacButton::clicked, this,
            &CFormatBar::chooseBackgroundColor);
    connect(Button(FindButton), &CMacButton::clicked, this, &CFormatBar::FindNextInPage);
    connect(Button(SearchAllButton), &CMacButton::clicked, this, &CFormatBar::searchAll);
    connect(&m_editor, &CDiaryEditCtrl::caretMoved, this, &CFormatBar::SyncWithSelection);
}

void CFormatBar::setTheme(int themeId) {
    m_themeId = themeId;
    for (const auto& [id, button] : m_buttons) {
        button->SetTheme(themeId);
        button->update();
    }
}

void CFormatBar::SyncWithSelection() {
    const QTextCharFormat format = m_editor.SelectionFormat();
    // The point size is converted to twips and then to list text. A size whose text begins no item
    // leaves the list where it was.
    const int twips = FormatRules::TwipsOfPoints(format.fontPointSize());
    selectFirstBeginningWith(*m_size, FormatRules::ListTextForTwips(twips));
    // Uses the format's first family, or an empty string when the format names none.
    selectFirstBeginningWith(*m_face, format.fontFamilies().toStringList().value(0));
    for (const ButtonId id : {BoldButton, ItalicButton, UnderlineButton})
        Button(id)->SetState(effectOf(format, id) ? CMacButton::Down : CMacButton::Normal, true);
    latchAlignment(alignmentButton(m_editor.alignment()));
}

void CFormatBar::FindNextInPage() {
    m_editor.FindInText(m_findBox->text(), true, m_themeId);
}

bool CFormatBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_findBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FindNextInPage();
            return true; // Enter must not reach the window, which would close
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CFormatBar::applyFace(int index) {
    QTextCharFormat change;
    // Only the family is set, so the change carries no other property.
    change.setFontFamilies({m_face->itemText(index)});
    m_editor.SetSelectionFormat(change);
    m_editor.setFocus();
}

void CFormatBar::applySize(int index) {
    // The item's number becomes twips through FormatRules, and dividing by TwipsPerPoint gives the
    // point size set in the change.
    const int twips = FormatRules::TwipsForListSize(m_size->itemText(index).toInt());
    QTextCharFormat change;
    change.setFontPointSize(static_cast<double>(twips) / FormatRules::TwipsPerPoint);
    m_editor.SetSelectionFormat(change);
    m_editor.setFocus();
}

void CFormatBar::applyEffect(ButtonId id) {
    // The button's state is read after the click has changed it. EffectAfterClick combines that
    // state with whether the selection has the effect now to give the value to set.
    const bool down = Button(id)->GetState() == CMacButton::Down;
    QTextCharFormat change;
    setEffect(change, id,
              FormatRules::EffectAfterClick(down, effectOf(m_editor.SelectionFormat(), id)));
    m_editor.SetSelectionFormat(change);
    m_editor.setFocus();
}

void CFormatBar::applyAlignment(ButtonId id) {
    // Latching here keeps exactly one alignment button down, the clicked one, without waiting for
    // a sync.
    latchAlignment(id);
    m_editor.SetParagraphAlignment(alignmentOf(id));
    m_editor.setFocus();
}

void CFormatBar::latchAlignment(ButtonId down) {
    for (const ButtonId id : {AlignLeftButton, AlignCenterButton, AlignRightButton})
        Button(id)->SetState(id == down ? CMacButton::Down : CMacButton::Normal, true);
}

// Text in the automatic colour starts the dialog at the editor's text colour.
void CFormatBar::chooseFontColor() {
    const QTextCharFormat format = m_editor.SelectionFormat();
    const QColor current = format.hasProperty(QTextFormat::ForegroundBrush)
                               ? format.foreground().color()
                               : m_editor.palette().color(QPalette::Text);
    // m_chooseColor is the dialog unless SetColorChooser replaced it. An invalid result leaves the
    // text unchanged.
    const QColor chosen = m_chooseColor(this, current);
    if (!chosen.isValid())
        return;
    QTextCharFormat change;
    change.setForeground(chosen);
    m_editor.SetSelectionFormat(change);
    m_editor.setFocus();
}

void CFormatBar::chooseBackgroundColor() {
    // The dialog always starts at white, not at the page's current background.
    const QColor chosen = m_chooseColor(this, QColor(Qt::white));
    if (chosen.isValid())
        m_editor.SetBackgroundColor(chosen);
}

void CFormatBar::searchAll() {
    // An empty box emits nothing, which keeps the signal's words non-empty.
    if (!m_findBox->text().isEmpty())
        emit searchAllRequested(m_findBox->text());
}
