// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestMain.h"

#include <QGuiApplication>

// Tests of logic: images, fonts and text documents, but no widgets.
int main(int argc, char** argv) {
    return orendel::runAllTests<QGuiApplication>(argc, argv);
}
