// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ThemePalette.h"

#include <QAbstractButton>
#include <QImage>
#include <QTimer>

namespace orendel {

class GdiPainter;

// The program's push button: a rounded, shaded face in the colours of its theme,
// an orange ring while the pointer is over it or it is down, an optional 16x16
// icon left of the text, a tooltip and three click modes. clicked() is the
// click notification: it comes when the left button is released over the
// button (a double click counts as a second press).
class MacButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Mode {
        Push,   // down while pressed
        Toggle, // each click flips it between up and down
        Latch,  // a click latches it down; it ignores clicks until setState(State::Normal)
    };
    enum class State { Normal, Hot, Down };

    explicit MacButton(QWidget* parent = nullptr);
    explicit MacButton(const QString& text, QWidget* parent = nullptr);

    void setMode(Mode mode) { m_mode = mode; }
    Mode mode() const { return m_mode; }
    State state() const { return m_state; }
    // In toggle and latch modes the state is also remembered as the latched one.
    void setState(State state, bool redraw);

    // The ellipse that rounds the corners (6x6 by default). A button narrower
    // than 25 pixels gets square corners from its first paint on.
    void setCornerSize(int width, int height);
    QSize cornerSize() const { return m_corner; }
    // A flat face: one outline in FaceLight, no bevel.
    void setFlat(bool flat);
    bool isFlat() const { return m_flat; }

    // The icon (QAbstractButton::setIcon) is drawn 16x16 at the left of the face.
    bool hasIcon() const { return !icon().isNull(); }
    // The tooltip (QWidget::setToolTip) shows 300 ms after the pointer comes
    // to rest on the button.
    // Enables or disables the button. Buttons switched this way carry no
    // image of their own, so the icon is dropped.
    void enableWithImage(bool enable);
    // A click from the keyboard (Space) or a screen reader: the click mode
    // decides as for a mouse click, then clicked() follows.
    void activate();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static constexpr int IconSize = 16;

    // What the cached face was painted for; a face is reused only for the same key.
    struct FaceKey {
        QSize size;
        QSize corner;
        bool selected = false;
        bool flat = false;
        int themeId = -1;
        qint64 iconKey = 0;
        bool operator==(const FaceKey&) const = default;
    };

    bool isSelected() const;
    bool beginPress();
    void endPress(bool over);
    void pointerInside();
    void pointerOutside();
    void trackingEnded(QPoint pos);
    void showToolTip();

    void paintFace(QPainter& painter, int themeId, const ThemeColors& c, bool selected);
    void drawFace(GdiPainter& dc, const ThemeColors& c, bool selected) const;
    void drawRaisedFace(GdiPainter& dc, const ThemeColors& c) const;
    void drawSunkenFace(GdiPainter& dc, const ThemeColors& c) const;
    void drawFaceCorners(GdiPainter& dc, const ThemeColors& c) const;
    void drawIcon(QPainter& painter) const;
    void drawRing(GdiPainter& dc, const ThemeColors& c) const;
    void drawCaption(GdiPainter& dc, const ThemeColors& c, bool selected) const;
    void drawFocusRect(QPainter& painter, const ThemeColors& c) const;

    State m_state = State::Normal;
    // False when the next paint may keep the face and only redraw the ring,
    // icon and text (the pointer entering or leaving); every paint sets it again.
    bool m_redrawFace = true;
    // The pointer has just come over the button: its next move repaints the face too.
    bool m_entered = false;
    // The button follows the pointer (the stand-in for holding the mouse capture).
    bool m_tracking = false;
    // A press that the click mode accepted is under way.
    bool m_pressing = false;
    Mode m_mode = Mode::Push;
    State m_latched = State::Normal;
    QSize m_corner{6, 6};
    bool m_flat = false;
    // The focus came by Tab: the focus rectangle shows, as keyboard cues do.
    bool m_keyboardFocus = false;
    QTimer m_toolTipTimer;
    QImage m_faceCache;
    FaceKey m_faceKey;
};

} // namespace orendel
