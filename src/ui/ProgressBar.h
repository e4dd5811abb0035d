// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

namespace orendel {

// A plain bar that fills from the left in proportion to its position, with an
// optional sunken border. It has no background of its own: the part right of
// the bar shows whatever the parent paints there.
class ProgressBar : public QWidget {
    Q_OBJECT

public:
    explicit ProgressBar(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    // Refuses (returns false, changes nothing) a position outside the range.
    bool setPosition(int position);
    int position() const { return m_position; }
    void setColor(const QColor& color);
    void setBorder(bool border);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color{0, 0, 100};
    int m_minimum = 0;
    int m_maximum = 0;
    int m_position = 0;
    bool m_border = false;
};

} // namespace orendel
