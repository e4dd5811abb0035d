// SPDX-License-Identifier: GPL-3.0-or-later
#include "CpuFeatures.h"

namespace orendel {

bool hasAvx2() {
#if defined(ORENDEL_AVX2_AT_RUN_TIME)
    // The static local asks the processor only on the first call.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

} // namespace orendel
