// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

class QPainter;

namespace orendel {

class GdiPainter;
class SoundDiary;

// The sound diary's view on the Recorder page. For a loaded sound it shows
// the prepared picture (waveform and format line), the dotted play cursor
// with its time and the end marker with its time; while recording, the
// format and the recorded time. A left click seeks there, a right click sets
// the end marker. The picture is built again when the sound or the view's
// size changes, on a worker thread while "Loading wave file..." shows.
class SoundDiaryView : public QWidget {
    Q_OBJECT

public:
    static const QColor MarkerColour;
    static const QString LoadingMessage;

    explicit SoundDiaryView(SoundDiary& diary, QWidget* parent = nullptr);

    // The byte offset of client x in a sound of `dataSize` bytes shown `width` wide.
    static qint64 offsetAt(int x, qint64 dataSize, int width);
    // Where the cursor of `position` is drawn: rounded up, at most width - 1.
    static int cursorX(qint64 position, qint64 dataSize, int width);
    const QImage& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildPicture();
    void paintRecording(GdiPainter& dc);
    void paintCursor(GdiPainter& dc);
    void paintMarker(GdiPainter& dc);
    double secondsOf(qint64 offset) const;

    SoundDiary& m_diary;
    QImage m_picture;
};

} // namespace orendel
