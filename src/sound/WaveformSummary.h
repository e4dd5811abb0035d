// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WavImage.h"

#include <QPoint>
#include <QSize>

#include <functional>
#include <vector>

namespace orendel {

// The waveform picture of a sound, reduced to what each pixel column holds.
// The picture is a line through one point per frame (the first channel's
// sample), starting at the zero line's left end, with every segment leaving
// out its end point. Frame f lies at x = f × (width ÷ frames), truncated. Within one column the
// segments are vertical, so a column shows the span from its lowest to its highest point; only the
// segments between columns and the last column need drawing as lines.
class WaveformSummary {
public:
    // Rows kept free of the waveform above and below.
    static constexpr int Band = 20;

    struct Column {
        bool used = false;
        int first = 0;  // y of the column's first point
        int last = 0;   // y of its last point
        int top = 0;    // the smallest y
        int bottom = 0; // the largest y
    };

    // Called now and then with the byte offset reached.
    using Progress = std::function<void(qint64 offset)>;

    static WaveformSummary build(const WavImage& sound, QSize size, const Progress& progress = {});

    // Every point of the line, in order: the straightforward drawing.
    static std::vector<QPoint> path(const WavImage& sound, QSize size);

    int zeroLine() const { return m_zeroLine; }
    const std::vector<Column>& columns() const { return m_columns; }
    // The points of the last column, in order: its last point is left out
    // unless the line passes it earlier, so it is drawn point by point.
    const std::vector<QPoint>& lastColumnPoints() const { return m_lastPoints; }

private:
    int m_zeroLine = 0;
    std::vector<Column> m_columns;
    std::vector<QPoint> m_lastPoints;
};

} // namespace orendel
