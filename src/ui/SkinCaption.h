// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

#include <array>

namespace orendel {

// The caption strip of a skinned window: a gradient 25 pixels high in the
// colours of its window's theme, under the title and the caption icon. Only
// Silver and Green have a gradient; under another theme the strip keeps the
// one it showed, or shows nothing if it never had one. A left-button
// drag that starts in its top 24 rows moves the window, unless the window is
// maximised or another button or a modifier key is held.
class SkinCaption : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 25;
    static constexpr int Width = 1600;
    using Gradient = std::array<QColor, Height>;

    explicit SkinCaption(QWidget* parent);

    // A press in the drag band is under way and may still move the window.
    bool isDragging() const { return m_dragging; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The gradient of a theme, row by row from the top; null for themes without one.
    static const Gradient* gradientOf(int themeId);
    static bool inDragBand(QPoint pos);
    void followTheme();

    const Gradient* m_gradient = nullptr;
    bool m_dragging = false;
};

} // namespace orendel
