// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

namespace orendel {

// The body of a test binary's main: one `Application` object for every test.
// Tests run without a display: the offscreen platform is used unless one is
// set explicitly.
template <class Application> int runAllTests(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    Application app(argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace orendel
