// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>
#include <utility>

namespace orendel {

// The loaded day's alarms: time "HH:mm:ss" -> alarm value. Entries are kept in
// 17 hash buckets with the newest entry at the head of its bucket, because the
// alarm file lists them in that order (bucket 0 to 16, newest first).
class AlarmTable {
public:
    static constexpr int BucketCount = 17;

    struct Entry {
        QString key;
        QString value;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // h = h * 33 + c over the key's bytes, each taken as a signed char, in an
    // unsigned 32-bit h; the bucket is h % 17.
    static int bucketOf(QStringView key);

    // Adds a new key at the head of its bucket; an existing key keeps its
    // place and takes the new value.
    void insert(const QString& key, const QString& value);
    // False when the key was not there.
    bool remove(QStringView key);
    void clear();

    std::optional<QString> value(QStringView key) const;
    bool isEmpty() const { return m_size == 0; }
    qsizetype size() const { return m_size; }

    // Sorted by text, so by time: the order of the alarm list.
    QStringList keys() const;
    // Bucket order, as written to the alarm file.
    QList<Entry> entries() const;

    // The same alarms, whatever the order they were added in.
    friend bool operator==(const AlarmTable& a, const AlarmTable& b);

private:
    struct Location {
        std::size_t bucket;
        qsizetype index; // within the bucket's chain; -1 when the key is absent
    };
    Location locate(QStringView key) const;

    // Each bucket's chain, head first.
    std::array<QList<Entry>, BucketCount> m_buckets;
    qsizetype m_size = 0;
};

} // namespace orendel
