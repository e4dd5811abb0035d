// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WaveFormat.h"
#include "core/Result.h"

#include <QString>

#include <optional>
#include <utility>

namespace orendel {

// "rec.tmp.day": written when a recording starts and removed once it is
// saved, it names the day and format of the samples in "rec.tmp". Found at
// start-up, it tells of a recording that Orendel was killed in the middle of
// (or could not save), which can then still be saved into its day.
class PendingRecording {
public:
    struct Mark {
        QString dayKey;
        WaveFormat format;
    };

    explicit PendingRecording(QString path) : m_path(std::move(path)) {}

    Result<void> write(const Mark& mark) const;
    // The mark, when there is a readable one.
    std::optional<Mark> read() const;
    void remove() const;

private:
    QString m_path;
};

} // namespace orendel
