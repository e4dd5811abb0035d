// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmFile.h"

#include "core/ArchiveString.h"
#include "core/ByteReader.h"
#include "core/ByteWriter.h"
#include "core/FileUtils.h"
#include "core/SafeFile.h"
#include "core/Scramble.h"

#include <QTime>

namespace orendel {

namespace {

// A 16-bit count equal to this marker means the real count follows as 32 bits; readCount and
// writeCount both keep to it.
constexpr quint16 LongCountMarker = 0xFFFF;
constexpr qint64 MaxFileSize = qint64{64} * 1024 * 1024;

quint32 readCount(ByteReader& reader) {
    const quint16 shortCount = reader.readU16();
    return shortCount == LongCountMarker ? reader.readU32() : shortCount;
}

void writeCount(ByteWriter& writer, qsizetype count) {
    // Only counts up to 65534 fit the short form, because 65535 itself would read back as the
    // marker; 65535 goes out as FF FF and then 65535 in 32 bits.
    if (count < LongCountMarker) {
        writer.writeU16(static_cast<quint16>(count));
        return;
    }
    writer.writeU16(LongCountMarker);
    writer.writeU32(static_cast<quint32>(count));
}

// Alarm keys are times of day written "HH:mm:ss".
bool isAlarmTime(const QString& key) {
    // Both tests must pass: "07:30:00" is a key, while "7:30:00" already fails the length check.
    return key.size() == 8 && QTime::fromString(key, QStringLiteral("HH:mm:ss")).isValid();
}

} // namespace

Result<AlarmFile::Reading> AlarmFile::load(const QString& path) {
    // A missing file reads as an empty table with no damage, the same as a day without alarms.
    if (!fileExists(path))
        return Result<Reading>::success({});
    Result<QByteArray> bytes = SafeFile::read(path, MaxFileSize);
    if (!bytes)
        return Result<Reading>::failure(bytes.error());
    unscrambleBuffer(bytes.value());
    return Result<Reading>::success(parse(bytes.value()));
}

Result<void> AlarmFile::save(const QString& path, const AlarmTable& table) {
    if (table.isEmpty()) {
        // An empty table deletes the file. A file that is already gone counts as success, and only
        // a file still present after the delete fails.
        if (forceDeleteFile(path) || !fileExists(path))
            return Result<void>::success();
        return Result<void>::failure(QStringLiteral("Could not delete \"%1\".").arg(path));
    }
    QByteArray bytes = serialize(table);
    scrambleBuffer(bytes);
    return SafeFile::write(path, bytes, SafeFile::Access::OwnerOnly);
}

AlarmFile::Reading AlarmFile::parse(QByteArrayView plain) {
    Reading reading;
    ByteReader reader(plain);
    const quint32 count = readCount(reader);
    // Every entry takes at least two bytes, so a count larger than the input
    // runs out of bytes and stops early.
    quint32 entries = 0;
    for (; entries < count && reader.ok(); ++entries) {
        const std::optional<QString> key = readArchiveString(reader);
        // A value is read only once its key was. A missing key or value ends the loop and leaves
        // entries short of count.
        const std::optional<QString> value = key ? readArchiveString(reader) : std::nullopt;
        if (!value)
            break;
        // An entry whose key is no time is dropped, but reading goes on. A later finding of a
        // cut-off end or trailing bytes replaces this damage text.
        if (isAlarmTime(*key))
            reading.table.insert(*key, *value);
        else
            reading.damage = QStringLiteral("an alarm has no valid time");
    }
    if (!reader.ok() || entries < count)
        reading.damage = QStringLiteral("the file ends in the middle of an alarm");
    else if (reader.remaining() > 0)
        reading.damage = QStringLiteral("the file holds bytes after its last alarm");
    return reading;
}

QByteArray AlarmFile::serialize(const AlarmTable& table) {
    ByteWriter writer;
    writeCount(writer, table.size());
    for (const AlarmTable::Entry& entry : table.entries()) {
        writeArchiveString(writer, entry.key);
        writeArchiveString(writer, entry.value);
    }
    return writer.take();
}

} // namespace orendel
