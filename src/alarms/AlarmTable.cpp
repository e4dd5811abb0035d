// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmTable.h"

#include <algorithm>

namespace orendel {

int AlarmTable::bucketOf(QStringView key) {
    // Keys are plain ASCII times; any other text hashes over its UTF-8 bytes.
    quint32 hash = 0;
    for (const char byte : key.toUtf8()) {
        // Bytes of 0x80 and up count as negative and wrap in the unsigned sum. For the key "0", h
        // = 48 and the bucket is 48 % 17 = 14.
        const auto signedByte = static_cast<qint8>(byte);
        hash = hash * 33 + static_cast<quint32>(signedByte);
    }
    return static_cast<int>(hash % BucketCount);
}

void AlarmTable::insert(const QString& key, const QString& value) {
    const Location at = locate(key);
    // An existing key keeps its bucket and position, and the size does not change.
    if (at.index >= 0) {
        m_buckets[at.bucket][at.index].value = value;
        return;
    }
    m_buckets[at.bucket].prepend(Entry{key, value});
    ++m_size;
}

bool AlarmTable::remove(QStringView key) {
    const Location at = locate(key);
    // For an absent key nothing changes.
    if (at.index < 0)
        return false;
    m_buckets[at.bucket].removeAt(at.index);
    --m_size;
    return true;
}

void AlarmTable::clear() {
    for (QList<Entry>& chain : m_buckets)
        chain.clear();
    m_size = 0;
}

std::optional<QString> AlarmTable::value(QStringView key) const {
    const Location at = locate(key);
    if (at.index < 0)
        return std::nullopt;
    return m_buckets[at.bucket][at.index].value;
}

QStringList AlarmTable::keys() const {
    QStringList keys;
    keys.reserve(m_size);
    for (const Entry& entry : entries())
        keys.append(entry.key);
    // Zero-padded "HH:mm:ss" text sorts the same as the times it names.
    keys.sort();
    return keys;
}

QList<AlarmTable::Entry> AlarmTable::entries() const {
    QList<Entry> entries;
    entries.reserve(m_size);
    // Buckets 0 to 16 come in turn, each chain head first.
    for (const QList<Entry>& chain : m_buckets)
        entries.append(chain);
    return entries;
}

AlarmTable::Location AlarmTable::locate(QStringView key) const {
    const auto bucket = static_cast<std::size_t>(bucketOf(key));
    const QList<Entry>& chain = m_buckets[bucket];
    const auto found =
        std::find_if(chain.cbegin(), chain.cend(), [key](const Entry& e) { return e.key == key; });
    // The bucket is returned even when the key is absent, so insert knows which chain to prepend
    // to.
    return {bucket, found == chain.cend() ? -1 : found - chain.cbegin()};
}

bool operator==(const AlarmTable& a, const AlarmTable& b) {
    // Equal sizes, plus every entry of a found in b with the same value. Keys are unique within a
    // table, so the order of entries does not matter.
    if (a.size() != b.size())
        return false;
    const QList<AlarmTable::Entry> entries = a.entries();
    return std::all_of(entries.begin(), entries.end(), [&b](const AlarmTable::Entry& entry) {
        return b.value(entry.key) == entry.value;
    });
}

} // namespace orendel
