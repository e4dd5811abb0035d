// SPDX-License-Identifier: GPL-3.0-or-later
#include "PulseMixer.h"

#include <QMetaObject>

#include <cstdlib>
#include <unistd.h>

namespace orendel {

namespace {

// Mixer units 0..65535 against PulseAudio's 0..65536 (PA_VOLUME_NORM).
int toMixer(pa_volume_t volume) {
    // Volumes above PA_VOLUME_NORM are capped, then scaled; the product stays below 2^32, and e.g.
    // 32768 becomes 32767 when Maximum is 65535.
    return static_cast<int>(std::min<pa_volume_t>(volume, PA_VOLUME_NORM) * Mixer::Maximum /
                            PA_VOLUME_NORM);
}

pa_volume_t toPulse(int value) {
    // Below the top the value is taken as it is, so Maximum alone maps to PA_VOLUME_NORM exactly
    // rather than one step short.
    return value == Mixer::Maximum ? PA_VOLUME_NORM : static_cast<pa_volume_t>(value);
}

size_t slot(Mixer::Line line) {
    return static_cast<size_t>(line);
}

PulseMixer* mixerOf(void* self) {
    return static_cast<PulseMixer*>(self);
}

void dropOperation(pa_operation* operation) {
    // Completion is never waited for; dropping the reference does not cancel the request.
    if (operation)
        pa_operation_unref(operation);
}

// Whether a playback stream belongs to this process.
bool isOurs(const pa_sink_input_info* info) {
    // A stream without the process-id property is not ours; atol of a non-number gives 0, which
    // never equals getpid().
    const char* process = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
    return process && std::atol(process) == static_cast<long>(getpid());
}

} // namespace

PulseMixer::PulseMixer(QObject* parent) : QObject(parent) {
    // Each early return leaves m_context null, so setVolume does nothing and every line stays
    // unavailable at 0.
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop)
        return;
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Orendel mixer");
    if (!m_context)
        return;
    // Callbacks get this as userdata and run on the main loop's thread, which the destructor stops
    // before anything else is freed.
    pa_context_set_state_callback(m_context, &PulseMixer::onState, this);
    pa_context_set_subscribe_callback(m_context, &PulseMixer::onEvent, this);
    // Never starts a server of its own: without one, the sliders show 0..0.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) == 0)
        pa_threaded_mainloop_start(m_loop);
}

PulseMixer::~PulseMixer() {
    // The loop thread stops first, so no callback runs while the context is torn down.
    if (m_loop)
        pa_threaded_mainloop_stop(m_loop);
    if (m_context) {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    if (m_loop)
        pa_threaded_mainloop_free(m_loop);
}

bool PulseMixer::available(Line line) const {
    return m_shown[slot(line)].available;
}

int PulseMixer::volume(Line line) const {
    return m_shown[slot(line)].volume;
}

void PulseMixer::setVolume(Line line, int value) {
    // Out-of-range values and unavailable lines are ignored; available reads the user-interface
    // copy.
    if (!m_context || value < 0 || value > Maximum || !available(line))
        return;
    // The lock keeps the loop thread away from the context, m_known and m_wantedWave while the
    // request is made.
    pa_threaded_mainloop_lock(m_loop);
    const Known& known = m_known[slot(line)];
    pa_cvolume volume;
    // A line the server thread has not described yet has 0 channels; at least one keeps the volume
    // valid.
    pa_cvolume_set(&volume, std::max(1u, known.channels), toPulse(value));
    switch (line) {
    case Line::Master:
        dropOperation(pa_context_set_sink_volume_by_name(m_context, known.name.c_str(), &volume,
                                                         nullptr, nullptr));
        break;
    case Line::Microphone:
        dropOperation(pa_context_set_source_volume_by_name(m_context, known.name.c_str(), &volume,
                                                           nullptr, nullptr));
        break;
    case Line::Wave:
        // The Wave value is kept for streams that appear later and shown at once, without waiting
        // for the server.
        m_wantedWave = value;
        // channels > 0 means a stream of ours has been seen.
        if (known.channels > 0)
            applyWave(known.index, known.channels);
        publish(Line::Wave, true, value);
        break;
    }
    pa_threaded_mainloop_unlock(m_loop);
}

void PulseMixer::applyWave(unsigned index, unsigned channels) {
    pa_cvolume volume;
    pa_cvolume_set(&volume, channels, toPulse(m_wantedWave));
    dropOperation(pa_context_set_sink_input_volume(m_context, index, &volume, nullptr, nullptr));
}

void PulseMixer::onState(pa_context* context, void* self) {
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        dropOperation(
            pa_context_subscribe(context,
                                 static_cast<pa_subscription_mask_t>(
                                     PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE |
                                     PA_SUBSCRIPTION_MASK_SINK_INPUT | PA_SUBSCRIPTION_MASK_SERVER),
                                 nullptr, nullptr));
        // Once ready, the defaults are fetched, and Wave shows as available at full until a stream
        // of ours reports its own volume.
        mixerOf(self)->refresh();
        mixerOf(self)->publish(Line::Wave, true, Maximum);
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        // On failure or termination every line is shown unavailable at 0.
        for (Line line : {Line::Microphone, Line::Master, Line::Wave})
            mixerOf(self)->publish(line, false, 0);
        break;
    default:
        break;
    }
}

void PulseMixer::onEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index,
                         void* self) {
    const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    // A stream event asks only for that stream, and removals are ignored; any sink, source or
    // server event fetches the defaults again, which also follows a change of default device.
    if (facility == PA_SUBSCRIPTION_EVENT_SINK_INPUT) {
        if ((type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) != PA_SUBSCRIPTION_EVENT_REMOVE)
            dropOperation(
                pa_context_get_sink_input_info(context, index, &PulseMixer::onStream, self));
        return;
    }
    mixerOf(self)->refresh();
}

// Asks again for the default sink and source and their volumes.
void PulseMixer::refresh() {
    // Server info names the defaults; onSink and onSource then record and publish each.
    dropOperation(pa_context_get_server_info(m_context, &PulseMixer::onServer, this));
}

void PulseMixer::onServer(pa_context* context, const pa_server_info* info, void* self) {
    // A null info leaves the lines as they are.
    if (!info)
        return;
    if (info->default_sink_name)
        dropOperation(pa_context_get_sink_info_by_name(context, info->default_sink_name,
                                                       &PulseMixer::onSink, self));
    else
        mixerOf(self)->publish(Line::Master, false, 0);
    if (info->default_source_name)
        dropOperation(pa_context_get_source_info_by_name(context, info->default_source_name,
                                                         &PulseMixer::onSource, self));
    else
        mixerOf(self)->publish(Line::Microphone, false, 0);
}

void PulseMixer::onSink(pa_context*, const pa_sink_info* info, int last, void* self) {
    // The list callback runs once more at the end with last set and no info; only real entries
    // count.
    if (last || !info)
        return;
    PulseMixer* mixer = mixerOf(self);
    // Name and channel count are kept so setVolume can address the sink by name with matching
    // channels.
    mixer->m_known[slot(Line::Master)] = {info->name, info->volume.channels, info->index};
    // The loudest channel stands for the whole line.
    mixer->publish(Line::Master, true, toMixer(pa_cvolume_max(&info->volume)));
}

void PulseMixer::onSource(pa_context*, const pa_source_info* info, int last, void* self) {
    if (last || !info)
        return;
    PulseMixer* mixer = mixerOf(self);
    mixer->m_known[slot(Line::Microphone)] = {info->name, info->volume.channels, info->index};
    mixer->publish(Line::Microphone, true, toMixer(pa_cvolume_max(&info->volume)));
}

// A stream of ours takes the Wave volume the user chose; its own volume is
// shown otherwise.
void PulseMixer::onStream(pa_context*, const pa_sink_input_info* info, int last, void* self) {
    if (last || !info || !isOurs(info))
        return;
    PulseMixer* mixer = mixerOf(self);
    // A stream with a new index, or the first one seen, takes the chosen Wave volume if there is
    // one; a change on the known stream is shown instead, so an outside change stays visible.
    const bool known = mixer->m_known[slot(Line::Wave)].index == info->index &&
                       mixer->m_known[slot(Line::Wave)].channels > 0;
    // Only one stream index is kept: the one most recently reported.
    mixer->m_known[slot(Line::Wave)] = {{}, info->volume.channels, info->index};
    // m_wantedWave stays -1 until setVolume is called for Wave.
    if (!known && mixer->m_wantedWave >= 0)
        mixer->applyWave(info->index, info->volume.channels);
    else
        mixer->publish(Line::Wave, true, toMixer(pa_cvolume_max(&info->volume)));
}

// Hands a line's state to the user-interface thread.
void PulseMixer::publish(Line line, bool isAvailable, int value) {
    // Called on the loop thread; the queued lambda runs on this object's thread, where m_shown
    // lives, and calls changed only when the state differs.
    QMetaObject::invokeMethod(
        this,
        [this, line, isAvailable, value] {
            Shown& shown = m_shown[slot(line)];
            if (shown.available == isAvailable && shown.volume == value)
                return;
            shown = {isAvailable, value};
            if (changed)
                changed(line);
        },
        Qt::QueuedConnection);
}

} // namespace orendel
