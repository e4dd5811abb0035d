// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarms/AlarmValue.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <memory>

namespace orendel {

// One alarm of an exported day: its time "HH:mm:ss" and its stored value.
struct ExportedAlarm {
    QString time;
    AlarmValue value;

    // "07:30:00, Beep Only: Call the bank" in one line; "(not active)" marks
    // an alarm that was switched off.
    QString describe() const;
};

// A day as an export writes it: what could be read of its records, with its
// pictures and sound already written as files when the format wants them.
struct ExportedDay {
    QDate date;
    // The page as stored, unwrapped; empty when the day has no page to export.
    QByteArray pageRtf;
    // The page as the editor shows it; null when there is no page to export.
    // Its pictures name their files when pictures are written as files.
    std::unique_ptr<QTextDocument> page;
    bool hasSound = false;
    // The sound's WAV file; empty when sounds are not written as files.
    QString soundFile;
    // The sound's length in whole seconds.
    qint64 soundSeconds = 0;
    QList<ExportedAlarm> alarms;
    // Why part of the day was left out or is incomplete, in words.
    QStringList problems;

    // Whether anything of the day can be exported.
    bool hasContent() const { return page || hasSound || !alarms.isEmpty(); }

    // "2026-12-13": the stem of every file of the day.
    QString fileStem() const;
    // "Sunday, 13 December 2026".
    QString heading() const;
    // "2:05" for the sound's length.
    QString soundLength() const;
};

} // namespace orendel
