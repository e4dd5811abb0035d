// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Day.h"
#include "DiarySearch.h"
#include "core/Result.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

namespace orendel {

// The one owner of the day files in a data directory: it loads a day's page
// and alarms, saves what the user changed, and tells which days of a month
// hold records. Nothing else builds a day file's path.
//
// It never rewrites or deletes a file that was loaded as another password's
// or as unreadable, and before replacing a damaged file it keeps the original
// beside it under a name no reader of the directory picks up.
class DayStore {
public:
    // What changed in a loaded day; an empty optional leaves that part alone.
    // An empty page, alarm table or sound deletes its file.
    struct Changes {
        // Written out so that {page, alarms} keeps meaning "no sound change".
        Changes(std::optional<QByteArray> changedPage = std::nullopt,
                std::optional<AlarmTable> changedAlarms = std::nullopt,
                std::optional<WavImage> changedSound = std::nullopt)
            : page(std::move(changedPage)), alarms(std::move(changedAlarms)),
              sound(std::move(changedSound)) {}

        std::optional<QByteArray> page;
        std::optional<AlarmTable> alarms;
        std::optional<WavImage> sound;
    };

    // `directory` ends in '/'; `password` stamps the diary files.
    DayStore(QString directory, QByteArray password);

    const QString& directory() const { return m_directory; }

    // Reads the day's page and alarm files; never writes anything.
    Day load(QDate date) const;
    // Reads the day's sound into `day.sound`; never writes anything. Sounds
    // are large, so a day's sound is read only when it is wanted.
    void loadSound(Day& day) const;
    // "rec.tmp", where a recording collects its samples.
    QString soundTempPath() const;

    // Writes the changed parts of `day` and updates `day` to what is now on
    // disk. On failure nothing of that part was lost on disk, the error says
    // why in words, and `day` keeps the part as it was loaded. `keptOriginals`
    // receives the paths of damaged originals kept beside their files.
    Result<void> save(Day& day, const Changes& changes, QStringList* keptOriginals = nullptr) const;

    // Bit d - 1 is set for every day d of the month that owns a diary, sound
    // or alarm file.
    quint32 monthMarks(int year, int month) const;

    // The days from `from` to `to` (both included) that own a diary, sound
    // or alarm file, in date order. Reads the directory once.
    QList<QDate> recordedDays(QDate from, QDate to) const;

    // The search through every diary page of the directory; it learns here
    // of each page saved or deleted. Copies of this store share it.
    DiarySearch& search() const { return *m_search; }

    // The name under which a damaged file's original is kept: the file's name
    // followed by ".damaged", then ".damaged-2", ... when that is taken.
    static QString keptOriginalPath(const QString& path);

    // Removes from `directory` what a save killed before its rename left
    // behind: temporaries of exactly the safe-save form standing in for a day
    // file, the password file or the settings file. The caller makes sure no
    // other copy of Orendel is saving there.
    static void removeStaleTemporaries(const QString& directory);

private:
    QString pathOf(const Day& day, QStringView extension) const;
    DayRecord<QByteArray> loadPage(const QString& path) const;
    DayRecord<AlarmTable> loadAlarms(const QString& path) const;
    Result<void> savePage(Day& day, const QByteArray& page, QStringList& kept) const;
    Result<void> saveAlarms(Day& day, const AlarmTable& alarms, QStringList& kept) const;
    Result<void> saveSound(Day& day, const WavImage& sound, QStringList& kept) const;

    QString m_directory;
    QByteArray m_password;
    std::shared_ptr<DiarySearch> m_search;
};

} // namespace orendel
