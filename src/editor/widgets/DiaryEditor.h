// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PictureResizer.h"

#include <QByteArray>
#include <QPoint>
#include <QTextEdit>

#include <functional>

class QAction;

namespace orendel {

class IconMenu;

// The diary page editor: rich text in the page font (Tahoma 9 pt), pictures
// that are resized by handles at their corners, a context menu, RTF streaming
// of the whole page, find in the page, and the formatting operations that the
// formatting bar applies. It reports caret moves after the user's key presses,
// left-button presses and left-button drags.
class DiaryEditor : public QTextEdit {
    Q_OBJECT
public:
    // Asks the user for a picture file; an empty path means cancelled.
    using FileChooser = std::function<QString(QWidget* parent, const QString& filters)>;

    static QFont pageFont();
    static QString foreignPageNote();

    explicit DiaryEditor(QWidget* parent = nullptr);

    // Replaces the page by `bytes`, RTF or plain text, with the wait cursor
    // showing meanwhile. Returns why the page could not be read whole, or an
    // empty string. The page counts as unmodified afterwards.
    QString streamInRtf(const QByteArray& bytes);
    // The whole page as RTF, for the caller to wrap and write.
    QByteArray streamOutRtf() const;
    // An empty page in the page font.
    void clearPage();
    // True when the page has no text, the case in which its file is deleted
    // rather than written.
    bool isPageEmpty() const;
    // The user changed the page since it was streamed in or last saved
    // (document()->setModified(false) marks it saved).
    bool isPageModified() const { return document()->isModified(); }
    // An empty, read-only page that only shows foreignPageNote(), for a day
    // written under another password; such a page must be neither saved nor
    // deleted. streamInRtf and clearPage end it.
    void showForeignPage();
    bool isForeignPage() const { return m_foreign; }

    // Finds `text` (not case-sensitive) from just after the selection's start
    // and selects it. Past the last match, with `askAgain`, the user is asked
    // whether to search again from the beginning, or told that the text
    // occurs nowhere. The match's position, or -1. The messages show the
    // editor's theme.
    int findInText(const QString& text, bool askAgain);

    // The selection's character format as the formatting bar shows it: font
    // and colour of its first character, bold, italic and underline only when
    // every selected character has them. Without a selection, the format of
    // the text typed next.
    QTextCharFormat selectionFormat() const;
    // Merges `change` into the selection, or into the format of the text
    // typed next when nothing is selected.
    void setSelectionFormat(const QTextCharFormat& change);
    // Aligns the paragraphs of the selection.
    void setParagraphAlignment(Qt::Alignment alignment);
    bool hasBullets() const;
    // Gives the paragraphs of the selection bullets, or takes them away.
    void setBullets(bool bullets);
    // The editor's background; it belongs to the editor, not to the page.
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const;

    // Asks for a picture file and puts the picture in at the caret at its
    // own size, replacing the selection. A file that gives no picture is
    // refused with a message. False when nothing was inserted.
    bool insertPicture();
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // Its background is the Face of the editor's theme.
    IconMenu* contextMenu() const { return m_menu; }

signals:
    // The caret moved to `caret` (viewport pixels). Emitted from the event
    // loop after the event that moved it, so the page is settled by then.
    void caretMoved(QPoint caret);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    struct Effects {
        bool bold = false;
        bool italic = false;
        bool underline = false;
    };

    QTextCharFormat resolvedFormat(QTextCharFormat format) const;
    Effects selectionEffects(const QTextCharFormat& first) const;
    void removeBullets(const QTextCursor& selection);
    void buildMenu();
    void updateMenuStates();
    void afterUserInput();
    void noteCaretPosition();
    void leaveForeignPage();
    int findFrom(const QString& text, int position);

    IconMenu* m_menu = nullptr;
    QAction* m_cutItem = nullptr;
    QAction* m_copyItem = nullptr;
    QAction* m_pasteItem = nullptr;
    QAction* m_insertItem = nullptr;
    QAction* m_bulletItem = nullptr;
    PictureResizer m_resizer;
    FileChooser m_chooseFile;
    QPoint m_lastCaret;
    bool m_foreign = false;
};

} // namespace orendel
