// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaveformPicture.h"

#include "ui/GdiPainter.h"

#include <QPainter>

namespace orendel {

const QColor WaveformPicture::Background(150, 150, 150);
const QColor WaveformPicture::WaveColour(80, 255, 0);
const QColor WaveformPicture::TextColour(0, 100, 255);

QImage WaveformPicture::draw(const WavImage& sound, const WaveformSummary& summary, QSize size,
                             const QFont& font) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Background);
    drawWave(image, summary);
    QPainter painter(&image);
    painter.setFont(font);
    GdiPainter dc(painter);
    dc.drawText(GdiPainter::gdiRect(10, size.height() - 18, size.width(), size.height()),
                formatLine(sound), {}, TextColour);
    return image;
}

// Each column's span, the lines between columns, and the last column point
// by point, since the line leaves out its very last point.
void WaveformPicture::drawWave(QImage& image, const WaveformSummary& summary) {
    QPainter painter(&image);
    GdiPainter dc(painter);
    const std::vector<WaveformSummary::Column>& columns = summary.columns();
    const std::vector<QPoint>& lastPoints = summary.lastColumnPoints();
    const int lastColumn = lastPoints.empty() ? -1 : lastPoints.front().x();
    QPoint previous;
    bool started = false;
    for (int x = 0; x < static_cast<int>(columns.size()); ++x) {
        const WaveformSummary::Column& column = columns[static_cast<size_t>(x)];
        if (!column.used)
            continue;
        if (started)
            dc.line(previous, QPoint(x, column.first), WaveColour);
        if (x == lastColumn)
            break;
        dc.fillRect(GdiPainter::gdiRect(x, column.top, x + 1, column.bottom + 1), WaveColour);
        previous = QPoint(x, column.last);
        started = true;
    }
    for (size_t i = 1; i < lastPoints.size(); ++i)
        dc.line(lastPoints[i - 1], lastPoints[i], WaveColour);
}

QString WaveformPicture::formatLine(const WavImage& sound) {
    const WaveFormat& format = sound.format;
    const double seconds = static_cast<double>(sound.samples.size()) / format.nAvgBytesPerSec;
    return QStringLiteral(
               "Sample Rate %1hz   Channels %2   Resolution %3   Length %4byte   Time:%5")
        .arg(format.nSamplesPerSec)
        .arg(format.nChannels)
        .arg(format.wBitsPerSample)
        .arg(sound.samples.size())
        .arg(timeText(seconds));
}

QString WaveformPicture::timeText(double seconds) {
    const auto whole = static_cast<int>(seconds);
    const auto millis = static_cast<int>((seconds - whole) * 1000);
    return QString::asprintf("%02d:%02d.%03d", whole / 60, whole % 60, millis);
}

} // namespace orendel
