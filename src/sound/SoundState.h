// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orendel {

// What the sound diary is doing. The numbers are the ones the Recorder page's
// button table is written in.
enum class SoundState { Stopped = 0, Playing = 1, Paused = 2, Recording = 3 };

} // namespace orendel
