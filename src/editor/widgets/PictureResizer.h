// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSizeF>

#include <optional>

class QMouseEvent;
class QPainter;
class QTextEdit;

namespace orendel {

// Resizing pictures of a text editor with the mouse. While the selection is
// exactly one picture, small handles mark its corners; dragging a handle
// scales the picture with its proportions kept, and the whole drag is one
// undo step. A click on a picture selects it. The editor passes its viewport
// mouse events and paints through this object.
class PictureResizer {
public:
    static constexpr int HandleSize = 7;
    static constexpr int MinimumSide = 4;

    enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

    explicit PictureResizer(QTextEdit& editor) : m_editor(editor) {}

    // The selected picture in viewport pixels, or an empty rectangle when the
    // selection is not exactly one picture.
    QRect selectedPictureRect() const;
    // The handle rectangle at `corner` of a picture shown at `picture`.
    static QRect handleRect(const QRect& picture, Corner corner);

    void paint(QPainter& painter) const;
    // Each returns true when it used the event, which the editor then drops.
    bool mousePress(const QMouseEvent& event);
    bool mouseMove(const QMouseEvent& event);
    bool mouseRelease(const QMouseEvent& event);

private:
    struct Drag {
        int position = 0;
        Corner corner = Corner::TopLeft;
        QPoint start;
        QSizeF startSize;
        bool changed = false;
    };

    QRect pictureRect(int position) const;
    std::optional<int> pictureAt(QPoint point) const;
    std::optional<Corner> handleAt(QPoint point) const;
    void selectPicture(int position);
    void resizeTo(QPoint point);
    void updateHoverCursor(QPoint point);

    QTextEdit& m_editor;
    std::optional<Drag> m_drag;
    bool m_hoverCursor = false;
};

} // namespace orendel
