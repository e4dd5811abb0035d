// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MacCheckControl.h"

#include <QList>

namespace orendel {

class GdiPainter;

// The program's radio button: a bevelled circle that turns sunken while
// checked or pressed, with a dot when checked. Its group is every
// MacRadioButton with the same parent, in the order of the parent's
// children (creation order). A mouse click checks it, unchecks the rest of
// the group and notifies (clicked()); the arrow keys move the check and the
// focus to the next or previous radio of the group without notifying; the
// space bar only shows the pressed look.
class MacRadioButton : public MacCheckControl {
    Q_OBJECT
public:
    explicit MacRadioButton(const QString& text = QString(), QWidget* parent = nullptr);

    // The radio buttons of this one's group, this one included.
    QList<MacRadioButton*> group();

protected:
    void clickedInside() override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void uncheckGroup();
    void moveCheck(bool forward);
    MacRadioButton* neighbour(bool forward);
    void drawBevel(GdiPainter& dc, const ThemeColors& c, QPoint origin) const;
};

} // namespace orendel
