/*
 * Lays out flat latch buttons in a grid on a widget filled with its own background colour, and
 * keeps one of them down like a tab. The constructor routes the group's id clicks to
 * onButtonClicked, which lifts the other buttons and passes the id on. Select and GetSelected set
 * and read the down state on the buttons themselves. Build takes cell sizes from the widget's
 * current size, so the widget must be sized before Build is called. SetTheme hands a theme id to
 * each button and swaps the background.
 */
#include "NMacBtnGroup.h"

#include "CMacButton.h"

NMacBtnGroup::NMacBtnGroup(const QColor& background, QWidget* parent)
    : QWidget(parent), m_buttons(this) {
    // The group itself enforces no single choice; onButtonClicked and Select set every button's
    // state.
    m_buttons.setExclusive(false);
    // Qt fills the widget with the palette's Window colour, which setBackground sets, so gaps
    // around the buttons show it.
    setAutoFillBackground(true);
    setBackground(background);
    connect(&m_buttons, &QButtonGroup::idClicked, this, &NMacBtnGroup::onButtonClicked);
}

bool NMacBtnGroup::Build(const QStringList& texts, const QList<int>& ids, int rows, int columns,
                         const QFont& font) {
    // The product is taken in 64 bits so a large grid cannot overflow int; 3 texts in a 1x2 grid
    // give 2 < 3 and are refused.
    if (texts.size() != ids.size() || rows <= 0 || columns <= 0 ||
        qint64{rows} * columns < texts.size())
        return false;
    // Each button is one pixel larger than its cell, so neighbours overlap on one line: width 201
    // and 4 columns give cells of 50 at x 0, 50, 100, 150, each 51 wide, the last ending on pixel
    // 200.
    const int cellWidth = (width() - 1) / columns;
    const int cellHeight = (height() - 1) / rows;
    for (qsizetype index = 0; index < texts.size(); ++index) {
        // Row-major: index 5 with 3 columns lands in row 1, column 2.
        const int row = static_cast<int>(index / columns);
        const int column = static_cast<int>(index % columns);
        auto* button = new CMacButton(texts[index], this);
        button->setGeometry(column * cellWidth, row * cellHeight, cellWidth + 1, cellHeight + 1);
        button->SetFlat(true);
        button->setFont(font);
        button->SetToolTip(texts[index]);
        button->SetMode(CMacButton::Latch);
        button->SetCornerSize(6, 6);
        button->show();
        m_buttons.addButton(button, ids[index]);
    }
    return true;
}

void NMacBtnGroup::Select(int id) {
    for (QAbstractButton* button : m_buttons.buttons()) {
        const bool chosen = m_buttons.id(button) == id;
        static_cast<CMacButton*>(button)->SetState(chosen ? CMacButton::Down : CMacButton::Normal,
                                                   true);
    }
}

int NMacBtnGroup::GetSelected() const {
    for (QAbstractButton* button : m_buttons.buttons()) {
        // Buttons are scanned in creation order, so if several are down the earliest wins.
        if (static_cast<CMacButton*>(button)->GetState() == CMacButton::Down)
            return m_buttons.id(button);
    }
    return 0;
}

CMacButton* NMacBtnGroup::FindButton(int id) const {
    // Null for an unknown id; the cast holds because Build adds only CMacButtons.
    return static_cast<CMacButton*>(m_buttons.button(id));
}

void NMacBtnGroup::SetTheme(const QColor& background, int themeId) {
    for (QAbstractButton* button : m_buttons.buttons()) {
        static_cast<CMacButton*>(button)->SetTheme(themeId);
        // Repaints each button with its new theme.
        button->update();
    }
    setBackground(background);
}

void NMacBtnGroup::setBackground(const QColor& background) {
    // Only the Window role changes; the other palette colours are kept.
    QPalette colors = palette();
    colors.setColor(QPalette::Window, background);
    setPalette(colors);
}

// The clicked button stays down by its latch mode; the others come up.
void NMacBtnGroup::onButtonClicked(int id) {
    for (QAbstractButton* button : m_buttons.buttons()) {
        if (m_buttons.id(button) != id)
            static_cast<CMacButton*>(button)->SetState(CMacButton::Normal, true);
    }
    // Emitted after the states are set, so a receiver calling GetSelected sees the clicked button.
    emit buttonClicked(id);
}
