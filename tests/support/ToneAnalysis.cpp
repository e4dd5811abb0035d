// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToneAnalysis.h"

#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace orendel {

namespace {

// Sign changes that cross ±level/2, so noise around zero does not count.
int zeroCrossings(std::vector<int>::const_iterator begin, std::vector<int>::const_iterator end,
                  int level) {
    int crossings = 0;
    int sign = 0;
    for (auto it = begin; it != end; ++it) {
        // Each sample counts as +1 or -1 outside the dead band and as 0 inside it. `sign` holds
        // the last nonzero sign, so a swing that passes through the band still counts once. With
        // level 2048, the samples 1500, 0, -1500 give +1, 0, -1, which is one crossing.
        const int now = *it > level / 2 ? 1 : *it < -level / 2 ? -1 : 0;
        if (now != 0 && sign != 0 && now != sign)
            ++crossings;
        if (now != 0)
            sign = now;
    }
    return crossings;
}

} // namespace

ToneAnalysis ToneAnalysis::of(const std::vector<int>& samples, int sampleRate, int loudLevel) {
    // Windows of sampleRate / 20 samples are 50 ms long: 800 samples at 16000 Hz. A shorter
    // stretch left at the end is not analysed.
    const auto window = static_cast<std::ptrdiff_t>(sampleRate / 20);
    std::vector<double> frequencies;
    for (std::ptrdiff_t start = 0; start + window <= std::ssize(samples); start += window) {
        const auto begin = samples.begin() + start;
        const auto end = begin + window;
        // Loudness is judged by the sample of largest magnitude in the window.
        const int peak = std::abs(
            *std::max_element(begin, end, [](int a, int b) { return std::abs(a) < std::abs(b); }));
        if (peak >= loudLevel)
            frequencies.push_back(zeroCrossings(begin, end, loudLevel) / 2.0 * 20.0);
    }
    ToneAnalysis result;
    // Each loud window adds 1/20 of a second, wherever it lies in the recording.
    result.loudSeconds = static_cast<double>(frequencies.size()) / 20.0;
    if (!frequencies.empty()) {
        // nth_element puts the median at the middle without a full sort; with an even count, the
        // upper of the two middle values is taken.
        const auto middle = frequencies.begin() + std::ssize(frequencies) / 2;
        std::nth_element(frequencies.begin(), middle, frequencies.end());
        result.frequency = *middle;
    }
    return result;
}

// Bytes are read in little-endian pairs, and an odd byte left at the end is ignored. The loud
// level 32768 / 16 is 2048.
ToneAnalysis ToneAnalysis::ofPcm16(const QByteArray& bytes, int sampleRate) {
    std::vector<int> samples;
    samples.reserve(static_cast<size_t>(bytes.size() / 2));
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        samples.push_back(qFromLittleEndian<qint16>(bytes.constData() + i));
    return of(samples, sampleRate, 32768 / 16);
}

} // namespace orendel
