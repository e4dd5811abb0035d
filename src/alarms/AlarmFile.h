// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AlarmTable.h"
#include "core/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orendel {

// A day's ".alm" file: the entry count (16-bit, or 0xFFFF then 32-bit), then
// key and value of every entry as archive strings in the table's bucket order,
// the whole file scrambled. A day without alarms has no file.
class AlarmFile {
public:
    // The alarms read from a file. A damaged file gives the entries before
    // the first broken one (and none whose key is not a time), and `damage`
    // says in words what was wrong; it is empty for a file read whole.
    struct Reading {
        AlarmTable table;
        QString damage;
    };

    // Missing file: an empty table. Fails only when an existing file cannot
    // be read, so that the caller does not take it for an empty day.
    static Result<Reading> load(const QString& path);
    // Writes the scrambled file in one atomic step, or deletes it when the
    // table is empty.
    static Result<void> save(const QString& path, const AlarmTable& table);

    // The unscrambled bytes.
    static Reading parse(QByteArrayView plain);
    static QByteArray serialize(const AlarmTable& table);
};

} // namespace orendel
