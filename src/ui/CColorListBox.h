#pragma once

#include <QListWidget>

// A list of single-line texts on white: the selected item shows as a blue bar
// with white text, the current item of a focused list in a light-blue frame.
// The owner fills it and sorts it (setSortingEnabled) as it needs.
class CColorListBox : public QListWidget {
    Q_OBJECT

public:
    explicit CColorListBox(QWidget* parent = nullptr);
};
