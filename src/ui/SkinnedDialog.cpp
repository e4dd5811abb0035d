// SPDX-License-Identifier: GPL-3.0-or-later
#include "SkinnedDialog.h"

#include "DialogUnits.h"
#include "GdiPainter.h"
#include "MacButton.h"
#include "ResourceIcon.h"
#include "SkinCaption.h"
#include "SkinLabel.h"
#include "Theme.h"
#include "ThemePalette.h"
#include "core/OsVersion.h"

#include <QBitmap>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>

namespace orendel {

namespace {

const QColor FrameDark(100, 100, 100);
const QColor FrameLight(200, 200, 200);
const QColor InactiveTitle(100, 100, 100);
const QColor Theme6Title(240, 240, 255);
constexpr int DialogTitleTop = 4;
// The size of the empty dialog template.
constexpr QSize TemplateSize = DialogUnits::systemFont().toPixels(QSize(187, 94));

QFont tahoma(int pixelSize, QFont::Weight weight) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The caption title's colour: the theme's while the window is active, grey
// otherwise.
QColor titleColor(int themeId, bool active) {
    if (!active)
        return InactiveTitle;
    return themeId == 6 ? Theme6Title : QColor(0, 0, 0);
}

} // namespace

SkinnedDialog::SkinnedDialog(QWidget* parent, Kind kind)
    : QDialog(parent, (kind == Kind::PopUp ? Qt::Dialog : Qt::Window) | Qt::FramelessWindowHint),
      m_smallIcon(resourceIconPixmap(Icon::App, 16)), m_normalFont(tahoma(12, QFont::Normal)),
      m_boldFont(tahoma(13, QFont::DemiBold)), m_titleFont(m_boldFont), m_titleTop(DialogTitleTop),
      m_client(new QWidget(this)) {
    if (kind == Kind::PopUp)
        setFont(m_normalFont);
    applyFace();
    resize(TemplateSize);
}

QColor SkinnedDialog::faceColor() const {
    return Theme::colorsOf(this).face;
}

void SkinnedDialog::setVisible(bool visible) {
    if (visible)
        initialise();
    QDialog::setVisible(visible);
}

void SkinnedDialog::bringForward() {
    if (!isVisible())
        return;
    raise();
    activateWindow();
}

void SkinnedDialog::initialise() {
    if (m_initialised)
        return;
    m_initialised = true;
    onInitDialog();
}

void SkinnedDialog::setTitleFont(const QFont& font, int top) {
    m_titleFont = font;
    m_titleTop = top;
}

void SkinnedDialog::onInitDialog() {
    setWindowIcon(m_smallIcon);
    applyFace();
    layoutClientArea();
    createCaption(m_client->width());
    createCloseButton(m_client->width());
}

// The strip with the icon and the title, which leaves room for the close
// button; mouse presses on the title and icon reach the strip.
void SkinnedDialog::createCaption(int right) {
    auto* caption = new SkinCaption(m_client);

    m_title = new SkinLabel(windowTitle(), caption);
    m_title->setObjectName(QStringLiteral("skinTitle"));
    m_title->setGeometry(GdiPainter::gdiRect(25, m_titleTop, right - 80, 21));
    m_title->setFont(m_titleFont);
    m_title->setTransparent(true);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* captionIcon = new SkinLabel(QString(), caption);
    captionIcon->setGeometry(GdiPainter::gdiRect(4, 4, 20, 20));
    captionIcon->setIcon(m_smallIcon, 16, 16);
    captionIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SkinnedDialog::createCloseButton(int right) {
    m_closeButton = new MacButton(m_client);
    m_closeButton->setGeometry(GdiPainter::gdiRect(right - 21, 3, right - 3, 21));
    m_closeButton->setIcon(resourceIcon(Icon::Close));
    // The caption's button is not part of the dialog's tab order.
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    connect(m_closeButton, &MacButton::clicked, this, &QDialog::reject);
}

bool SkinnedDialog::event(QEvent* event) {
    if (Theme::affects(event))
        applyTheme();
    return QDialog::event(event);
}

void SkinnedDialog::applyTheme() {
    applyFace();
    refreshTitle();
}

// Face behind the dialog, its labels, buttons and lists; edit controls paint
// their own base colour and keep the system's.
void SkinnedDialog::applyFace() {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, faceColor());
    palette.setColor(QPalette::Button, faceColor());
    setPalette(palette);
}

void SkinnedDialog::refreshTitle() {
    if (!m_title)
        return;
    m_title->setColors(titleColor(Theme::of(this), isActiveWindow()), QColor(0, 0, 0));
    m_title->setText(windowTitle());
}

void SkinnedDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowTitleChange)
        refreshTitle();
    QDialog::changeEvent(event);
}

void SkinnedDialog::centerWindow() {
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area;
    if (owner && owner->isVisible() && !owner->isMinimized())
        area = owner->frameGeometry();
    else if (const QScreen* screen = this->screen())
        area = screen->availableGeometry();
    move(area.center() - rect().center());
}

void SkinnedDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), faceColor());
    paintSkinFrame(painter, size());
}

// A hidden dialog gets its resize events only when shown, so the first
// showing lays out the client area and shapes the window for its final size.
void SkinnedDialog::resizeEvent(QResizeEvent* event) {
    layoutClientArea();
    setRoundedRegion(*this);
    QDialog::resizeEvent(event);
}

void SkinnedDialog::layoutClientArea() {
    m_client->setGeometry(rect().adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth));
}

void SkinnedDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier)
        accept();
    else
        QDialog::keyPressEvent(event);
}

void SkinnedDialog::paintSkinFrame(QPainter& painter, QSize size) {
    GdiPainter dc(painter);
    const int w = size.width();
    const int h = size.height();
    const QRect outer(0, 0, w, h);
    dc.frameRect(outer, FrameDark);
    dc.frameRect(outer.adjusted(1, 1, -1, -1), FrameLight);
    dc.frameRect(outer.adjusted(2, 2, -2, -2), FrameDark);
    dc.line({0, 4}, {4, 0}, FrameDark);
    dc.line({0, 5}, {5, 0}, FrameDark);
    dc.line({2, 5}, {5, 2}, FrameDark);
    dc.line({w - 5, 0}, {w, 5}, FrameDark);
    dc.line({w - 6, 0}, {w, 6}, FrameDark);
    dc.line({w - 6, 2}, {w - 2, 6}, FrameDark);
    dc.line({1, 5}, {5, 1}, FrameLight);
    dc.line({w - 6, 1}, {w - 1, 6}, FrameLight);
}

// The union of two rounded rectangles reaching 10 pixels below the window,
// one with 20x10 corner ellipses and one with 10x20, so that only the top
// corners are rounded.
void SkinnedDialog::setRoundedRegion(QWidget& window) {
    if (osName().contains(QLatin1String("Win95")))
        return;
    const QRect shape(0, 0, window.width(), window.height() + 9);
    QImage image(shape.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    GdiPainter dc(painter);
    dc.roundRect(shape, QSize(20, 10), std::nullopt, Qt::black);
    dc.roundRect(shape, QSize(10, 20), std::nullopt, Qt::black);
    painter.end();
    window.setMask(QRegion(QBitmap::fromImage(image.createAlphaMask())));
}

} // namespace orendel
