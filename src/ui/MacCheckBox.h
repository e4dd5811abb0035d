// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MacCheckControl.h"

namespace orendel {

class GdiPainter;

// The program's check box: a 12x12 box with a bevel and an overhanging tick.
// A mouse click flips the check and notifies (clicked()); the space bar flips
// it without notifying anyone.
class MacCheckBox : public MacCheckControl {
    Q_OBJECT
public:
    explicit MacCheckBox(const QString& text = QString(), QWidget* parent = nullptr);

protected:
    void clickedInside() override;
    void paintEvent(QPaintEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void drawBevel(GdiPainter& dc, const QRect& inner) const;
    void drawTick(GdiPainter& dc, QPoint origin) const;
    void drawTickShading(GdiPainter& dc, QPoint origin) const;
    void drawLabel(GdiPainter& dc) const;
};

} // namespace orendel
