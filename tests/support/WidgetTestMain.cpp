// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"

#include <QApplication>

// Tests of windows and controls.
int main(int argc, char** argv) {
    return orendel::runAllTests<QApplication>(argc, argv);
}
