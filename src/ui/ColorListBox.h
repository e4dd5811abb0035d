// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

namespace orendel {

// A list of single-line texts on white: the selected item shows as a blue bar
// with white text, the current item of a focused list in a light-blue frame.
// The owner fills it and sorts it (setSortingEnabled) as it needs.
class ColorListBox : public QListWidget {
    Q_OBJECT

public:
    explicit ColorListBox(QWidget* parent = nullptr);
};

} // namespace orendel
