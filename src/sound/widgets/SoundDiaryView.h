// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace orendel {

class SoundDiary;

// The sound diary's view on the Recorder page: on a grey ground it shows the
// recording format and time while recording, and for a loaded sound the
// dotted play cursor with its time and the end marker with its time. A left
// click seeks there, a right click sets the end marker.
class SoundDiaryView : public QWidget {
    Q_OBJECT

public:
    static const QColor Background;
    static const QColor CursorColour;
    static const QColor MarkerColour;

    SoundDiaryView(SoundDiary& diary, QWidget* parent = nullptr);

    // "mm:ss.mmm" of a time in seconds.
    static QString timeText(double seconds);
    // The byte offset of client x in a sound of `dataSize` bytes shown `width` wide.
    static qint64 offsetAt(int x, qint64 dataSize, int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void paintRecording(QPainter& painter);
    void paintCursor(QPainter& painter);
    void paintMarker(QPainter& painter);
    QRect bottomStrip() const;

    SoundDiary& m_diary;
};

} // namespace orendel
