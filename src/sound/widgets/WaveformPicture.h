// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/WavImage.h"
#include "sound/WaveformSummary.h"

#include <QFont>
#include <QImage>

namespace orendel {

// The prepared picture of a loaded sound: the waveform on the grey ground and
// the line of format facts at the bottom. Built from a WaveformSummary, so
// it can be made on a worker thread and takes one pass over the samples.
class WaveformPicture {
public:
    static const QColor Background;
    static const QColor WaveColour;
    static const QColor TextColour;

    // The whole picture, `size` of the view.
    static QImage draw(const WavImage& sound, const WaveformSummary& summary, QSize size,
                       const QFont& font);
    // The waveform alone onto `image`.
    static void drawWave(QImage& image, const WaveformSummary& summary);
    // "Sample Rate 8000hz   Channels 1   ..." of the sound.
    static QString formatLine(const WavImage& sound);
    // "mm:ss.mmm" of a time in seconds.
    static QString timeText(double seconds);
};

} // namespace orendel
