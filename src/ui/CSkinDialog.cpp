/*
 * A frameless dialog that draws its own skin: a three-line frame with cut top corners, a client
 * widget inset by FrameWidth, and a caption strip with icon, title and close button built on the
 * first showing. setVisible calls OnInitDialog once, which lays out the client area and then
 * builds the caption and close button from its width. The theme id chooses the face colour, the
 * button and check control themes, the title colour and the caption gradient, and ApplyTheme
 * pushes a new one to all of them. Each resize lays out the client area again and reshapes the
 * window so only its top corners are rounded.
 */
#include "CSkinDialog.h"

#include "CMacButton.h"
#include "CMacCheckControl.h"
#include "CSkinCaption.h"
#include "CSkinLabel.h"
#include "GdiPainter.h"
#include "ResourceIcon.h"
#include "ThemePalette.h"
#include "core/FileUtils.h"

#include <QBitmap>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>

namespace {

const QColor FrameDark(100, 100, 100);
const QColor FrameLight(200, 200, 200);
const QColor InactiveTitle(100, 100, 100);
// The empty dialog template: 187 x 94 dialog units of the System font.
constexpr QSize TemplateSize(374, 188);
constexpr int AppIconId = 128;
constexpr int CloseIconId = 133;

// Pixel sizes keep the text the same size whatever the screen's DPI, and antialiasing is off so
// glyphs are drawn with hard edges.
QFont tahoma(int pixelSize, QFont::Weight weight) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace

// The dialog starts on the Silver theme with its face colour already set, so it paints correctly
// even before OnInitDialog runs.
CSkinDialog::CSkinDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_themeId(ThemePalette::Silver),
      m_smallIcon(ResourceIconPixmap(AppIconId, 16)), m_normalFont(tahoma(12, QFont::Normal)),
      m_boldFont(tahoma(13, QFont::DemiBold)), m_client(new QWidget(this)) {
    setFont(m_normalFont);
    applyFace();
    resize(TemplateSize);
}

QColor CSkinDialog::FaceColor() const {
    return ThemePalette::colors(m_themeId).face;
}

// m_initialised makes OnInitDialog run only on the first showing, so hiding and showing again does
// not build a second caption or close button. It runs before QDialog::setVisible, so subclasses
// can size and centre the window before it appears.
void CSkinDialog::setVisible(bool visible) {
    if (visible && !m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

void CSkinDialog::OnInitDialog() {
    setWindowIcon(m_smallIcon);
    applyFace();
    // The client area has to be placed first, since the caption and close button are positioned
    // from its width.
    layoutClientArea();
    createCaption(m_client->width());
    createCloseButton(m_client->width());
}

// The strip with the icon and the title, which leaves room for the close
// button; mouse presses on the title and icon reach the strip.
void CSkinDialog::createCaption(int right) {
    m_caption = new CSkinCaption(m_client);
    m_caption->ShowGradientOf(m_themeId);

    m_title = new CSkinLabel(windowTitle(), m_caption);
    m_title->setObjectName(QStringLiteral("skinTitle"));
    // The title runs from x 25, just right of the 16-pixel icon, to 80 pixels short of the right
    // edge; with a client width of 368 that is x 25 to 288.
    m_title->setGeometry(GdiPainter::gdiRect(25, 4, right - 80, 21));
    m_title->setFont(m_boldFont);
    m_title->SetTransparent(true);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* captionIcon = new CSkinLabel(QString(), m_caption);
    captionIcon->setGeometry(GdiPainter::gdiRect(4, 4, 20, 20));
    captionIcon->SetIcon(m_smallIcon, 16, 16);
    captionIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CSkinDialog::createCloseButton(int right) {
    auto* closeButton = new CMacButton(m_client);
    // An 18 by 18 button 3 pixels in from the right; with a client width of 368 it covers x 347 to
    // 365.
    closeButton->setGeometry(GdiPainter::gdiRect(right - 21, 3, right - 3, 21));
    closeButton->SetTheme(m_themeId);
    closeButton->SetIcon(ResourceIcon(CloseIconId));
    // The caption's button is not part of the dialog's tab order.
    closeButton->setFocusPolicy(Qt::NoFocus);
    connect(closeButton, &CMacButton::clicked, this, &QDialog::reject);
}

void CSkinDialog::ApplyTheme(int themeId) {
    m_themeId = themeId;
    applyFace();
    // findChildren searches every descendant, so the caption's close button and any buttons or
    // check controls a subclass adds all take the new theme.
    for (CMacButton* button : findChildren<CMacButton*>())
        button->SetTheme(themeId);
    for (CMacCheckControl* control : findChildren<CMacCheckControl*>())
        control->SetTheme(themeId);
    refreshTitle();
    if (m_caption)
        m_caption->ShowGradientOf(themeId);
    update();
}

// Face behind the dialog, its labels, buttons and lists; edit controls paint
// their own base colour and keep the system's.
void CSkinDialog::applyFace() {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, FaceColor());
    palette.setColor(QPalette::Button, FaceColor());
    setPalette(palette);
}

QColor CSkinDialog::TitleColor(int themeId, bool active) {
    // An inactive title is grey in every theme; an active one is light in theme 6 and black in all
    // others.
    if (!active)
        return InactiveTitle;
    return themeId == 6 ? QColor(240, 240, 255) : QColor(0, 0, 0);
}

void CSkinDialog::refreshTitle() {
    // m_title is null until OnInitDialog has run, so activation and title changes before the first
    // showing are ignored.
    if (!m_title)
        return;
    m_title->SetColors(TitleColor(m_themeId, isActiveWindow()), QColor(0, 0, 0));
    m_title->SetText(windowTitle());
}

void CSkinDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowTitleChange)
        refreshTitle();
    QDialog::changeEvent(event);
}

void CSkinDialog::CenterWindow() {
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area;
    // The owner's window is used only while it is visible and not minimised; otherwise the dialog
    // is centred on its own screen's available area.
    if (owner && owner->isVisible() && !owner->isMinimized())
        area = owner->frameGeometry();
    else if (const QScreen* screen = this->screen())
        area = screen->availableGeometry();
    move(area.center() - rect().center());
}

void CSkinDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), FaceColor());
    PaintSkinFrame(painter, size());
}

// A hidden dialog gets its resize events only when shown, so the first
// showing lays out the client area and shapes the window for its final size.
void CSkinDialog::resizeEvent(QResizeEvent* event) {
    layoutClientArea();
    SetRoundedRegion(*this);
    QDialog::resizeEvent(event);
}

void CSkinDialog::layoutClientArea() {
    m_client->setGeometry(rect().adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth));
}

void CSkinDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Masking out KeypadModifier lets the keypad's Enter count as a plain Enter; Enter with Shift,
    // Ctrl or Alt goes to QDialog's own handling.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier)
        accept();
    else
        QDialog::keyPressEvent(event);
}

void CSkinDialog::PaintSkinFrame(QPainter& painter, QSize size) {
    GdiPainter dc(painter);
    const int w = size.width();
    const int h = size.height();
    const QRect outer(0, 0, w, h);
    // Three nested one-pixel frames, dark, light, dark, then diagonal lines that cut off the
    // top-left and top-right corners.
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
void CSkinDialog::SetRoundedRegion(QWidget& window) {
    if (GetOsName().contains(QLatin1String("Win95")))
        return;
    // Extending the shape below the window pushes the rounded bottom corners out of sight.
    const QRect shape(0, 0, window.width(), window.height() + 9);
    QImage image(shape.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    GdiPainter dc(painter);
    dc.roundRect(shape, QSize(20, 10), std::nullopt, Qt::black);
    dc.roundRect(shape, QSize(10, 20), std::nullopt, Qt::black);
    // The painter must be ended before the alpha mask is taken, so every painted pixel is in the
    // image; the opaque black areas become the window's visible region.
    painter.end();
    window.setMask(QRegion(QBitmap::fromImage(image.createAlphaMask())));
}
