// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orendel {

// The private PulseAudio server that the ctest fixture "pulseaudio" starts for
// the audio tests: a null sink "speaker" (the default output) whose monitor
// the tests record, and a sine source "mic" at 440 Hz (the default input).
// Tests registered with orendel_add_audio_test get its address in
// PULSE_SERVER and XDG_RUNTIME_DIR.
class PulseAudioServer {
public:
    // The tone frequency of the "mic" source in Hz.
    static constexpr int micFrequency = 440;

    // Empty when the server answers; otherwise why it cannot be used, in words.
    static QString unavailableReason();
};

} // namespace orendel

// Skips the current test, saying why, when the test server is not there.
#define ORENDEL_SKIP_WITHOUT_PULSEAUDIO()                                                          \
    do {                                                                                           \
        if (const QString reason = orendel::PulseAudioServer::unavailableReason();                 \
            !reason.isEmpty())                                                                     \
            GTEST_SKIP() << reason.toStdString();                                                  \
    } while (false)
