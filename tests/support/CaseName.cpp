// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaseName.h"

#include <cctype>

namespace orendel {

std::string testName(std::string_view text) {
    std::string name;
    // The cast to unsigned char keeps isalnum defined for bytes above 127. For example, "a-b"
    // becomes "a_b".
    for (const char c : text)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

} // namespace orendel
