// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QButtonGroup>
#include <QList>
#include <QStringList>
#include <QWidget>

namespace orendel {

class MacButton;

// The page bar: a grid of flat latch buttons of which exactly one is down,
// like a row of tabs, on the Face of its window's theme. A click on a button
// that is up brings it down, lifts the others and reports the button's id.
class PageBar : public QWidget {
    Q_OBJECT

public:
    explicit PageBar(QWidget* parent = nullptr);

    // Fills the grid row by row, one button per text, neighbours sharing
    // their border line. Refuses (returns false, creates nothing) lists of
    // different lengths, a grid without cells or one too small for the texts.
    bool build(const QStringList& texts, const QList<int>& ids, int rows, int columns,
               const QFont& font);
    // Puts the button with `id` down and every other one up.
    void select(int id);
    // The id of the first button that is down, 0 if none.
    int selected() const;
    MacButton* findButton(int id) const;

signals:
    void buttonClicked(int id);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onButtonClicked(int id);

    QButtonGroup m_buttons; // the buttons with their ids, in creation order
};

} // namespace orendel
