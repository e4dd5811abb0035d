#include "CColorListBox.h"

#include "CColorListDelegate.h"

CColorListBox::CColorListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new CColorListDelegate(this));
    // The area below the items shows the list's background colour.
    QPalette colors = palette();
    colors.setColor(QPalette::Base, CColorListDelegate::BackgroundColor);
    colors.setColor(QPalette::Text, CColorListDelegate::TextColor);
    setPalette(colors);
}
