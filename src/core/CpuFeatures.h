// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Loops over many bytes may take 32 at a time with AVX2, compiled for it
// beside the baseline code and chosen when the program runs.
#if defined(__x86_64__) && defined(__GNUC__)
#define ORENDEL_AVX2_AT_RUN_TIME 1
#endif

namespace orendel {

// Whether the processor running the program has AVX2 (asked once).
bool hasAvx2();

} // namespace orendel
