// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <vector>

namespace orendel {

// What a stretch of recorded sound holds: how long it is loud and the tone's
// frequency in the loud parts, from counted zero crossings. Sound on a null
// sink arrives in bursts, so the frequency is the median over loud windows of
// 50 ms, each counted on its own.
struct ToneAnalysis {
    double loudSeconds = 0;
    double frequency = 0; // Hz; 0 when nothing is loud

    // `samples` centred on zero (subtract 128 from 8-bit unsigned samples).
    static ToneAnalysis of(const std::vector<int>& samples, int sampleRate, int loudLevel);
    // 16-bit signed little-endian mono samples, loud from 1/16 of full scale.
    static ToneAnalysis ofPcm16(const QByteArray& bytes, int sampleRate);
};

} // namespace orendel
