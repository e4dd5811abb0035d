// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorListBox.h"

#include "ColorListDelegate.h"

namespace orendel {

ColorListBox::ColorListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new ColorListDelegate(this));
    // The area below the items shows the list's background colour.
    QPalette colors = palette();
    colors.setColor(QPalette::Base, ColorListDelegate::backgroundColor);
    colors.setColor(QPalette::Text, ColorListDelegate::TextColor);
    setPalette(colors);
}

} // namespace orendel
