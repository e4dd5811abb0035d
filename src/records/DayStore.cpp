// SPDX-License-Identifier: GPL-3.0-or-later
#include "DayStore.h"

#include "ConfigFile.h"
#include "DayFile.h"
#include "DayKey.h"
#include "alarms/AlarmFile.h"
#include "core/FileUtils.h"
#include "core/SafeFile.h"
#include "security/PasswordFile.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>

#include <utility>

namespace orendel {

namespace {

// Appended to a damaged file's path to name the copy kept before it is overwritten.
const QString KeptSuffix = QStringLiteral(".damaged");

// A day file's name: the day's key, then the record's extension.
constexpr qsizetype KeyLength = 8;

bool isDayFileName(QStringView name) {
    // A name shorter than the key gives an empty extension that matches none, so the && stops
    // before first(KeyLength) is taken on too short a name.
    const QStringView extension = name.sliced(qMin(KeyLength, name.size()));
    return (extension == DiaryExtension || extension == SoundExtension ||
            extension == AlarmExtension) &&
           parseDayKey(name.first(KeyLength)).has_value();
}

// The files Orendel itself keeps in a data directory.
bool isOwnFileName(const QString& name) {
    // removeStaleTemporaries uses this to delete only temporaries of these files.
    return name == PasswordFile::FileName || name == ConfigFile::FileName || isDayFileName(name);
}

// Why a part that was not read cannot be saved, in words.
QString refusal(const DayRecord<QByteArray>&) {
    return QStringLiteral("This day's page was not loaded (it belongs to another password or "
                          "could not be read), so its file was left as it is.");
}

QString refusal(const DayRecord<AlarmTable>&) {
    return QStringLiteral("This day's alarm file could not be read when the day was opened, so "
                          "it was left as it is and the alarms were not saved.");
}

QString refusal(const DayRecord<WavImage>&) {
    return QStringLiteral("This day's sound belongs to another password or could not be read, "
                          "so its file was left as it is.");
}

// The record of a day file that gave no body to read: missing, unreadable
// or of another password; nothing when the file was unwrapped.
template <typename T> std::optional<DayRecord<T>> unloadedRecord(const UnwrappedDayFile& file) {
    switch (file.outcome) {
    case UnwrappedDayFile::Outcome::NoFile:
        return DayRecord<T>{};
    case UnwrappedDayFile::Outcome::Unreadable:
        return DayRecord<T>{RecordState::Unreadable, {}, file.error};
    case UnwrappedDayFile::Outcome::Foreign:
        return DayRecord<T>{RecordState::Foreign, {}, {}};
    // Loaded gives nothing, telling the caller to read the unwrapped body itself.
    case UnwrappedDayFile::Outcome::Loaded:
        break;
    }
    return std::nullopt;
}

// The sound file's record: a WAV image that cannot be read is Damaged, with
// the numbered message the user knows ("Audio Open Error:6").
DayRecord<WavImage> soundRecord(UnwrappedDayFile file) {
    if (auto unloaded = unloadedRecord<WavImage>(file))
        return *std::move(unloaded);
    auto image = readWavImage(file.body);
    // A body that is not a readable WAV image keeps no content; only its message is kept, as the
    // problem.
    if (const auto* error = std::get_if<WavError>(&image))
        return {RecordState::Damaged, {}, error->message()};
    return {RecordState::Loaded, std::move(std::get<WavImage>(image)), {}};
}

Result<void> removeFile(const QString& path) {
    QFile file(path);
    // A file that is already gone counts as removed, so clearing a missing record succeeds.
    if (!file.exists() || file.remove())
        return Result<void>::success();
    return Result<void>::failure(
        QStringLiteral("Could not delete \"%1\": %2").arg(path, file.errorString()));
}

// Copies the file at `path` to a name beside it that no reader picks up.
Result<QString> keepOriginal(const QString& path) {
    const Result<QByteArray> original = SafeFile::read(path);
    if (!original)
        return Result<QString>::failure(original.error());
    // keptOriginalPath picks a name no file has yet, so earlier kept copies are never overwritten.
    const QString kept = DayStore::keptOriginalPath(path);
    const Result<void> written =
        SafeFile::write(kept, original.value(), SafeFile::Access::OwnerOnly);
    if (!written)
        return Result<QString>::failure(written.error());
    return Result<QString>::success(kept);
}

// Replaces the file of `record` by calling `write`, first keeping a damaged
// original; refuses a record that was never read.
template <typename Content, typename Write>
Result<void> replaceRecord(DayRecord<Content>& record, const QString& path, Content content,
                           QStringList& kept, Write write) {
    // Foreign and Unreadable records fail here, before any file is touched.
    if (!record.writable())
        return Result<void>::failure(refusal(record));
    if (record.state == RecordState::Damaged) {
        const Result<QString> original = keepOriginal(path);
        // If the copy cannot be made, nothing is written and the damaged file stays.
        if (!original)
            return Result<void>::failure(
                QStringLiteral("The damaged file \"%1\" could not be kept before saving, so it "
                               "was left as it is. %2")
                    .arg(path, original.error()));
        // Kept paths are collected so that the caller can tell the user where the originals went.
        kept.append(original.value());
    }
    const Result<void> written = write(content);
    // On a failed write the record keeps its old state and content.
    if (!written)
        return written;
    // The state follows the disk: an empty page or sound deletes the file and becomes Missing, any
    // other write becomes Loaded.
    record.state = fileExists(path) ? RecordState::Loaded : RecordState::Missing;
    record.content = std::move(content);
    record.problem.clear();
    return written;
}

} // namespace

const QString SoundTempName = QStringLiteral("rec.tmp");

DayStore::DayStore(QString directory, QByteArray password)
    : m_directory(std::move(directory)), m_password(std::move(password)),
      m_search(std::make_shared<DiarySearch>(m_directory, m_password)) {}

Day DayStore::load(QDate date) const {
    Day day;
    day.date = date;
    day.key = makeDayKey(date.year(), date.month(), date.day());
    day.page = loadPage(pathOf(day, DiaryExtension));
    // The sound is not read here; loadSound reads it on demand and sets soundRead.
    day.alarms = loadAlarms(pathOf(day, AlarmExtension));
    return day;
}

void DayStore::loadSound(Day& day) const {
    day.sound = soundRecord(unwrapDayFile(pathOf(day, SoundExtension), m_password));
    day.soundRead = true;
}

QString DayStore::soundTempPath() const {
    return m_directory + SoundTempName;
}

QString DayStore::pathOf(const Day& day, QStringView extension) const {
    return dayFilePath(m_directory, day.key, extension);
}

DayRecord<QByteArray> DayStore::loadPage(const QString& path) const {
    UnwrappedDayFile file = unwrapDayFile(path, m_password);
    if (auto unloaded = unloadedRecord<QByteArray>(file))
        return *std::move(unloaded);
    return {RecordState::Loaded, std::move(file.body), {}};
}

DayRecord<AlarmTable> DayStore::loadAlarms(const QString& path) const {
    Result<AlarmFile::Reading> file = AlarmFile::load(path);
    if (!file)
        return {RecordState::Unreadable, {}, file.error()};
    AlarmFile::Reading& reading = file.value();
    if (!reading.damage.isEmpty())
        return {RecordState::Damaged, std::move(reading.table), reading.damage};
    if (reading.table.isEmpty() && !fileExists(path))
        return {};
    return {RecordState::Loaded, std::move(reading.table), {}};
}

Result<void> DayStore::save(Day& day, const Changes& changes, QStringList* keptOriginals) const {
    QStringList kept;
    // Parts are saved in the order page, alarms, sound, and the first failure stops the rest;
    // parts already saved stay saved.
    Result<void> saved = Result<void>::success();
    if (changes.page)
        saved = savePage(day, *changes.page, kept);
    if (saved && changes.alarms)
        saved = saveAlarms(day, *changes.alarms, kept);
    if (saved && changes.sound)
        saved = saveSound(day, *changes.sound, kept);
    // Kept copies are reported even when a later part failed, since they are on disk either way.
    if (keptOriginals)
        keptOriginals->append(kept);
    return saved;
}

Result<void> DayStore::savePage(Day& day, const QByteArray& page, QStringList& kept) const {
    const QString path = pathOf(day, DiaryExtension);
    const Result<void> saved =
        replaceRecord(day.page, path, page, kept, [&](const QByteArray& body) {
            // An empty page deletes the file instead of writing a stamp with no body.
            return body.isEmpty() ? removeFile(path) : wrapDayFile(path, body, m_password);
        });
    // The search forgets this page whether or not the save succeeded, so it reads the file again
    // next time.
    m_search->forget(QString(day.key).append(DiaryExtension));
    return saved;
}

Result<void> DayStore::saveAlarms(Day& day, const AlarmTable& alarms, QStringList& kept) const {
    const QString path = pathOf(day, AlarmExtension);
    return replaceRecord(day.alarms, path, alarms, kept,
                         [&](const AlarmTable& table) { return AlarmFile::save(path, table); });
}

// A sound not read since the day was loaded is read first, so that another
// password's file is never replaced unseen.
Result<void> DayStore::saveSound(Day& day, const WavImage& sound, QStringList& kept) const {
    if (!day.soundRead)
        loadSound(day);
    const QString path = pathOf(day, SoundExtension);
    return replaceRecord(day.sound, path, sound, kept, [&](const WavImage& image) {
        // An image with no samples deletes the sound file.
        if (image.samples.isEmpty())
            return removeFile(path);
        const Result<QByteArray> bytes = writeWavImage(image);
        // Encoding fails before the file is touched, so the old sound stays.
        if (!bytes)
            return Result<void>::failure(bytes.error());
        return wrapDayFile(path, bytes.value(), m_password);
    });
}

quint32 DayStore::monthMarks(int year, int month) const {
    const int days = QDate(year, month, 1).daysInMonth();
    quint32 marks = 0;
    for (int day = 1; day <= days; ++day) {
        if (dayHasRecords(m_directory, makeDayKey(year, month, day)))
            marks |= 1u << (day - 1);
    }
    return marks;
}

QList<QDate> DayStore::recordedDays(QDate from, QDate to) const {
    // A set, because one day may own up to three files.
    QSet<QDate> days;
    const QStringList names = QDir(m_directory).entryList(QDir::Files);
    for (const QString& name : names) {
        if (!isDayFileName(name))
            continue;
        // The dereference holds because isDayFileName already parsed this key.
        const QDate day = *parseDayKey(QStringView(name).first(KeyLength));
        if (day >= from && day <= to)
            days.insert(day);
    }
    QList<QDate> ordered(days.begin(), days.end());
    std::sort(ordered.begin(), ordered.end());
    return ordered;
}

QString DayStore::keptOriginalPath(const QString& path) {
    QString kept = path + KeptSuffix;
    for (int n = 2; fileExists(kept); ++n)
        kept = path + KeptSuffix + QLatin1Char('-') + QString::number(n);
    return kept;
}

void DayStore::removeStaleTemporaries(const QString& directory) {
    // Links are not listed, so no link is removed.
    const QFileInfoList entries = QDir(directory).entryInfoList(QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        // A file is removed only when SafeFile::targetOfTemporary maps its name to one of
        // Orendel's own file names.
        if (isOwnFileName(SafeFile::targetOfTemporary(entry.fileName())))
            QFile::remove(entry.filePath());
    }
}

} // namespace orendel
