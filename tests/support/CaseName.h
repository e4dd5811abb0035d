// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace orendel {

// `text` as a gtest name: letters and digits stay, anything else becomes '_'.
std::string testName(std::string_view text);

// Names each case of a parameterised suite after what its PrintTo prints, so
// that ctest lists ".../CutAtHeader" instead of ".../0". Give every case
// struct a PrintTo that tells its cases apart in a few words.
struct CaseName {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return testName(testing::PrintToString(info.param));
    }
};

} // namespace orendel
