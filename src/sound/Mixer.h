// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace orendel {

// The three volumes of the Recorder page: the microphone, the master output
// and our own playback ("Wave"), each 0..65535 on a line that may be missing.
class Mixer {
public:
    enum class Line { Microphone = 0, Master = 1, Wave = 2 };
    static constexpr int Maximum = 65535;

    virtual ~Mixer() = default;

    virtual bool available(Line line) const = 0;
    // The line's volume, 0..Maximum; 0 when it is missing.
    virtual int volume(Line line) const = 0;
    // Sets every channel of the line; values outside 0..Maximum are ignored.
    virtual void setVolume(Line line, int value) = 0;

    // Called on the user-interface thread when a line appears, goes or
    // changes its volume, whoever changed it.
    std::function<void(Line line)> changed;
};

} // namespace orendel
