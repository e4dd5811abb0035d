// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaveformSummary.h"

#include <QtEndian>

#include <algorithm>

namespace orendel {

namespace {

// Walks the points of the line: the start at the zero line's left end, then
// one per frame from `firstFrame` on, x growing by a fixed step summed in
// floating point from `firstX`. `visit(frame, x, y)` gets frame -1 for the
// start point; its column is x truncated.
class PointWalk {
public:
    PointWalk(const WavImage& sound, QSize size)
        : m_samples(sound.samples), m_wide(sound.format.wBitsPerSample == 16),
          m_frameBytes(
              std::max<qsizetype>(1, sound.format.nChannels * (sound.format.wBitsPerSample / 8))),
          m_zeroLine((size.height() - 2 * WaveformSummary::Band) / 2 + WaveformSummary::Band) {
        qint64 frames = m_samples.size() / std::max<int>(1, sound.format.nChannels);
        if (m_wide)
            frames /= 2;
        m_step = frames > 0 ? size.width() / static_cast<double>(frames) : 0.0;
        m_scale = (size.height() - 2 * WaveformSummary::Band) / (m_wide ? 65536.0 : 256.0);
    }

    int zeroLine() const { return m_zeroLine; }
    qsizetype frameBytes() const { return m_frameBytes; }

    template <typename Visit> void run(qsizetype firstFrame, double firstX, Visit visit) const {
        if (firstFrame < 0) {
            visit(qsizetype{-1}, 0.0, m_zeroLine);
            firstFrame = 0;
        }
        const char* data = m_samples.constData();
        const qsizetype size = m_samples.size();
        double x = firstX;
        for (qsizetype u = firstFrame * m_frameBytes; u < size; u += m_frameBytes) {
            const int value = m_wide ? (u + 1 < size ? qFromLittleEndian<qint16>(data + u) : 0)
                                     : static_cast<quint8>(data[u]) - 128;
            const auto y = static_cast<qint16>(value * m_scale);
            visit(u / m_frameBytes, x, m_zeroLine - y);
            x += m_step;
        }
    }

private:
    const QByteArray& m_samples;
    bool m_wide;
    qsizetype m_frameBytes;
    int m_zeroLine;
    double m_step = 0;
    double m_scale = 0;
};

} // namespace

WaveformSummary WaveformSummary::build(const WavImage& sound, QSize size,
                                       const Progress& progress) {
    const PointWalk walk(sound, size);
    WaveformSummary summary;
    summary.m_zeroLine = walk.zeroLine();
    summary.m_columns.resize(static_cast<size_t>(std::max(0, size.width()) + 1));
    int current = -1;
    qsizetype lastStart = -1;
    double lastStartX = 0;
    constexpr qsizetype ProgressFrames = 1 << 20;
    walk.run(-1, 0.0, [&](qsizetype frame, double x, int y) {
        const int column = static_cast<int>(x);
        if (column != current) {
            current = column;
            lastStart = frame;
            lastStartX = x;
        }
        Column& c = summary.m_columns[static_cast<size_t>(std::clamp(column, 0, size.width()))];
        if (!c.used) {
            c = {true, y, y, y, y};
        } else {
            c.last = y;
            c.top = std::min(c.top, y);
            c.bottom = std::max(c.bottom, y);
        }
        if (progress && frame % ProgressFrames == 0)
            progress(frame * walk.frameBytes());
    });
    // The last column again, point by point.
    walk.run(lastStart, lastStartX, [&](qsizetype, double x, int y) {
        summary.m_lastPoints.push_back({static_cast<int>(x), y});
    });
    return summary;
}

std::vector<QPoint> WaveformSummary::path(const WavImage& sound, QSize size) {
    std::vector<QPoint> points;
    PointWalk(sound, size).run(-1, 0.0, [&](qsizetype, double x, int y) {
        points.push_back({static_cast<int>(x), y});
    });
    return points;
}

} // namespace orendel
