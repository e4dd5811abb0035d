// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/Mixer.h"

#include <array>

namespace orendel {

// A mixer whose lines the test sets up and changes "from elsewhere".
class FakeMixer : public Mixer {
public:
    bool available(Line line) const override { return m_lines[slot(line)].available; }
    int volume(Line line) const override { return m_lines[slot(line)].volume; }
    void setVolume(Line line, int value) override {
        if (available(line))
            m_lines[slot(line)].volume = value;
    }
    // A change made outside the program.
    void change(Line line, bool isAvailable, int value) {
        m_lines[slot(line)] = {isAvailable, value};
        if (changed)
            changed(line);
    }

private:
    struct State {
        bool available = false;
        int volume = 0;
    };
    static size_t slot(Line line) { return static_cast<size_t>(line); }

    std::array<State, 3> m_lines;
};

} // namespace orendel
