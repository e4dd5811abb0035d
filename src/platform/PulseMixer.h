// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/Mixer.h"

#include <QObject>

#include <pulse/pulseaudio.h>

#include <array>
#include <string>

namespace orendel {

// The mixer through PulseAudio: Master is the default sink's volume, Mic the
// default source's, Wave the volume of this program's playback streams (set
// again on every stream of ours that appears). The server's events keep the
// volumes current, so a change made elsewhere reaches the sliders. Every
// call into the server is asynchronous; the user-interface thread only takes
// the main loop's lock to start one. Without a server nothing is available.
class PulseMixer : public QObject, public Mixer {
    Q_OBJECT

public:
    explicit PulseMixer(QObject* parent = nullptr);
    ~PulseMixer() override;

    bool available(Line line) const override;
    int volume(Line line) const override;
    void setVolume(Line line, int value) override;

private:
    struct Shown {
        bool available = false;
        int volume = 0;
    };
    // What the server thread knows of a line.
    struct Known {
        std::string name; // sink or source name
        unsigned channels = 0;
        unsigned index = 0; // our stream, for Wave
    };

    static void onState(pa_context* context, void* self);
    static void onEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index,
                        void* self);
    static void onServer(pa_context* context, const pa_server_info* info, void* self);
    static void onSink(pa_context* context, const pa_sink_info* info, int last, void* self);
    static void onSource(pa_context* context, const pa_source_info* info, int last, void* self);
    static void onStream(pa_context* context, const pa_sink_input_info* info, int last, void* self);
    void refresh();
    void publish(Line line, bool available, int volume);
    void applyWave(unsigned index, unsigned channels);

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    std::array<Known, 3> m_known; // server thread, under the loop's lock
    int m_wantedWave = -1;        // under the loop's lock
    std::array<Shown, 3> m_shown; // user-interface thread
};

} // namespace orendel
