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
    // Missing file: an empty table. A damaged file keeps the entries before
    // the first broken one. Fails only when an existing file cannot be read,
    // so that the caller does not take it for an empty day.
    static Result<AlarmTable> load(const QString& path);
    // Writes the scrambled file in one atomic step, or deletes it when the
    // table is empty.
    static Result<void> save(const QString& path, const AlarmTable& table);

    // The unscrambled bytes.
    static AlarmTable parse(QByteArrayView plain);
    static QByteArray serialize(const AlarmTable& table);
};

} // namespace orendel
