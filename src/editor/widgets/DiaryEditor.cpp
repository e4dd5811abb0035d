// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiaryEditor.h"

#include "editor/PageMimeData.h"
#include "editor/PagePictures.h"
#include "editor/PictureFile.h"
#include "editor/RtfReader.h"
#include "editor/RtfWriter.h"
#include "ui/IconMenu.h"
#include "ui/MessageBox.h"
#include "ui/Theme.h"
#include "ui/WaitCursor.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QPainter>
#include <QTextBlock>
#include <QTextList>

namespace orendel {

namespace {

constexpr int MenuItemHeight = 21;

// Returns an empty path on cancel, which insertPicture takes as no picture. The editor calls this
// through m_chooseFile, so it can be replaced.
QString chooseWithDialog(QWidget* parent, const QString& filters) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filters);
}

} // namespace

QFont DiaryEditor::pageFont() {
    return QFont(QStringLiteral("Tahoma"), 9);
}

QString DiaryEditor::foreignPageNote() {
    return QStringLiteral("This day was written under another password.");
}

DiaryEditor::DiaryEditor(QWidget* parent)
    : QTextEdit(parent), m_resizer(*this), m_chooseFile(chooseWithDialog) {
    setFont(pageFont());
    // Mouse tracking lets moves reach mouseMoveEvent, and so m_resizer, even with no button held.
    viewport()->setMouseTracking(true);
    buildMenu();
    // The handles of a selected picture come and go with the selection.
    connect(this, &QTextEdit::selectionChanged, viewport(), qOverload<>(&QWidget::update));
}

QString DiaryEditor::streamInRtf(const QByteArray& bytes) {
    const WaitCursor wait;
    // Leaving a foreign page first makes the editor writable again before the text is read.
    leaveForeignPage();
    const QString damage = RtfReader::read(bytes, *document());
    // A freshly loaded page counts as unchanged. The reader's damage text is returned to the
    // caller.
    document()->setModified(false);
    moveCursor(QTextCursor::Start);
    return damage;
}

QByteArray DiaryEditor::streamOutRtf() const {
    return RtfWriter::write(*document());
}

void DiaryEditor::clearPage() {
    leaveForeignPage();
    clear();
    // Resets the typing format, so text typed on the cleared page does not carry the last format
    // used.
    setCurrentCharFormat(QTextCharFormat());
    document()->setModified(false);
}

bool DiaryEditor::isPageEmpty() const {
    return toPlainText().isEmpty();
}

void DiaryEditor::showForeignPage() {
    clear();
    setReadOnly(true);
    setPlaceholderText(foreignPageNote());
    // The document stays empty so the placeholder note shows. m_foreign lets leaveForeignPage undo
    // exactly these settings.
    m_foreign = true;
}

void DiaryEditor::leaveForeignPage() {
    if (!m_foreign)
        return;
    setReadOnly(false);
    setPlaceholderText(QString());
    m_foreign = false;
}

// Returns the start of the match it selects, or -1 for empty text, no match or a declined restart.
int DiaryEditor::findInText(const QString& text, bool askAgain) {
    if (text.isEmpty())
        return -1;
    const QTextCursor selection = textCursor();
    // Starting one past the selection's start skips the match already selected. With "day"
    // selected from 10 to 13, the next search starts at 11; with no selection it starts at the
    // caret.
    const int start = selection.selectionStart() + (selection.hasSelection() ? 1 : 0);
    const int found = findFrom(text, start);
    if (found >= 0 || !askAgain)
        return found;
    // Searching the whole document from 0 tells "no match anywhere" apart from "no match after the
    // caret".
    if (document()->find(text, 0).isNull()) {
        showSkinMessage(QStringLiteral("Not found!"), this);
        return -1;
    }
    if (!askSkinYesNo(QStringLiteral("Search again from begin?"), this))
        return -1;
    // The recursion ends in one step: from the start, with no selection, the search begins at 0,
    // where a match is known to exist.
    moveCursor(QTextCursor::Start);
    return findInText(text, askAgain);
}

int DiaryEditor::findFrom(const QString& text, int position) {
    const QTextCursor match = document()->find(text, position);
    if (match.isNull())
        return -1;
    setTextCursor(match);
    noteCaretPosition();
    return match.selectionStart();
}

QTextCharFormat DiaryEditor::selectionFormat() const {
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection())
        return resolvedFormat(currentCharFormat());
    QTextCursor first(document());
    // charFormat gives the format of the character before the position, so one past the selection
    // start reads the first selected character.
    first.setPosition(selection.selectionStart() + 1);
    QTextCharFormat format = resolvedFormat(first.charFormat());
    // The effects are then narrowed to those that every selected text fragment has.
    const Effects effects = selectionEffects(format);
    format.setFontWeight(effects.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(effects.italic);
    format.setFontUnderline(effects.underline);
    return format;
}

// The format with the page font filling in what it leaves open.
QTextCharFormat DiaryEditor::resolvedFormat(QTextCharFormat format) const {
    // Properties the format leaves unset come from the document's default font. All five are
    // written back, so readers of the result see concrete values.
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
DiaryEditor::Effects DiaryEditor::selectionEffects(const QTextCharFormat& first) const {
    Effects all{first.fontWeight() >= QFont::Bold, first.fontItalic(), first.fontUnderline()};
    const QTextCursor selection = textCursor();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A fragment counts when its range overlaps the selection. For a selection from 5 to
            // 10, a fragment at 8 of length 4 counts, since 8 < 10 and 12 > 5, while a fragment at
            // 10 does not.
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

void DiaryEditor::setSelectionFormat(const QTextCharFormat& change) {
    // Without a selection this changes only the format for the next typed text; with one, the set
    // properties are merged into the selected text.
    mergeCurrentCharFormat(change);
}

void DiaryEditor::setParagraphAlignment(Qt::Alignment alignment) {
    if (!isReadOnly())
        setAlignment(alignment);
}

bool DiaryEditor::hasBullets() const {
    return textCursor().currentList() != nullptr;
}

void DiaryEditor::setBullets(bool bullets) {
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    // The edit block makes adding or removing bullets a single undo step.
    cursor.beginEditBlock();
    if (bullets)
        cursor.createList(QTextListFormat::ListDisc);
    else
        removeBullets(cursor);
    cursor.endEditBlock();
}

// The paragraphs keep their own indent, which is what the page stores.
void DiaryEditor::removeBullets(const QTextCursor& selection) {
    const QTextBlock last = document()->findBlock(selection.selectionEnd());
    // Runs from the block at the selection start through the block at its end, and stops there
    // even when later blocks follow.
    for (QTextBlock block = document()->findBlock(selection.selectionStart()); block.isValid();
         block = block.next()) {
        if (QTextList* list = block.textList()) {
            QTextBlockFormat format = block.blockFormat();
            // Removing the block from the list and then clearing the object index in its saved
            // format detaches the paragraph while keeping the rest of that format.
            list->remove(block);
            format.setObjectIndex(-1);
            QTextCursor(block).setBlockFormat(format);
        }
        if (block == last)
            break;
    }
}

void DiaryEditor::setBackgroundColor(const QColor& color) {
    QPalette palette = viewport()->palette();
    // The colour goes into the Base role of the viewport's palette, which backgroundColor reads
    // back.
    palette.setColor(QPalette::Base, color);
    viewport()->setPalette(palette);
}

QColor DiaryEditor::backgroundColor() const {
    return viewport()->palette().color(QPalette::Base);
}

bool DiaryEditor::insertPicture() {
    // Returns false without changes for a read-only page, a cancelled dialog or a picture that
    // fails to load; a load failure also shows PictureFile's error.
    if (isReadOnly())
        return false;
    const QString path = m_chooseFile(
        this, QStringLiteral("BMP File (*.bmp);;PNG and JPEG Files (*.png *.jpg *.jpeg)"));
    if (path.isEmpty())
        return false;
    const Result<QImage> picture = PictureFile::load(path);
    if (!picture) {
        showSkinMessage(QStringLiteral("The picture was not inserted.\n%1").arg(picture.error()),
                        this);
        return false;
    }
    QTextCursor cursor = textCursor();
    PagePictures::insert(cursor, picture.value());
    // The cursor, as PagePictures::insert left it, is applied back to the editor before the caret
    // report.
    setTextCursor(cursor);
    noteCaretPosition();
    return true;
}

bool DiaryEditor::event(QEvent* event) {
    // On events that Theme::affects, the menu's background is refreshed before QTextEdit handles
    // the event.
    if (Theme::affects(event))
        m_menu->setBackgroundColor(Theme::colorsOf(this).face);
    return QTextEdit::event(event);
}

void DiaryEditor::buildMenu() {
    m_menu = new IconMenu(this);
    m_menu->setBackgroundColor(Theme::colorsOf(this).face);
    m_menu->setFont(font());
    m_menu->setItemHeight(MenuItemHeight);
    m_cutItem = m_menu->addAction(QStringLiteral("Cut"), this, &QTextEdit::cut);
    m_copyItem = m_menu->addAction(QStringLiteral("Copy"), this, &QTextEdit::copy);
    m_pasteItem = m_menu->addAction(QStringLiteral("Paste"), this, &QTextEdit::paste);
    m_menu->addSeparator();
    m_insertItem =
        m_menu->addAction(QStringLiteral("Insert a Picture"), this, &DiaryEditor::insertPicture);
    m_bulletItem = m_menu->addAction(QStringLiteral("Bullet Style"));
    m_bulletItem->setCheckable(true);
    // The click has just flipped the check mark.
    connect(m_bulletItem, &QAction::triggered, this, &DiaryEditor::setBullets);
}

void DiaryEditor::updateMenuStates() {
    // Copy needs only a selection, while Cut also needs an editable page. The bullet mark mirrors
    // the caret's paragraph.
    const bool selected = textCursor().hasSelection();
    const bool editable = !isReadOnly();
    m_cutItem->setEnabled(selected && editable);
    m_copyItem->setEnabled(selected);
    m_pasteItem->setEnabled(canPaste());
    m_insertItem->setEnabled(editable);
    m_bulletItem->setEnabled(editable);
    m_bulletItem->setChecked(hasBullets());
}

void DiaryEditor::contextMenuEvent(QContextMenuEvent* event) {
    // States are refreshed just before each popup, since the selection or the read-only state may
    // have changed since the last one.
    updateMenuStates();
    m_menu->popup(event->globalPos());
    event->accept();
}

void DiaryEditor::keyPressEvent(QKeyEvent* event) {
    // Tab types a tab into the page; Ctrl+Tab and Ctrl+Shift+Tab leave it.
    const bool leave = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
                       event->modifiers().testFlag(Qt::ControlModifier);
    if (leave) {
        const bool back =
            event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
        QWidget::focusNextPrevChild(!back); // QTextEdit's own refuses while Tab types
        return;
    }
    QTextEdit::keyPressEvent(event);
    afterUserInput();
}

void DiaryEditor::mousePressEvent(QMouseEvent* event) {
    // The resizer sees the press first; when it takes the press, QTextEdit never gets it. Only
    // left presses report the caret.
    if (!m_resizer.mousePress(*event))
        QTextEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        afterUserInput();
}

void DiaryEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    QTextEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        afterUserInput();
}

void DiaryEditor::mouseMoveEvent(QMouseEvent* event) {
    if (!m_resizer.mouseMove(*event))
        QTextEdit::mouseMoveEvent(event);
    // Only a move with the left button alone held, a drag, reports the caret.
    if (event->buttons() == Qt::LeftButton)
        afterUserInput();
}

void DiaryEditor::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_resizer.mouseRelease(*event))
        QTextEdit::mouseReleaseEvent(event);
}

void DiaryEditor::paintEvent(QPaintEvent* event) {
    QTextEdit::paintEvent(event);
    QPainter painter(viewport());
    m_resizer.paint(painter);
}

void DiaryEditor::afterUserInput() {
    // Reports the caret and keeps the menu's bullet mark in step after keys and clicks.
    noteCaretPosition();
    m_bulletItem->setChecked(hasBullets());
}

// The report is queued, so that it arrives after the event that moved the
// caret has been handled completely.
void DiaryEditor::noteCaretPosition() {
    const QPoint caret = cursorRect().topLeft();
    // Only a change in the caret rectangle's top-left is reported. m_lastCaret is updated at once,
    // so repeated calls before the queued emit still send one report.
    if (caret == m_lastCaret)
        return;
    m_lastCaret = caret;
    QMetaObject::invokeMethod(
        this, [this, caret] { emit caretMoved(caret); }, Qt::QueuedConnection);
}

bool DiaryEditor::canInsertFromMimeData(const QMimeData* source) const {
    return PageMimeData::canInsert(*source) || QTextEdit::canInsertFromMimeData(source);
}

void DiaryEditor::insertFromMimeData(const QMimeData* source) {
    QTextCursor cursor = textCursor();
    // When PageMimeData cannot insert the data, QTextEdit's own insertion runs instead. Otherwise
    // the updated cursor is applied and scrolled into view.
    if (!PageMimeData::insert(*source, cursor)) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData* DiaryEditor::createMimeDataFromSelection() const {
    // The caller takes ownership of the returned object, which is built from the current
    // selection.
    return new PageMimeData(textCursor());
}

} // namespace orendel
