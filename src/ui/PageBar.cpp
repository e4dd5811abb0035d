// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageBar.h"

#include "MacButton.h"
#include "Theme.h"

#include <QPainter>

namespace orendel {

PageBar::PageBar(QWidget* parent) : QWidget(parent), m_buttons(this) {
    // The bar sets the down states itself in onButtonClicked and select.
    m_buttons.setExclusive(false);
    connect(&m_buttons, &QButtonGroup::idClicked, this, &PageBar::onButtonClicked);
}

bool PageBar::build(const QStringList& texts, const QList<int>& ids, int rows, int columns,
                    const QFont& font) {
    if (texts.size() != ids.size() || rows <= 0 || columns <= 0 ||
        qint64{rows} * columns < texts.size())
        return false;
    // Buttons get one extra pixel and overlap their neighbour: height 41 with 2 rows gives cells
    // of 20 at y 0 and 20, each 21 high, the second starting on the first's bottom line.
    const int cellWidth = (width() - 1) / columns;
    const int cellHeight = (height() - 1) / rows;
    for (qsizetype index = 0; index < texts.size(); ++index) {
        const int row = static_cast<int>(index / columns);
        const int column = static_cast<int>(index % columns);
        // The bar is the parent, so the buttons are deleted with it.
        auto* button = new MacButton(texts[index], this);
        button->setGeometry(column * cellWidth, row * cellHeight, cellWidth + 1, cellHeight + 1);
        button->setFlat(true);
        button->setFont(font);
        button->setToolTip(texts[index]);
        button->setMode(MacButton::Mode::Latch);
        button->setCornerSize(6, 6);
        button->show();
        m_buttons.addButton(button, ids[index]);
    }
    return true;
}

void PageBar::select(int id) {
    // An id that no button has lifts every button, after which selected() returns 0.
    for (QAbstractButton* button : m_buttons.buttons()) {
        const bool chosen = m_buttons.id(button) == id;
        static_cast<MacButton*>(button)->setState(
            chosen ? MacButton::State::Down : MacButton::State::Normal, true);
    }
}

int PageBar::selected() const {
    for (QAbstractButton* button : m_buttons.buttons()) {
        // Creation order decides which id is returned if several are down.
        if (static_cast<MacButton*>(button)->state() == MacButton::State::Down)
            return m_buttons.id(button);
    }
    return 0;
}

MacButton* PageBar::findButton(int id) const {
    // Null for an unknown id; the cast holds because build adds only MacButtons.
    return static_cast<MacButton*>(m_buttons.button(id));
}

// The theme's Face fills what the buttons leave.
void PageBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The colour is looked up on each paint from the bar's window theme.
    painter.fillRect(rect(), Theme::colorsOf(this).face);
}

// The clicked button stays down by its latch mode; the others come up.
void PageBar::onButtonClicked(int id) {
    for (QAbstractButton* button : m_buttons.buttons()) {
        if (m_buttons.id(button) != id)
            static_cast<MacButton*>(button)->setState(MacButton::State::Normal, true);
    }
    // Emitted after the states are set, so a receiver calling selected() sees the clicked id.
    emit buttonClicked(id);
}

} // namespace orendel
