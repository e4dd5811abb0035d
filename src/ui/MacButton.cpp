// SPDX-License-Identifier: GPL-3.0-or-later
#include "MacButton.h"

#include "GdiPainter.h"
#include "Theme.h"

#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

namespace orendel {

namespace {

const QColor HotRing(250, 200, 100);
const QColor DefaultText(0, 0, 0);
constexpr int ToolTipDelayMs = 300;
constexpr int ToolTipShowMs = 3000;
// Buttons narrower than this are drawn with square corners.
constexpr int MinRoundedWidth = 25;

} // namespace

MacButton::MacButton(QWidget* parent) : MacButton(QString(), parent) {}

MacButton::MacButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    // Mouse tracking delivers moves without a button held, which hot tracking and the tooltip
    // timer depend on.
    setMouseTracking(true);
    setIconSize(QSize(IconSize, IconSize));
    // A single 300 ms shot runs showToolTip once per start.
    m_toolTipTimer.setSingleShot(true);
    m_toolTipTimer.setInterval(ToolTipDelayMs);
    connect(&m_toolTipTimer, &QTimer::timeout, this, &MacButton::showToolTip);
}

void MacButton::setState(State state, bool redraw) {
    if (state == m_state)
        return;
    m_state = state;
    // In Toggle and Latch modes the latched state follows, so a later press cancelled off the
    // button falls back to this state.
    if (m_mode != Mode::Push)
        m_latched = state;
    if (redraw) {
        m_redrawFace = true;
        update();
    }
}

void MacButton::setCornerSize(int width, int height) {
    // paintEvent replaces this with 0x0 while the button is narrower than MinRoundedWidth.
    m_corner = QSize(width, height);
    update();
}

void MacButton::setFlat(bool flat) {
    m_flat = flat;
    update();
}

void MacButton::enableWithImage(bool enable) {
    setIcon(QIcon());
    setEnabled(enable);
}

bool MacButton::event(QEvent* event) {
    // The tooltip is shown by our own, shorter timer.
    if (event->type() == QEvent::ToolTip)
        return true;
    return QAbstractButton::event(event);
}

bool MacButton::isSelected() const {
    return isDown() || (m_mode != Mode::Push && m_state == State::Down);
}

// The click mode's answer to a press: false when the press is ignored.
bool MacButton::beginPress() {
    // A Latch button already down ignores presses; a Toggle button down goes back to Normal; every
    // other case goes Down.
    if (m_mode == Mode::Latch && m_state == State::Down)
        return false;
    if (m_mode == Mode::Toggle && m_state == State::Down)
        m_state = State::Normal;
    else
        m_state = State::Down;
    return true;
}

void MacButton::endPress(bool over) {
    // Push always returns to Normal; otherwise a release over the button makes the new state the
    // latched one.
    if (m_mode == Mode::Push)
        m_state = State::Normal;
    else if (over)
        m_latched = m_state;
    else
        m_state = m_latched; // a press let go away from the button changes nothing
}

void MacButton::activate() {
    // The keyboard path runs a press and an immediate release over the button, then click() lets
    // the base class emit its signals.
    if (!isEnabled() || !beginPress())
        return;
    endPress(true);
    update();
    click();
}

void MacButton::keyPressEvent(QKeyEvent* event) {
    // Only a fresh Space press is handled here and never reaches the base class; other keys and
    // auto-repeats go to it.
    if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    activate();
}

void MacButton::focusInEvent(QFocusEvent* event) {
    // The focus rectangle is shown only when focus came by Tab or Backtab.
    m_keyboardFocus =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void MacButton::focusOutEvent(QFocusEvent* event) {
    m_keyboardFocus = false;
    QAbstractButton::focusOutEvent(event);
}

void MacButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_toolTipTimer.stop();
        // An ignored press is not passed on, so the base class neither goes down nor emits
        // anything for it.
        if (!beginPress())
            return;
        m_pressing = true;
        m_tracking = true; // the press holds the pointer until it ends
    }
    QAbstractButton::mousePressEvent(event);
}

void MacButton::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // The click state is settled before the base class handles the release, and tracking is reset
    // after it; hitButton decides whether the release counts as over the button.
    const bool endsPress = event->button() == Qt::LeftButton && m_pressing;
    if (endsPress) {
        m_pressing = false;
        endPress(hitButton(pos));
    }
    QAbstractButton::mouseReleaseEvent(event);
    if (endsPress)
        trackingEnded(pos);
}

void MacButton::mouseMoveEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint()))
        pointerInside();
    else if (m_tracking)
        pointerOutside();
    // Only a press under way needs the base class; one cancelled by leaving
    // the button does not come back when the pointer returns.
    if (m_pressing)
        QAbstractButton::mouseMoveEvent(event);
}

void MacButton::enterEvent(QEnterEvent* event) {
    pointerInside();
    QAbstractButton::enterEvent(event);
}

void MacButton::leaveEvent(QEvent* event) {
    m_toolTipTimer.stop();
    if (m_tracking)
        pointerOutside();
    QAbstractButton::leaveEvent(event);
}

void MacButton::pointerInside() {
    // The tooltip timer starts only on entry, when tracking was off, and only if there is a
    // tooltip.
    if (!m_tracking && !toolTip().isEmpty())
        m_toolTipTimer.start();
    // A button not in Normal only starts tracking on entry and marks the face for redraw; no
    // update is requested in this branch.
    if (m_state != State::Normal) {
        if (!m_tracking) {
            m_redrawFace = true;
            m_tracking = true;
        }
        return;
    }
    if (!m_tracking) {
        m_entered = true;
        m_tracking = true;
    }
    m_state = State::Hot;
    // Only the ring changes, unless the pointer has just come in.
    m_redrawFace = m_entered;
    m_entered = false;
    update();
}

void MacButton::pointerOutside() {
    m_tracking = false;
    // setDown(false) undoes the base class's pressed state, and Toggle and Latch buttons go back
    // to their latched state.
    if (m_pressing) {
        // Leaving the button cancels the press, as losing the mouse capture does.
        m_pressing = false;
        setDown(false);
        if (m_mode != Mode::Push)
            m_state = m_latched;
    }
    // A toggle or latch button latched down stays down; only its ring changes.
    const bool keepDown = m_mode != Mode::Push && m_latched == State::Down;
    if (!keepDown || m_state != State::Down)
        m_state = State::Normal;
    // Push buttons repaint only the ring here; their face is still redrawn in paintFace when the
    // selected flag in its key changes.
    m_redrawFace = m_mode != Mode::Push && !keepDown;
    update();
}

// The end of a press gives the pointer back: hot tracking starts afresh.
void MacButton::trackingEnded(QPoint pos) {
    // With tracking off, the next move inside counts as a fresh entry and restarts hot tracking
    // and the tooltip timer.
    m_tracking = false;
    if (m_state == State::Hot)
        m_state = State::Normal;
    if (rect().contains(pos))
        m_entered = true;
}

void MacButton::showToolTip() {
    // Shown only if the pointer is still on the button; passing rect() hides it once the pointer
    // leaves that area, and it disappears after 3000 ms at most.
    if (underMouse())
        QToolTip::showText(QCursor::pos(), toolTip(), this, rect(), ToolTipShowMs);
}

void MacButton::paintEvent(QPaintEvent*) {
    if (width() < MinRoundedWidth)
        m_corner = QSize(0, 0);
    const bool selected = isSelected();
    const int themeId = Theme::of(this);
    const ThemeColors colors = ThemePalette::colors(themeId);
    QPainter painter(this);
    GdiPainter dc(painter);
    // The background is filled first and the cached face drawn over it; ring, caption and focus
    // rectangle are drawn fresh on every paint.
    dc.fillRect(rect(), colors.face);
    paintFace(painter, themeId, colors, selected);
    drawRing(dc, colors);
    drawCaption(dc, colors, selected);
    if (m_keyboardFocus && hasFocus())
        drawFocusRect(painter, colors);
}

// A dotted line 3 pixels inside the edge shows where the keyboard acts.
void MacButton::drawFocusRect(QPainter& painter, const ThemeColors& c) const {
    painter.setPen(QPen(c.frame, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // An aliased drawRect covers one pixel beyond right and bottom, hence -4 there: for a width of
    // 80 the dots run on columns 3 to 76.
    painter.drawRect(rect().adjusted(3, 3, -4, -4));
}

// The face is drawn into a cache; a paint that only moves the ring reuses it
// as long as nothing that shapes the face has changed.
void MacButton::paintFace(QPainter& painter, int themeId, const ThemeColors& c, bool selected) {
    // The key holds everything that shapes the cached image; a change to any of them forces a
    // redraw.
    const FaceKey key{size(), m_corner, selected, m_flat, themeId, icon().cacheKey()};
    if (m_redrawFace || key != m_faceKey || m_faceCache.isNull()) {
        // The image is sized in device pixels and tagged with the ratio, so drawImage at 0,0 maps
        // it back to the widget's logical size.
        const qreal ratio = devicePixelRatioF();
        m_faceCache = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        m_faceCache.setDevicePixelRatio(ratio);
        m_faceCache.fill(Qt::transparent);
        QPainter facePainter(&m_faceCache);
        GdiPainter faceDc(facePainter);
        drawFace(faceDc, c, selected);
        drawIcon(facePainter);
        m_faceKey = key;
    }
    // Set back to true after each paint, so the cache is reused only when a handler clears the
    // flag before the next paint, as pointerInside does for a move inside.
    m_redrawFace = true;
    painter.drawImage(0, 0, m_faceCache);
}

void MacButton::drawFace(GdiPainter& dc, const ThemeColors& c, bool selected) const {
    if (m_flat) {
        // A flat button is one rounded rectangle with a faceLight border and a faceShade inside
        // while selected.
        dc.roundRect(rect(), m_corner, c.faceLight, selected ? c.faceShade : c.face);
        return;
    }
    if (selected)
        drawSunkenFace(dc, c);
    else
        drawRaisedFace(dc, c);
    drawFaceCorners(dc, c);
}

void MacButton::drawRaisedFace(GdiPainter& dc, const ThemeColors& c) const {
    const int r = width();
    const int b = height();
    dc.roundRect(rect(), m_corner, c.frame, c.face);
    // r and b are one past the last column and row, and each polyline leaves out its final point:
    // this one runs up column 2 and along row 2, stopping at column r - 4.
    dc.polyline({{2, b - 4}, {2, 2}, {r - 3, 2}}, c.highlight);
    dc.setPixel(3, 3, c.highlight);
    dc.polyline({{3, b - 3}, {r - 4, b - 3}, {r - 4, b - 4}, {r - 3, b - 4}, {r - 3, 2}},
                c.faceShade);
    dc.polyline({{3, b - 2}, {r - 3, b - 2}, {r - 3, b - 3}, {r - 2, b - 3}, {r - 2, 2}}, c.shadow);
    for (const QPoint p : {QPoint(1, 2), QPoint(2, 1), QPoint(r - 3, 1), QPoint(r - 2, 2),
                           QPoint(2, b - 2), QPoint(1, b - 3)})
        dc.setPixel(p.x(), p.y(), c.faceShade);
}

void MacButton::drawSunkenFace(GdiPainter& dc, const ThemeColors& c) const {
    const int r = width();
    const int b = height();
    dc.roundRect(rect(), m_corner, c.frame, c.faceShade);
    dc.polyline({{1, b - 4}, {1, 2}, {2, 2}, {2, 1}, {r - 3, 1}}, c.edgeShade);
    dc.polyline({{2, b - 4}, {2, 3}, {3, 3}, {3, 2}, {r - 3, 2}}, c.shadow);
    dc.polyline({{3, b - 2}, {r - 4, b - 2}, {r - 2, b - 4}, {r - 2, 2}}, c.faceLight);
    dc.polyline({{3, b - 3}, {r - 4, b - 3}, {r - 4, b - 4}, {r - 3, b - 4}, {r - 3, 2}}, c.face);
    // Pixels at stroke ends are set one by one, since lines leave out their end points.
    dc.setPixel(r - 2, 2, c.face);
    dc.setPixel(2, b - 2, c.face);
    dc.setPixel(r - 3, 1, c.shadow);
    dc.setPixel(1, b - 3, c.shadow);
}

void MacButton::drawFaceCorners(GdiPainter& dc, const ThemeColors& c) const {
    const int r = width();
    const int b = height();
    for (const QPoint p :
         {QPoint(0, 2), QPoint(2, 0), QPoint(r - 3, 0), QPoint(r - 1, 2), QPoint(r - 1, b - 3),
          QPoint(r - 3, b - 1), QPoint(2, b - 1), QPoint(0, b - 3)})
        dc.setPixel(p.x(), p.y(), c.edgeShade);
}

void MacButton::drawIcon(QPainter& painter) const {
    if (!hasIcon())
        return;
    const QRect target(3, (height() - IconSize) / 2, IconSize, IconSize);
    painter.drawPixmap(target, icon().pixmap(target.size()));
}

void MacButton::drawRing(GdiPainter& dc, const ThemeColors& c) const {
    const bool lit = m_state == State::Hot || m_state == State::Down;
    // Only the pen is drawn, one pixel inside the edge, so the ring can change on each paint
    // without touching the cached face.
    dc.roundRect(rect().adjusted(1, 1, -1, -1), m_corner, lit ? HotRing : c.shadow, std::nullopt);
}

void MacButton::drawCaption(GdiPainter& dc, const ThemeColors& c, bool selected) const {
    if (text().isEmpty())
        return;
    using Option = GdiPainter::TextOption;
    QRect textRect = rect();
    GdiPainter::TextFormat format = Option::VCenter | Option::SingleLine | Option::EndEllipsis;
    // With an icon the text starts five pixels after it and keeps left alignment; without one it
    // is centred.
    if (hasIcon())
        textRect.setLeft(textRect.left() + IconSize + 5);
    else
        format |= Option::Center;
    textRect.adjust(1, 0, -1, 0);
    if (!isEnabled())
        drawEmbossedText(dc, text(), textRect, format);
    else
        dc.drawText(textRect, text(), format, selected ? c.pressedText : DefaultText);
}

} // namespace orendel
