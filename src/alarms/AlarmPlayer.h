// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <functional>

namespace orendel {

// The sound and pictures of an alarm window: the beep, and a media file that
// is loaded, then played. The desktop's media system provides one; tests of
// the window's logic give it a fake.
class AlarmPlayer {
public:
    using FrameHandler = std::function<void(const QImage&)>;

    virtual ~AlarmPlayer() = default;

    // Plays the built-in beep once, without waiting for it to end.
    virtual void beep() = 0;
    // Starts loading a media file; a file that cannot be played never loads.
    virtual void load(const QString& path) = 0;
    // The file is loaded and ready to play.
    virtual bool isLoaded() const = 0;
    // Plays the loaded file from its start.
    virtual void play() = 0;
    // Receives every picture of a video while it plays.
    virtual void setFrameHandler(FrameHandler handler) = 0;
};

} // namespace orendel
