/*
 * A text editor for one diary page that loads and saves the page as RTF, finds text with an offer
 * to wrap around, reports and changes character effects, alignment and bullets, and inserts
 * pictures chosen from a file. Mouse events go to m_resizer first, which can take them for
 * resizing a picture, and paint draws its handles over the text. A page written under another
 * password is shown empty and read-only with a note, until StreamInRtf or ClearPage leaves that
 * state. Key and mouse input ends in afterUserInput, which reports the caret through a queued
 * signal and keeps the context menu's bullet check in step.
 */
#include "CDiaryEditCtrl.h"

#include "editor/PageMimeData.h"
#include "editor/PagePictures.h"
#include "editor/PictureFile.h"
#include "editor/RtfReader.h"
#include "editor/RtfWriter.h"
#include "ui/CIconMenu.h"
#include "ui/CSkinMessageBox.h"
#include "ui/ThemePalette.h"
#include "ui/WaitCursor.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QPainter>
#include <QTextBlock>
#include <QTextList>

namespace {

// The height, in pixels, of each item of the context menu.
constexpr int MenuItemHeight = 21;

// The default file chooser, stored in m_chooseFile, which InsertPicture calls.
QString chooseWithDialog(QWidget* parent, const QString& filters) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filters);
}

} // namespace

QFont CDiaryEditCtrl::PageFont() {
    return QFont(QStringLiteral("Tahoma"), 9);
}

QString CDiaryEditCtrl::ForeignPageNote() {
    return QStringLiteral("This day was written under another password.");
}

CDiaryEditCtrl::CDiaryEditCtrl(QWidget* parent)
    : QTextEdit(parent), m_resizer(*this), m_chooseFile(chooseWithDialog),
      m_themeId(ThemePalette::Silver) {
    // The same font is given to the menu in buildMenu, which must therefore come after this.
    setFont(PageFont());
    // Mouse moves without a pressed button reach mouseMoveEvent and so m_resizer as well.
    viewport()->setMouseTracking(true);
    buildMenu();
    // The handles of a selected picture come and go with the selection.
    connect(this, &QTextEdit::selectionChanged, viewport(), qOverload<>(&QWidget::update));
}

void CDiaryEditCtrl::StreamInRtf(const QByteArray& bytes) {
    const WaitCursor wait;
    // Done before reading, so a page loaded after a foreign one is editable again.
    leaveForeignPage();
    RtfReader::read(bytes, *document());
    moveCursor(QTextCursor::Start);
}

QByteArray CDiaryEditCtrl::StreamOutRtf() const {
    return RtfWriter::write(*document());
}

void CDiaryEditCtrl::ClearPage() {
    leaveForeignPage();
    clear();
    // Without this, typing on the cleared page would keep the format of the last text.
    setCurrentCharFormat(QTextCharFormat());
}

bool CDiaryEditCtrl::IsPageEmpty() const {
    return toPlainText().isEmpty();
}

// The placeholder is only shown because clear() has just emptied the document; m_foreign lets
// leaveForeignPage undo the read-only state.
void CDiaryEditCtrl::ShowForeignPage() {
    clear();
    setReadOnly(true);
    setPlaceholderText(ForeignPageNote());
    m_foreign = true;
}

void CDiaryEditCtrl::leaveForeignPage() {
    if (!m_foreign)
        return;
    setReadOnly(false);
    setPlaceholderText(QString());
    m_foreign = false;
}

int CDiaryEditCtrl::FindInText(const QString& text, bool askAgain, int themeId) {
    if (text.isEmpty())
        return -1;
    const QTextCursor selection = textCursor();
    // With a selection, the search starts one past its start, so a repeated find moves on: a match
    // selected at 10 makes the next search begin at 11.
    const int start = selection.selectionStart() + (selection.hasSelection() ? 1 : 0);
    const int found = findFrom(text, start);
    if (found >= 0 || !askAgain)
        return found;
    // Searching from 0 first tells "no match anywhere" apart from "no match after the caret"; only
    // the second case asks.
    if (document()->find(text, 0).isNull()) {
        ShowSkinMessage(QStringLiteral("Not found!"), themeId);
        return -1;
    }
    if (!AskSkinYesNo(QStringLiteral("Search again from begin?"), themeId))
        return -1;
    moveCursor(QTextCursor::Start);
    // After moveCursor there is no selection, so the call searches from 0, and since a match was
    // just seen it returns it without asking again.
    return FindInText(text, askAgain, themeId);
}

int CDiaryEditCtrl::findFrom(const QString& text, int position) {
    const QTextCursor match = document()->find(text, position);
    if (match.isNull())
        return -1;
    // The match becomes the selection, which is what the next call's start is taken from.
    setTextCursor(match);
    noteCaretPosition();
    return match.selectionStart();
}

QTextCharFormat CDiaryEditCtrl::SelectionFormat() const {
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection())
        return resolvedFormat(currentCharFormat());
    QTextCursor first(document());
    // A cursor's format is that of the character before it, so start + 1 gives the first selected
    // character's format.
    first.setPosition(selection.selectionStart() + 1);
    QTextCharFormat format = resolvedFormat(first.charFormat());
    // An effect is reported only if all selected text has it; the rest of the format comes from
    // the first character.
    const Effects effects = selectionEffects(format);
    format.setFontWeight(effects.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(effects.italic);
    format.setFontUnderline(effects.underline);
    return format;
}

// The format with the page font filling in what it leaves open.
QTextCharFormat CDiaryEditCtrl::resolvedFormat(QTextCharFormat format) const {
    // Every field is set explicitly, so callers read concrete values instead of properties the
    // format leaves unset.
    const QFont font = format.font().resolve(document()->defaultFont());
    format.setFontFamilies({font.family()});
    format.setFontPointSize(font.pointSizeF());
    format.setFontWeight(font.weight());
    format.setFontItalic(font.italic());
    format.setFontUnderline(font.underline());
    return format;
}

// Pictures have no effects of their own and are passed over; a selection of
// pictures only keeps the effects of `first`.
CDiaryEditCtrl::Effects CDiaryEditCtrl::selectionEffects(const QTextCharFormat& first) const {
    Effects all{first.fontWeight() >= QFont::Bold, first.fontItalic(), first.fontUnderline()};
    const QTextCursor selection = textCursor();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    // Effects are ANDed over each fragment overlapping [start, end): a selection of bold "ab" and
    // plain "c" gives bold false.
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const bool inside =
                fragment.position() < end && fragment.position() + fragment.length() > start;
            if (!inside || fragment.charFormat().isImageFormat())
                continue;
            const QFont font = fragment.charFormat().font().resolve(document()->defaultFont());
            all.bold = all.bold && font.bold();
            all.italic = all.italic && font.italic();
            all.underline = all.underline && font.underline();
        }
    }
    return all;
}

void CDiaryEditCtrl::SetSelectionFormat(const QTextCharFormat& change) {
    // Applies to the selection, or to the typing format when nothing is selected.
    mergeCurrentCharFormat(change);
}

void CDiaryEditCtrl::SetParagraphAlignment(Qt::Alignment alignment) {
    if (!isReadOnly())
        setAlignment(alignment);
}

bool CDiaryEditCtrl::HasBullets() const {
    return textCursor().currentList() != nullptr;
}

void CDiaryEditCtrl::SetBullets(bool bullets) {
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    // One edit block, so adding or removing bullets over many paragraphs is a single undo step.
    cursor.beginEditBlock();
    if (bullets)
        cursor.createList(QTextListFormat::ListDisc);
    else
        removeBullets(cursor);
    cursor.endEditBlock();
}

// The paragraphs keep their own indent, which is what the page stores.
void CDiaryEditCtrl::removeBullets(const QTextCursor& selection) {
    const QTextBlock last = document()->findBlock(selection.selectionEnd());
    for (QTextBlock block = document()->findBlock(selection.selectionStart()); block.isValid();
         block = block.next()) {
        if (QTextList* list = block.textList()) {
            // The block format is read before remove() so that its own indent survives; clearing
            // the object index drops its link to the list.
            QTextBlockFormat format = block.blockFormat();
            list->remove(block);
            format.setObjectIndex(-1);
            QTextCursor(block).setBlockFormat(format);
        }
        // The last block of the selection is included before the walk stops.
        if (block == last)
            break;
    }
}

void CDiaryEditCtrl::SetBackgroundColor(const QColor& color) {
    QPalette palette = viewport()->palette();
    // The Base role of the viewport's palette is the page's background.
    palette.setColor(QPalette::Base, color);
    viewport()->setPalette(palette);
}

QColor CDiaryEditCtrl::BackgroundColor() const {
    return viewport()->palette().color(QPalette::Base);
}

bool CDiaryEditCtrl::InsertPicture() {
    if (isReadOnly())
        return false;
    const QString path = m_chooseFile(
        this, QStringLiteral("BMP File (*.bmp);;PNG and JPEG Files (*.png *.jpg *.jpeg)"));
    // An empty path, as from a cancelled dialog, inserts nothing and returns false.
    if (path.isEmpty())
        return false;
    const Result<QImage> picture = PictureFile::Load(path);
    // A failed load shows the error in a message in the current theme and leaves the page
    // unchanged.
    if (!picture) {
        ShowSkinMessage(QStringLiteral("The picture was not inserted.\n%1").arg(picture.error()),
                        m_themeId);
        return false;
    }
    QTextCursor cursor = textCursor();
    PagePictures::Insert(cursor, picture.value());
    // The cursor now sits after the picture; setting it back moves the caret there, which is then
    // reported.
    setTextCursor(cursor);
    noteCaretPosition();
    return true;
}

void CDiaryEditCtrl::SetTheme(int themeId) {
    // Kept for the messages InsertPicture shows later.
    m_themeId = themeId;
    m_menu->SetBackgroundColor(ThemePalette::colors(themeId).face);
}

void CDiaryEditCtrl::buildMenu() {
    m_menu = new CIconMenu(this);
    m_menu->setFont(font());
    m_menu->SetItemHeight(MenuItemHeight);
    m_cutItem = m_menu->AppendItem(CutItem, QStringLiteral("Cut"));
    m_copyItem = m_menu->AppendItem(CopyItem, QStringLiteral("Copy"));
    m_pasteItem = m_menu->AppendItem(PasteItem, QStringLiteral("Paste"));
    m_menu->addSeparator();
    m_insertItem = m_menu->AppendItem(InsertPictureItem, QStringLiteral("Insert a Picture"));
    m_bulletItem = m_menu->AppendItem(BulletStyleItem, QStringLiteral("Bullet Style"));
    // Checkable, so a click flips the check mark before runMenuCommand reads it.
    m_bulletItem->setCheckable(true);
    connect(m_menu, &QMenu::triggered, this, &CDiaryEditCtrl::runMenuCommand);
}

void CDiaryEditCtrl::runMenuCommand(const QAction* action) {
    switch (action->data().toInt()) {
    case CutItem:
        cut();
        break;
    case CopyItem:
        copy();
        break;
    case PasteItem:
        paste();
        break;
    case InsertPictureItem:
        InsertPicture();
        break;
    case BulletStyleItem:
        SetBullets(action->isChecked()); // the click has just flipped the check mark
        break;
    // Any other action changes nothing.
    default:
        break;
    }
}

void CDiaryEditCtrl::updateMenuStates() {
    const bool selected = textCursor().hasSelection();
    const bool editable = !isReadOnly();
    // Cut needs a selection and an editable page, copy only a selection; the states are refreshed
    // before each popup.
    m_cutItem->setEnabled(selected && editable);
    m_copyItem->setEnabled(selected);
    m_pasteItem->setEnabled(canPaste());
    m_insertItem->setEnabled(editable);
    m_bulletItem->setEnabled(editable);
    m_bulletItem->setChecked(HasBullets());
}

void CDiaryEditCtrl::contextMenuEvent(QContextMenuEvent* event) {
    updateMenuStates();
    m_menu->popup(event->globalPos());
    event->accept();
}

void CDiaryEditCtrl::keyPressEvent(QKeyEvent* event) {
    // The base handles the key first, so the caret has already moved when it is reported.
    QTextEdit::keyPressEvent(event);
    afterUserInput();
}

void CDiaryEditCtrl::mousePressEvent(QMouseEvent* event) {
    // A press taken by m_resizer never reaches the text edit, so the caret and selection stay as
    // they were; a left press is reported either way.
    if (!m_resizer.MousePress(*event))
        QTextEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        afterUserInput();
}

void CDiaryEditCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    QTextEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        afterUserInput();
}

void CDiaryEditCtrl::mouseMoveEvent(QMouseEvent* event) {
    if (!m_resizer.MouseMove(*event))
        QTextEdit::mouseMoveEvent(event);
    // Only a drag with the left button alone, not moves without a button, reports the caret.
    if (event->buttons() == Qt::LeftButton)
        afterUserInput();
}

void CDiaryEditCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_resizer.MouseRelease(*event))
        QTextEdit::mouseReleaseEvent(event);
}

void CDiaryEditCtrl::paintEvent(QPaintEvent* event) {
    QTextEdit::paintEvent(event);
    // Painted after the text, so the handles of a selected picture lie on top of it.
    QPainter painter(viewport());
    m_resizer.Paint(painter);
}

void CDiaryEditCtrl::afterUserInput() {
    noteCaretPosition();
    // The check mark follows the paragraph the caret is now in.
    m_bulletItem->setChecked(HasBullets());
}

// The report is queued, so that it arrives after the event that moved the
// caret has been handled completely.
void CDiaryEditCtrl::noteCaretPosition() {
    const QPoint caret = cursorRect().topLeft();
    // An unchanged position emits nothing, so a click that does not move the caret sends no
    // signal.
    if (caret == m_lastCaret)
        return;
    m_lastCaret = caret;
    QMetaObject::invokeMethod(
        this, [this, caret] { emit caretMoved(caret); }, Qt::QueuedConnection);
}

bool CDiaryEditCtrl::canInsertFromMimeData(const QMimeData* source) const {
    // Accepts the page's own data as well as whatever QTextEdit accepts.
    return PageMimeData::CanInsert(*source) || QTextEdit::canInsertFromMimeData(source);
}

void CDiaryEditCtrl::insertFromMimeData(const QMimeData* source) {
    QTextCursor cursor = textCursor();
    // Data that PageMimeData cannot insert goes to QTextEdit's insertion; otherwise the cursor
    // after the inserted content becomes the caret.
    if (!PageMimeData::Insert(*source, cursor)) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData* CDiaryEditCtrl::createMimeDataFromSelection() const {
    // Copying and dragging carry the selection as PageMimeData, which insertFromMimeData reads
    // back first.
    return new PageMimeData(textCursor());
}
