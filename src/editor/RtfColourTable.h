// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRgb>

#include <optional>

namespace orendel {

// The colours of an RTF colour table. An entry without components (the
// usual first one) is the automatic text colour.
class RtfColourTable {
public:
    void setRed(int value);
    void setGreen(int value);
    void setBlue(int value);
    // The ';' that ends an entry.
    void endEntry();

    // The colour of \cfN, or nothing for the automatic colour and for numbers
    // the table does not have.
    std::optional<QRgb> colour(int index) const;

private:
    QList<std::optional<QRgb>> m_colours;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_hasComponent = false;
};

} // namespace orendel
