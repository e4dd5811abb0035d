#pragma once

#include <QDialog>
#include <QFont>
#include <QIcon>

class QPainter;

namespace orendel {

class SkinCaption;
class SkinLabel;

// The base of every pop-up dialog: a frameless window with a painted
// three-line frame, a caption strip with the application icon, the bold
// title and a close button, rounded top corners and the Face colour of its
// theme behind everything but edit controls. Enter ends it with accept(),
// Escape and the close button with reject().
//
// Controls belong in clientArea(), which lies inside the 3-pixel frame; its
// coordinates are the dialog's client coordinates. A derived dialog does its
// set-up in onInitDialog(), which runs once, just before the first showing:
// it sizes, centres and titles itself, calls SkinnedDialog::onInitDialog(),
// then creates its controls. Owners call setThemeId() before showing it.
class SkinnedDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int FrameWidth = 3;

    explicit SkinnedDialog(QWidget* parent = nullptr);

    // The theme of the first showing; applied by onInitDialog().
    void setThemeId(int themeId) { m_themeId = themeId; }
    int themeId() const { return m_themeId; }
    // Re-themes the open dialog: every Mac-style control in it, the caption
    // and the background.
    void applyTheme(int themeId);

    // "Tahoma" 12 pixels, the font of every control.
    const QFont& normalFont() const { return m_normalFont; }
    // "Tahoma" 13 pixels, demi-bold: the title.
    const QFont& boldFont() const { return m_boldFont; }
    QColor faceColor() const;
    QWidget* clientArea() const { return m_client; }

    void setVisible(bool visible) override;

    // The three-line frame and its corner bevels, around a window of `size`.
    static void paintSkinFrame(QPainter& painter, QSize size);
    // Rounds the window's top corners with a mask, except on systems that
    // keep windows rectangular.
    static void setRoundedRegion(QWidget& window);
    // The caption title's colour: the theme's while the window is active,
    // grey otherwise.
    static QColor titleColor(int themeId, bool active);

protected:
    virtual void onInitDialog();
    // Centres the dialog over its owner, or on the screen when the owner is
    // hidden or minimised.
    void centerWindow();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyFace();
    void layoutClientArea();
    void createCaption(int right);
    void createCloseButton(int right);
    void refreshTitle();

    int m_themeId;
    QIcon m_smallIcon;
    QFont m_normalFont;
    QFont m_boldFont;
    QWidget* m_client;
    SkinCaption* m_caption = nullptr;
    SkinLabel* m_title = nullptr;
    bool m_initialised = false;
};

} // namespace orendel
