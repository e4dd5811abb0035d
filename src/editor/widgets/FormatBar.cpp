// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormatBar.h"

#include "DiaryEditor.h"
#include "editor/FormatRules.h"
#include "ui/MacButton.h"
#include "ui/ResourceIcon.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>

#include <array>
#include <span>
#include <utility>

namespace orendel {

namespace {

// Pixel widths of the bar's parts. The constructor adds them up into the bar's fixed width: 150 +
// 45 for the lists, 9 × 22 + 5 + 5 for the format buttons, 10 + 135 for the find box, and 2 × 22
// for the find buttons, which gives 592 pixels.
constexpr int FaceListWidth = 150;
constexpr int SizeListWidth = 45;
constexpr int ButtonWidth = 22;
constexpr int FindBoxWidth = 135;
constexpr int FindBoxGap = 10;

// One button of a row. gapBefore is the number of blank pixels left before the button, and it
// opens a new group.
struct ButtonEntry {
    FormatBar::Button id;
    Icon icon;
    const char* toolTip;
    MacButton::Mode mode;
    int gapBefore;
};

// Array order is the left-to-right order on the bar, which differs from the enum order. The
// 5-pixel gaps before AlignLeft and InsertPicture split the row into effects, alignment and the
// rest.
constexpr std::array<ButtonEntry, 9> FormatButtons{{
    {FormatBar::Button::Bold, Icon::Bold, "Bold", MacButton::Mode::Toggle, 0},
    {FormatBar::Button::Italic, Icon::Italic, "Italic", MacButton::Mode::Toggle, 0},
    {FormatBar::Button::Underline, Icon::Underline, "Underline", MacButton::Mode::Toggle, 0},
    {FormatBar::Button::AlignLeft, Icon::AlignLeft, "Align Left", MacButton::Mode::Latch, 5},
    {FormatBar::Button::AlignCenter, Icon::AlignCenter, "Align Center", MacButton::Mode::Latch, 0},
    {FormatBar::Button::AlignRight, Icon::AlignRight, "Align Right", MacButton::Mode::Latch, 0},
    {FormatBar::Button::InsertPicture, Icon::Picture, "Insert a Picture", MacButton::Mode::Push, 5},
    {FormatBar::Button::FontColor, Icon::FontColor, "Font Color", MacButton::Mode::Push, 0},
    {FormatBar::Button::BackgroundColor, Icon::BackgroundColor, "Background Color",
     MacButton::Mode::Push, 0},
}};

// Placed after the find box, so they act on its text.
constexpr std::array<ButtonEntry, 2> FindButtons{{
    {FormatBar::Button::Find, Icon::FindInPage, "Find words in text (CTRL+F3)",
     MacButton::Mode::Push, 0},
    {FormatBar::Button::SearchAll, Icon::SearchAll, "Search words in all diaries",
     MacButton::Mode::Push, 0},
}};

// Point sizes offered by the size list. The constructor selects "9", the page font's size.
constexpr std::array<int, 14> ListSizes{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30};

// The colour dialog's custom colours: the program's own shades, then white.
constexpr std::array<QRgb, 16> CustomColors{
    qRgb(224, 223, 227), qRgb(131, 153, 177), qRgb(157, 185, 200), qRgb(162, 200, 169),
    qRgb(207, 175, 183), qRgb(236, 213, 157), qRgb(236, 233, 216), qRgb(255, 255, 255),
    qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 255),
    qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 255)};

// The custom colours are set on every call because QColorDialog keeps them process-wide. A
// cancelled dialog returns an invalid QColor, which the callers treat as "nothing chosen".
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
    // When the list already shows exactly this text, it keeps its current item instead of jumping
    // to the first prefix match, which could be a different item.
    if (list.currentText() == text)
        return;
    const int index = list.findText(text, Qt::MatchStartsWith);
    if (index >= 0)
        list.setCurrentIndex(index);
}

// Bold is read as weight ≥ QFont::Bold, so a semibold selection shows the Bold button up. Every id
// other than Bold and Italic reads underline, so callers pass only the three effect ids.
bool effectOf(const QTextCharFormat& format, FormatBar::Button id) {
    switch (id) {
    case FormatBar::Button::Bold:
        return format.fontWeight() >= QFont::Bold;
    case FormatBar::Button::Italic:
        return format.fontItalic();
    default:
        return format.fontUnderline();
    }
}

// Turning bold off sets QFont::Normal, so a heavier weight such as Black also becomes Normal.
void setEffect(QTextCharFormat& format, FormatBar::Button id, bool on) {
    switch (id) {
    case FormatBar::Button::Bold:
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        break;
    case FormatBar::Button::Italic:
        format.setFontItalic(on);
        break;
    default:
        format.setFontUnderline(on);
        break;
    }
}

// Right is tested before centre. Any other alignment, justified included, shows as left.
FormatBar::Button alignmentButton(Qt::Alignment alignment) {
    if (alignment & Qt::AlignRight)
        return FormatBar::Button::AlignRight;
    if (alignment & Qt::AlignHCenter)
        return FormatBar::Button::AlignCenter;
    return FormatBar::Button::AlignLeft;
}

Qt::Alignment alignmentOf(FormatBar::Button id) {
    if (id == FormatBar::Button::AlignRight)
        return Qt::AlignRight;
    if (id == FormatBar::Button::AlignCenter)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

} // namespace

// `x` is the running left edge. Each build step places its widgets at `x` and advances it, so the
// final `x` is the bar's width. The sync at the end makes the bar show the editor's state from the
// start.
FormatBar::FormatBar(DiaryEditor& editor, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_chooseColor(chooseWithDialog) {
    int x = 0;
    buildLists(x);
    buildButtons(x);
    setFixedSize(x, Height);
    addShortcuts();
    connectCommands();
    syncWithSelection();
}

void FormatBar::buildLists(int& x) {
    m_face = new QComboBox(this);
    QStringList families = QFontDatabase::families();
    families.removeDuplicates();
    // The page font's family is added so the list contains it even when the font database does
    // not.
    families.append(DiaryEditor::pageFont().family());
    families.sort(Qt::CaseInsensitive);
    m_face->addItems(families);
    // Needs the sorted list built above so that the page family's index is found.
    m_face->setCurrentIndex(m_face->findText(DiaryEditor::pageFont().family()));
    m_face->setGeometry(x, 0, FaceListWidth, Height);
    x += FaceListWidth;

    m_size = new QComboBox(this);
    for (const int size : ListSizes)
        m_size->addItem(QString::number(size));
    // Matches the 9 pt page font, so a new page shows the right size.
    m_size->setCurrentText(QStringLiteral("9"));
    m_size->setGeometry(x, 0, SizeListWidth, Height);
    x += SizeListWidth;
}

void FormatBar::buildButtons(int& x) {
    // Captures `x` by reference. Each button first skips its gap, then takes ButtonWidth pixels.
    // All 11 ids end up in m_buttons, which is what button()'s at() relies on.
    const auto addRow = [&](std::span<const ButtonEntry> entries) {
        for (const ButtonEntry& entry : entries) {
            x += entry.gapBefore;
            auto* button = new MacButton(this);
            button->setMode(entry.mode);
            button->setIcon(resourceIcon(entry.icon));
            button->setToolTip(QString::fromLatin1(entry.toolTip));
            button->setGeometry(x, 0, ButtonWidth, Height);
            m_buttons.emplace(entry.id, button);
            x += ButtonWidth;
        }
    };
    addRow(FormatButtons);
    x += FindBoxGap;
    m_findBox = new QLineEdit(this);
    m_findBox->setGeometry(x, 0, FindBoxWidth, Height);
    // Lets eventFilter catch Return and Enter typed in the box.
    m_findBox->installEventFilter(this);
    x += FindBoxWidth;
    addRow(FindButtons);
}

void FormatBar::addShortcuts() {
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_F3)}) {
        // Parented to the bar with the default window context, so F3 and Ctrl+F3 work anywhere in
        // the window while the bar is visible.
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &FormatBar::findNextInPage);
    }
    // Ctrl+B, Ctrl+I and Ctrl+U in the page, as in every rich-text editor.
    const std::array<std::pair<Qt::Key, Button>, 3> effectKeys{
        {{Qt::Key_B, Button::Bold}, {Qt::Key_I, Button::Italic}, {Qt::Key_U, Button::Underline}}};
    for (const auto& [key, id] : effectKeys) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), &m_editor);
        // Parented to the editor with WidgetShortcut, so these keys format only while the page has
        // focus.
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, id] { toggleEffect(id); });
    }
}

void FormatBar::connectCommands() {
    // activated fires only on the user's choice, not on setCurrentIndex. Because of this,
    // syncWithSelection changing the lists never writes a format back into the page.
    connect(m_face, &QComboBox::activated, this, &FormatBar::applyFace);
    connect(m_size, &QComboBox::activated, this, &FormatBar::applySize);
    for (const Button id : {Button::Bold, Button::Italic, Button::Underline})
        connect(button(id), &MacButton::clicked, this, [this, id] { applyEffect(id); });
    for (const Button id : {Button::AlignLeft, Button::AlignCenter, Button::AlignRight})
        connect(button(id), &MacButton::clicked, this, [this, id] { applyAlignment(id); });
    connect(button(Button::InsertPicture), &MacButton::clicked, &m_editor,
            &DiaryEditor::insertPicture);
    connect(button(Button::FontColor), &MacButton::clicked, this, &FormatBar::chooseFontColor);
    connect(button(Button::BackgroundColor), &MacButton::clicked, this,
            &FormatBar::chooseBackgroundColor);
    connect(button(Button::Find), &MacButton::clicked, this, &FormatBar::findNextInPage);
    connect(button(Button::SearchAll), &MacButton::clicked, this, &FormatBar::searchAll);
    // Every caret move the editor reports refreshes the lists and buttons.
    connect(&m_editor, &DiaryEditor::caretMoved, this, &FormatBar::syncWithSelection);
}

void FormatBar::syncWithSelection() {
    const QTextCharFormat format = m_editor.selectionFormat();
    // The size goes from points to twips and on to a list text through FormatRules. A size not in
    // the list leaves the list's selection as it was.
    const int twips = FormatRules::twipsOfPoints(format.fontPointSize());
    selectFirstBeginningWith(*m_size, FormatRules::listTextForTwips(twips));
    selectFirstBeginningWith(*m_face, format.fontFamilies().toStringList().value(0));
    for (const Button id : {Button::Bold, Button::Italic, Button::Underline})
        button(id)->setState(
            effectOf(format, id) ? MacButton::State::Down : MacButton::State::Normal, true);
    // Uses the alignment of the paragraph that holds the caret.
    latchAlignment(alignmentButton(m_editor.alignment()));
}

void FormatBar::findNextInPage() {
    m_editor.findInText(m_findBox->text(), true);
}

bool FormatBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_findBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            findNextInPage();
            // Consumes the key. Other keys fall through to normal handling.
            return true; // Enter must not reach the window, which would close
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FormatBar::applyFace(int index) {
    QTextCharFormat change;
    // The change carries only the family, so merging it keeps size, colour and effects.
    change.setFontFamilies({m_face->itemText(index)});
    m_editor.setSelectionFormat(change);
    // Gives the keyboard back to the page so typing continues after a choice in the list.
    m_editor.setFocus();
}

void FormatBar::applySize(int index) {
    // The list number is turned into twips by FormatRules' rule and then back into points. The
    // cast to double keeps fractional points that integer division would drop.
    const int twips = FormatRules::twipsForListSize(m_size->itemText(index).toInt());
    QTextCharFormat change;
    change.setFontPointSize(static_cast<double>(twips) / FormatRules::TwipsPerPoint);
    m_editor.setSelectionFormat(change);
    m_editor.setFocus();
}

void FormatBar::applyEffect(Button id) {
    // The button's state after the click and the selection's current effect together decide the
    // new effect, through FormatRules::effectAfterClick.
    const bool down = button(id)->state() == MacButton::State::Down;
    QTextCharFormat change;
    setEffect(change, id,
              FormatRules::effectAfterClick(down, effectOf(m_editor.selectionFormat(), id)));
    m_editor.setSelectionFormat(change);
    m_editor.setFocus();
}

// The key's way: on when the selection's first character lacks the effect,
// off when it has it; the bar then shows the result.
void FormatBar::toggleEffect(Button id) {
    QTextCharFormat change;
    setEffect(change, id, !effectOf(m_editor.selectionFormat(), id));
    m_editor.setSelectionFormat(change);
    // A key press does not go through the buttons, so they are updated here.
    syncWithSelection();
}

void FormatBar::applyAlignment(Button id) {
    // Latching first shows the new alignment at once, and leaves exactly one alignment button
    // down.
    latchAlignment(id);
    m_editor.setParagraphAlignment(alignmentOf(id));
    m_editor.setFocus();
}

void FormatBar::latchAlignment(Button down) {
    for (const Button id : {Button::AlignLeft, Button::AlignCenter, Button::AlignRight})
        button(id)->setState(id == down ? MacButton::State::Down : MacButton::State::Normal, true);
}

// Text in the automatic colour starts the dialog at the editor's text colour.
void FormatBar::chooseFontColor() {
    const QTextCharFormat format = m_editor.selectionFormat();
    // Without an explicit foreground property the text uses the automatic colour, so the dialog
    // starts at the palette's Text colour instead.
    const QColor current = format.hasProperty(QTextFormat::ForegroundBrush)
                               ? format.foreground().color()
                               : m_editor.palette().color(QPalette::Text);
    const QColor chosen = m_chooseColor(this, current);
    // Cancelled: the page is left untouched.
    if (!chosen.isValid())
        return;
    QTextCharFormat change;
    change.setForeground(chosen);
    m_editor.setSelectionFormat(change);
    m_editor.setFocus();
}

void FormatBar::chooseBackgroundColor() {
    // The dialog always starts at white, whatever the current background is.
    const QColor chosen = m_chooseColor(this, QColor(Qt::white));
    if (chosen.isValid())
        m_editor.setBackgroundColor(chosen);
}

void FormatBar::searchAll() {
    // An empty box emits nothing, which keeps the signal's promise of non-empty words. Text made
    // only of spaces still passes.
    if (!m_findBox->text().isEmpty())
        emit searchAllRequested(m_findBox->text());
}

} // namespace orendel
