// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QFont>
#include <QIcon>

class QPainter;

namespace orendel {

class MacButton;
class SkinLabel;

// The base of every pop-up dialog and of the main window: a frameless window
// with a painted three-line frame, a caption strip with the application icon,
// the bold title and a close button, rounded top corners and the Face colour
// of its theme behind everything but edit controls. Enter ends it with
// accept(), Escape and the close button with reject(). It shows its owner's
// theme, or one of its own (see Theme), and follows every change of it.
//
// Controls belong in clientArea(), which lies inside the 3-pixel frame; its
// coordinates are the dialog's client coordinates. A derived dialog does its
// set-up in onInitDialog(), which runs once, just before the first showing:
// it sizes, centres and titles itself, calls SkinnedDialog::onInitDialog(),
// then creates its controls. A window that builds its controls in its
// constructor sizes and titles itself there and calls initialise() first.
class SkinnedDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int FrameWidth = 3;

    // A pop-up dialog, whose controls take normalFont(), or a main window,
    // which has a task bar entry and chooses its controls' font itself.
    enum class Kind { PopUp, MainWindow };

    explicit SkinnedDialog(QWidget* parent = nullptr, Kind kind = Kind::PopUp);

    // "Tahoma" 12 pixels, the font of a pop-up dialog's controls.
    const QFont& normalFont() const { return m_normalFont; }
    // "Tahoma" 13 pixels, demi-bold: the title.
    const QFont& boldFont() const { return m_boldFont; }
    QColor faceColor() const;
    QWidget* clientArea() const { return m_client; }
    // The caption's close button; null before the set-up.
    MacButton* closeButton() const { return m_closeButton; }

    void setVisible(bool visible) override;
    // Raises and activates the window, as a second copy of the program or the
    // tray menu asks. A window hidden in the tray stays hidden and a minimised
    // one stays minimised.
    void bringForward();

    // The three-line frame and its corner bevels, around a window of `size`.
    static void paintSkinFrame(QPainter& painter, QSize size);
    // Rounds the window's top corners with a mask, except on systems that
    // keep windows rectangular.
    static void setRoundedRegion(QWidget& window);

protected:
    virtual void onInitDialog();
    // Runs onInitDialog() now, unless it has run.
    void initialise();
    // A title in `font` instead of the bold "Tahoma", its label's top edge at
    // `top` instead of 4. Takes effect at the set-up.
    void setTitleFont(const QFont& font, int top);
    // Renews what the dialog made from its theme (the Face behind it and the
    // title's colour) when the theme changes. Its controls follow by themselves.
    virtual void applyTheme();
    // Centres the dialog over its owner, or on the screen when the owner is
    // hidden or minimised.
    void centerWindow();

    bool event(QEvent* event) override;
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

    QIcon m_smallIcon;
    QFont m_normalFont;
    QFont m_boldFont;
    QFont m_titleFont;
    int m_titleTop;
    QWidget* m_client;
    SkinLabel* m_title = nullptr;
    MacButton* m_closeButton = nullptr;
    bool m_initialised = false;
};

} // namespace orendel
