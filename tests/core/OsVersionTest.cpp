// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/OsVersion.h"

#include <gtest/gtest.h>

namespace orendel {

TEST(OsVersion, NamesOfTheKnownSystems) {
    using P = OsVersion::Platform;
    struct Case {
        OsVersion version;
        const char* name;
    };
    // Each version gives a language id, a platform, the major and minor numbers and a build. The
    // ids 0x0409 to 0x1809 all give the _Eng names, and 0x0804 gives the _Ch names. An empty name
    // means no known system, as for NT 6.1, id 0x0407 or platform Other.
    const Case cases[] = {
        {{0x0409, P::WindowsNt, 4, 0, 1381}, "NT40_Eng"},
        {{0x0809, P::WindowsNt, 5, 1, 2600}, "NT2000_Eng"},
        {{0x0409, P::WindowsNt, 6, 1, 7601}, ""},
        {{0x0C09, P::Windows9x, 4, 0, 950}, "Win95_Eng"},
        {{0x1009, P::Windows9x, 4, 0, 1111}, "Win95SR2_Eng"},
        {{0x1409, P::Windows9x, 4, 90, 3000}, "WinME_Eng"},
        {{0x1809, P::Windows9x, 4, 10, 1998}, "Win98_Eng"},
        {{0x0409, P::Windows9x, 4, 10, 2222}, "Win98SE_Eng"},
        {{0x0804, P::WindowsNt, 4, 0, 0}, "NT40_Ch"},
        {{0x0804, P::Windows9x, 4, 0, 1110}, "Win95_Ch"},
        {{0x0804, P::Windows9x, 4, 90, 1998}, "Win98_Ch"},
        {{0x0804, P::Windows9x, 4, 90, 2222}, "Win98SE_Ch"},
        {{0x0407, P::WindowsNt, 5, 0, 2195}, ""},
        {{0x0409, P::Other, 5, 0, 0}, ""},
    };
    // For Windows 9x at 4.10, builds 1998 and 2222 tell Win98 from Win98SE. Build 1111 marks
    // Win95SR2.
    for (const Case& c : cases)
        EXPECT_EQ(osNameFor(c.version), QLatin1String(c.name)) << c.name;
    // On the system the tests run on, osName() gives an empty string.
    EXPECT_EQ(osName(), QString());
}

} // namespace orendel
