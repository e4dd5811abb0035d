// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureResizer.h"

#include "editor/PagePictures.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace orendel {

namespace {

using Corner = PictureResizer::Corner;
// Order used both for painting and for hit tests. When handles overlap on a small picture, the
// first corner listed wins.
constexpr Corner Corners[] = {Corner::TopLeft, Corner::TopRight, Corner::BottomLeft,
                              Corner::BottomRight};

bool isRight(Corner corner) {
    return corner == Corner::TopRight || corner == Corner::BottomRight;
}

bool isBottom(Corner corner) {
    return corner == Corner::BottomLeft || corner == Corner::BottomRight;
}

// Each handle is a one-pixel black frame around a white fill.
const QColor HandleFrame(0, 0, 0);
const QColor HandleFill(255, 255, 255);

} // namespace

QRect PictureResizer::selectedPictureRect() const {
    const QTextCursor cursor = m_editor.textCursor();
    const int start = cursor.selectionStart();
    // Exactly one selected character. pictureRect still returns empty unless that character is a
    // picture.
    if (cursor.selectionEnd() - start != 1)
        return {};
    return pictureRect(start);
}

QRect PictureResizer::handleRect(const QRect& picture, Corner corner) {
    // right() is left + width − 1, so the handle's far edge lies on the picture's last column. For
    // example, left 10 and width 100 give x = 103, covering 103–109.
    const int x = isRight(corner) ? picture.right() + 1 - HandleSize : picture.left();
    const int y = isBottom(corner) ? picture.bottom() + 1 - HandleSize : picture.top();
    return {x, y, HandleSize, HandleSize};
}

void PictureResizer::paint(QPainter& painter) const {
    const QRect picture = selectedPictureRect();
    if (picture.isEmpty())
        return;
    painter.save();
    // Hard pixel edges for the handles. save/restore leaves the caller's painter as it was.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Corner corner : Corners) {
        const QRect handle = handleRect(picture, corner);
        painter.fillRect(handle, HandleFrame);
        painter.fillRect(handle.adjusted(1, 1, -1, -1), HandleFill);
    }
    painter.restore();
}

bool PictureResizer::mousePress(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton)
        return false;
    const QPoint point = event.position().toPoint();
    // A handle exists only while one picture is selected, so the dereference on the next lines
    // always finds a picture format. The drag records the start point and the size shown then, and
    // changed = false makes the first resize open a new undo step.
    if (const auto corner = handleAt(point)) {
        const int position = m_editor.textCursor().selectionStart();
        const QTextImageFormat format = *PagePictures::formatAt(*m_editor.document(), position);
        m_drag = Drag{position, *corner, point,
                      PagePictures::displaySize(*m_editor.document(), format), false};
        return true;
    }
    // A press on a picture that is already selected may start dragging it
    // away, and a press with Shift extends the selection, as the editor does.
    const auto picture = pictureAt(point);
    // Declines when no picture was hit, when a picture is already selected (so the editor can drag
    // it), or when any modifier is held.
    if (!picture || !selectedPictureRect().isEmpty() || event.modifiers() != Qt::NoModifier)
        return false;
    selectPicture(*picture);
    return true;
}

bool PictureResizer::mouseMove(const QMouseEvent& event) {
    const QPoint point = event.position().toPoint();
    // With no drag, only the hover cursor changes, and the editor still gets the move for its own
    // selection.
    if (!m_drag) {
        updateHoverCursor(point);
        return false;
    }
    resizeTo(point);
    return true;
}

bool PictureResizer::mouseRelease(const QMouseEvent& event) {
    // Only the left button ends a drag.
    if (!m_drag || event.button() != Qt::LeftButton)
        return false;
    m_drag.reset();
    return true;
}

// Pictures sit on the base line of their line, as wide and high as their
// format says.
QRect PictureResizer::pictureRect(int position) const {
    const QTextDocument& document = *m_editor.document();
    const auto format = PagePictures::formatAt(document, position);
    // Not a picture, or no layout yet: empty rectangle.
    if (!format)
        return {};
    const QTextBlock block = document.findBlock(position);
    const QRectF blockRect = document.documentLayout()->blockBoundingRect(block);
    const int offset = position - block.position();
    const QTextLine line = block.layout()->lineForTextPosition(offset);
    if (!line.isValid())
        return {};
    const QSizeF size = PagePictures::displaySize(document, *format);
    // The top is the baseline minus the picture's height. For example, line y 30, ascent 12 and
    // height 40 put the top at 2 in block coordinates.
    const QPointF topLeft(line.cursorToX(offset), line.y() + line.ascent() - size.height());
    const QPoint scroll(m_editor.horizontalScrollBar()->value(),
                        m_editor.verticalScrollBar()->value());
    // Block rectangles are in document coordinates. Subtracting the scroll bar values gives
    // viewport pixels.
    return QRectF(blockRect.topLeft() + topLeft, size).toRect().translated(-scroll);
}

// The hit position lies before or after the picture that was hit.
std::optional<int> PictureResizer::pictureAt(QPoint point) const {
    const QPoint scroll(m_editor.horizontalScrollBar()->value(),
                        m_editor.verticalScrollBar()->value());
    // FuzzyHit returns the nearest character boundary. A hit on a picture's right half lands after
    // it, so the position before is tried too, and each candidate must really contain the point.
    const int hit = m_editor.document()->documentLayout()->hitTest(point + scroll, Qt::FuzzyHit);
    for (const int position : {hit, hit - 1}) {
        if (position >= 0 && pictureRect(position).contains(point))
            return position;
    }
    return std::nullopt;
}

std::optional<PictureResizer::Corner> PictureResizer::handleAt(QPoint point) const {
    const QRect picture = selectedPictureRect();
    if (picture.isEmpty())
        return std::nullopt;
    for (const Corner corner : Corners) {
        if (handleRect(picture, corner).contains(point))
            return corner;
    }
    return std::nullopt;
}

void PictureResizer::selectPicture(int position) {
    QTextCursor cursor = m_editor.textCursor();
    cursor.setPosition(position);
    // The anchor stays before the picture and the cursor moves past it, which selects the one
    // character.
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    m_editor.setTextCursor(cursor);
}

// The side that follows the pointer further sets the scale; the first change
// of a drag opens an undo step that the later ones join.
void PictureResizer::resizeTo(QPoint point) {
    Drag& drag = *m_drag;
    const QPoint moved = point - drag.start;
    // Each delta is positive when the pointer moves outward from the dragged corner.
    const double dx = isRight(drag.corner) ? moved.x() : -moved.x();
    const double dy = isBottom(drag.corner) ? moved.y() : -moved.y();
    const QSizeF& size = drag.startSize;
    // Scaling both sides by the larger ratio keeps the proportions. For example, 200×100 dragged
    // by (+20, +30) from BottomRight gives max(1.1, 1.3), which makes it 260×130.
    const double scale =
        std::max((size.width() + dx) / size.width(), (size.height() + dy) / size.height());
    // Pictures shrink no further than MinimumSide pixels on their shorter side.
    const double smallest = std::min(MinimumSide / std::min(size.width(), size.height()), 1.0);
    const double applied = std::max(scale, smallest);
    const QSizeF target(std::round(size.width() * applied), std::round(size.height() * applied));

    // A separate cursor on the document, so the editor's own selection of the picture stays as it
    // is.
    QTextCursor cursor(m_editor.document());
    cursor.setPosition(drag.position);
    cursor.setPosition(drag.position + 1, QTextCursor::KeepAnchor);
    QTextImageFormat format = *PagePictures::formatAt(*m_editor.document(), drag.position);
    // An unchanged size writes nothing, so no empty undo step is made.
    if (QSizeF(format.width(), format.height()) == target)
        return;
    format.setWidth(target.width());
    format.setHeight(target.height());
    // Later moves join the block opened by the first change, which makes the whole drag one undo
    // step.
    if (drag.changed)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    cursor.setCharFormat(format);
    cursor.endEditBlock();
    drag.changed = true;
    // Repaints so the handles follow the new size.
    m_editor.viewport()->update();
}

void PictureResizer::updateHoverCursor(QPoint point) {
    const auto corner = handleAt(point);
    QWidget& viewport = *m_editor.viewport();
    if (corner) {
        // TopLeft and BottomRight lie on the falling diagonal.
        const bool falling = *corner == Corner::TopLeft || *corner == Corner::BottomRight;
        viewport.setCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
        m_hoverCursor = true;
    } else if (m_hoverCursor) {
        viewport.setCursor(m_editor.isReadOnly() ? Qt::ArrowCursor : Qt::IBeamCursor);
        m_hoverCursor = false;
    }
}

} // namespace orendel
