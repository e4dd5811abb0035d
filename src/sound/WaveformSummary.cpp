// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaveformSummary.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace orendel {

namespace {

// The points of the line: the start at the zero line's left end, then one per
// frame, at x = frame × step truncated and at the height of the frame's first
// sample.
class PointWalk {
public:
    PointWalk(const WavImage& sound, QSize size)
        : m_samples(sound.samples), m_wide(sound.format.wBitsPerSample == 16),
          m_frameBytes(
              std::max<qsizetype>(1, sound.format.nChannels * (sound.format.wBitsPerSample / 8))),
          m_frames((m_samples.size() + m_frameBytes - 1) / m_frameBytes),
          m_zeroLine((size.height() - 2 * WaveformSummary::Band) / 2 + WaveformSummary::Band) {
        qint64 frames = m_samples.size() / std::max<int>(1, sound.format.nChannels);
        if (m_wide)
            frames /= 2;
        m_step = frames > 0 ? size.width() / static_cast<double>(frames) : 0.0;
        m_scale = (size.height() - 2 * WaveformSummary::Band) / (m_wide ? 65536.0 : 256.0);
    }

    int zeroLine() const { return m_zeroLine; }
    qsizetype frames() const { return m_frames; }
    int columnOf(qsizetype frame) const {
        return static_cast<int>(static_cast<double>(frame) * m_step);
    }
    int y(int value) const { return m_zeroLine - static_cast<qint16>(value * m_scale); }

    int value(qsizetype frame) const {
        const qsizetype u = frame * m_frameBytes;
        if (!m_wide)
            return static_cast<quint8>(m_samples[u]) - 128;
        return u + 1 < m_samples.size() ? qFromLittleEndian<qint16>(m_samples.constData() + u) : 0;
    }

    // The first frame after `frame` that lies in a later column.
    qsizetype columnEnd(qsizetype frame) const {
        const int column = columnOf(frame);
        auto end = static_cast<qsizetype>(std::ceil((column + 1) / m_step));
        end = std::clamp(end, frame + 1, m_frames);
        while (end > frame + 1 && columnOf(end - 1) > column)
            --end;
        while (end < m_frames && columnOf(end) <= column)
            ++end;
        return end;
    }

    // The lowest and highest sample of frames [from, to).
    std::pair<int, int> range(qsizetype from, qsizetype to) const {
        int low = value(from);
        int high = low;
        if (m_wide && m_frameBytes == 2 && to * 2 <= m_samples.size())
            return range16(m_samples.constData() + 2 * from, to - from);
        for (qsizetype frame = from; frame < to; ++frame) {
            const int v = value(frame);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        return {low, high};
    }

private:
    // 16-bit mono samples in one tight loop that the compiler vectorizes.
    static std::pair<int, int> range16(const char* data, qsizetype count) {
        qint16 low = std::numeric_limits<qint16>::max();
        qint16 high = std::numeric_limits<qint16>::min();
        for (qsizetype i = 0; i < count; ++i) {
            qint16 v;
            std::memcpy(&v, data + 2 * i, 2);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        return {low, high};
    }

    const QByteArray& m_samples;
    bool m_wide;
    qsizetype m_frameBytes;
    qsizetype m_frames;
    int m_zeroLine;
    double m_step = 0;
    double m_scale = 0;
};

} // namespace

// One pass per column: its frames' first, last, lowest and highest sample
// give its points' first, last, lowest and highest y (a higher sample is a
// smaller y).
WaveformSummary WaveformSummary::build(const WavImage& sound, QSize size,
                                       const Progress& progress) {
    const PointWalk walk(sound, size);
    WaveformSummary summary;
    summary.m_zeroLine = walk.zeroLine();
    summary.m_columns.resize(static_cast<size_t>(std::max(0, size.width()) + 1));
    const int zero = walk.zeroLine();
    summary.m_columns[0] = {true, zero, zero, zero, zero};
    qsizetype lastStart = -1;
    for (qsizetype frame = 0; frame < walk.frames();) {
        const qsizetype end = walk.columnEnd(frame);
        const auto [low, high] = walk.range(frame, end);
        const int x = std::clamp(walk.columnOf(frame), 0, size.width());
        Column& column = summary.m_columns[static_cast<size_t>(x)];
        const Column part{true, walk.y(walk.value(frame)), walk.y(walk.value(end - 1)),
                          walk.y(high), walk.y(low)};
        const bool joins = column.used;
        column = joins ? Column{true, column.first, part.last, std::min(column.top, part.top),
                                std::max(column.bottom, part.bottom)}
                       : part;
        lastStart = joins && x == 0 ? -1 : frame;
        if (progress)
            progress(end * (sound.samples.size() / std::max<qsizetype>(1, walk.frames())));
        frame = end;
    }
    // The last column again, point by point.
    if (lastStart < 0)
        summary.m_lastPoints.push_back({0, zero});
    for (qsizetype frame = std::max<qsizetype>(0, lastStart); frame < walk.frames(); ++frame)
        summary.m_lastPoints.push_back({walk.columnOf(frame), walk.y(walk.value(frame))});
    return summary;
}

std::vector<QPoint> WaveformSummary::path(const WavImage& sound, QSize size) {
    const PointWalk walk(sound, size);
    std::vector<QPoint> points{{0, walk.zeroLine()}};
    for (qsizetype frame = 0; frame < walk.frames(); ++frame)
        points.push_back({walk.columnOf(frame), walk.y(walk.value(frame))});
    return points;
}

} // namespace orendel
