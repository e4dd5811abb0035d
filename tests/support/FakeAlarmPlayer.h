// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarms/AlarmPlayer.h"

#include <QStringList>

#include <memory>

namespace orendel {

// An alarm player that plays nothing and tells what it was asked. Its record
// outlives it, so a test sees what a window did with the player it owned.
class FakeAlarmPlayer : public AlarmPlayer {
public:
    struct Record {
        int beeps = 0;
        QStringList loaded;
        int plays = 0;
        // Whether a file that was asked for counts as loaded.
        bool loads = true;
        FrameHandler frameHandler;
    };

    explicit FakeAlarmPlayer(std::shared_ptr<Record> record) : m_record(std::move(record)) {}

    void beep() override { ++m_record->beeps; }
    void load(const QString& path) override { m_record->loaded.append(path); }
    bool isLoaded() const override { return m_record->loads && !m_record->loaded.isEmpty(); }
    void play() override { ++m_record->plays; }
    void setFrameHandler(FrameHandler handler) override {
        m_record->frameHandler = std::move(handler);
    }

private:
    std::shared_ptr<Record> m_record;
};

} // namespace orendel
