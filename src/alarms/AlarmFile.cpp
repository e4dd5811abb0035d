#include "AlarmFile.h"

#include "core/ArchiveString.h"
#include "core/ByteReader.h"
#include "core/ByteWriter.h"
#include "core/FileUtils.h"
#include "core/SafeFile.h"
#include "core/Scramble.h"

namespace orendel {

namespace {

constexpr quint16 LongCountMarker = 0xFFFF;
constexpr qint64 MaxFileSize = qint64{64} * 1024 * 1024;

quint32 readCount(ByteReader& reader) {
    const quint16 shortCount = reader.readU16();
    return shortCount == LongCountMarker ? reader.readU32() : shortCount;
}

void writeCount(ByteWriter& writer, qsizetype count) {
    if (count < LongCountMarker) {
        writer.writeU16(static_cast<quint16>(count));
        return;
    }
    writer.writeU16(LongCountMarker);
    writer.writeU32(static_cast<quint32>(count));
}

} // namespace

Result<AlarmTable> AlarmFile::load(const QString& path) {
    if (!fileExists(path))
        return Result<AlarmTable>::success({});
    Result<QByteArray> bytes = SafeFile::read(path, MaxFileSize);
    if (!bytes)
        return Result<AlarmTable>::failure(bytes.error());
    unscrambleBuffer(bytes.value());
    return Result<AlarmTable>::success(parse(bytes.value()));
}

Result<void> AlarmFile::save(const QString& path, const AlarmTable& table) {
    if (table.isEmpty()) {
        if (forceDeleteFile(path) || !fileExists(path))
            return Result<void>::success();
        return Result<void>::failure(QStringLiteral("Could not delete \"%1\".").arg(path));
    }
    QByteArray bytes = serialize(table);
    scrambleBuffer(bytes);
    return SafeFile::write(path, bytes, SafeFile::Access::OwnerOnly);
}

AlarmTable AlarmFile::parse(QByteArrayView plain) {
    AlarmTable table;
    ByteReader reader(plain);
    const quint32 count = readCount(reader);
    // Every entry takes at least two bytes, so a count larger than the input
    // runs out of bytes and stops early.
    for (quint32 i = 0; i < count && reader.ok(); ++i) {
        const std::optional<QString> key = readArchiveString(reader);
        const std::optional<QString> value = key ? readArchiveString(reader) : std::nullopt;
        if (!value)
            break;
        table.insert(*key, *value);
    }
    return table;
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
