#pragma once

#include <QButtonGroup>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

class CMacButton;

// The page bar: a grid of flat latch buttons of which exactly one is down,
// like a row of tabs. A click on a button that is up brings it down, lifts
// the others and reports the button's id.
class NMacBtnGroup : public QWidget {
    Q_OBJECT

public:
    explicit NMacBtnGroup(const QColor& background, QWidget* parent = nullptr);

    // Fills the grid row by row, one button per text, neighbours sharing
    // their border line. Refuses (returns false, creates nothing) lists of
    // different lengths, a grid without cells or one too small for the texts.
    bool Build(const QStringList& texts, const QList<int>& ids, int rows, int columns,
               const QFont& font);
    // Puts the button with `id` down and every other one up.
    void Select(int id);
    // The id of the first button that is down, 0 if none.
    int GetSelected() const;
    CMacButton* FindButton(int id) const;
    void SetTheme(const QColor& background, int themeId);

signals:
    void buttonClicked(int id);

private:
    void setBackground(const QColor& background);
    void onButtonClicked(int id);

    QButtonGroup m_buttons; // the buttons with their ids, in creation order
};
