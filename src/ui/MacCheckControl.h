// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ThemePalette.h"

#include <QWidget>

namespace orendel {

// What the Mac-style check box and radio button share: a 12x12 mark box at
// the left edge (or the right edge with left text), the text beside it in the
// colours of its theme, and the pressed and checked flags. clicked() is the click
// notification: it comes when a left-button press on the control ends, also
// when the button is let go away from it; the keyboard never sends it.
class MacCheckControl : public QWidget {
    Q_OBJECT
public:
    static constexpr int BoxSize = 12;

    // Repaints the box when the check changes; sends no notification.
    void setCheck(bool checked);
    bool check() const { return m_checked; }
    // The left button or the space bar is held on the control.
    bool isPressed() const { return m_pressed; }

    void setText(const QString& text);
    QString text() const { return m_text; }
    // The box at the right edge and the text from the left edge.
    void setLeftText(bool leftText);
    bool hasLeftText() const { return m_leftText; }
    // Marks without the 3-D bevel.
    void setFlat(bool flat);
    bool isFlat() const { return m_flat; }

signals:
    void clicked();

protected:
    MacCheckControl(const QString& text, QWidget* parent);

    // A release over the control after a press on it.
    virtual void clickedInside() = 0;

    ThemeColors themeColors() const;
    QRect boxRect() const;
    QRect textRect() const;
    QColor textColor() const;
    // The erase with the dialog's Face brush that comes before every paint.
    void eraseBackground(QPainter& painter) const;
    bool holdsMouse() const { return m_holdsMouse; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void setPressed(bool pressed);
    void updateBox();

    QString m_text;
    bool m_leftText = false;
    bool m_flat = false;
    bool m_pressed = false;
    bool m_checked = false;
    // A left-button press on the control is under way.
    bool m_holdsMouse = false;
};

} // namespace orendel
