// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiarySearch.h"

#include "DayFile.h"
#include "DayKey.h"
#include "core/ByteSearch.h"
#include "core/CaseFold.h"
#include "editor/RtfReader.h"

#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

#include <utility>

namespace orendel {

namespace {

// The date a diary file's name stands for, when the name is exactly the one
// DayStore gives that day's page (so the day opens the page that matched).
std::optional<QDate> dateOfDiaryFile(QStringView name) {
    if (!name.endsWith(DiaryExtension))
        return std::nullopt;
    const QStringView key = name.chopped(DiaryExtension.size());
    const std::optional<QDate> date = parseDayKey(key);
    if (!date || makeDayKey(date->year(), date->month(), date->day()) != key)
        return std::nullopt;
    return date;
}

// A day key and ".dia".
constexpr qsizetype DiaryNameLength = 12;

// A file, or a link to one; not a folder.
bool isFile(DIR* directory, const dirent& entry) {
    if (entry.d_type == DT_REG)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat status {};
    return ::fstatat(::dirfd(directory), entry.d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
}

} // namespace

DiarySearch::DiarySearch(QString directory, QByteArray password)
    : m_directory(std::move(directory)), m_password(std::move(password)) {}

DiarySearch::~DiarySearch() {
    stopFilling();
}

// Read straight from the directory: QDir builds a file information object
// for every entry, which costs more than the search itself on a big diary.
QStringList DiarySearch::diaryFiles() const {
    QStringList files;
    DIR* directory = ::opendir(QFile::encodeName(m_directory).constData());
    if (!directory)
        return files;
    while (const dirent* entry = ::readdir(directory)) {
        const QByteArrayView name(entry->d_name);
        if (name.size() != DiaryNameLength || !isFile(directory, *entry))
            continue;
        QString text = QString::fromLatin1(name);
        if (dateOfDiaryFile(text))
            files.append(std::move(text));
    }
    ::closedir(directory);
    return files;
}

// A helper thread reads pages from the last file backwards while this one
// compares from the first, so the days come in order and a cancelled search
// still ends after the current file. Each page is read once, except perhaps
// the one where the two meet.
QList<QDate> DiarySearch::search(const QStringList& files, const QString& words,
                                 const std::atomic<bool>& cancelled, const Progress& progress) {
    QList<QDate> days;
    const QByteArray wanted = caseFoldedUtf8(words);
    std::atomic<qsizetype> front{0};
    std::atomic<bool> finished{false};
    std::thread reader([&] {
        for (qsizetype back = files.size() - 1; back >= front && !cancelled && !finished; --back)
            foldedText(files[back]);
    });
    for (qsizetype i = 0; i < files.size() && !cancelled; ++i) {
        front = i + 1;
        const QByteArray text = foldedText(files[i]);
        if (!wanted.isEmpty() && containsBytes(text, wanted))
            days.append(*dateOfDiaryFile(files[i]));
        if (progress)
            progress(static_cast<int>(i + 1));
    }
    finished = true;
    reader.join();
    return days;
}

// The page's folded text, read once and then kept. A page of another
// password has no text; a file that cannot be read now is tried again next time.
QByteArray DiarySearch::foldedText(const QString& fileName) {
    quint64 generation = 0;
    {
        const std::lock_guard lock(m_mutex);
        const auto held = m_texts.constFind(fileName);
        if (held != m_texts.constEnd())
            return *held;
        generation = m_generation;
    }
    const UnwrappedDayFile file = unwrapDayFile(m_directory + fileName, m_password);
    if (file.outcome == UnwrappedDayFile::Outcome::NoFile ||
        file.outcome == UnwrappedDayFile::Outcome::Unreadable)
        return {};
    const QByteArray text = file.outcome == UnwrappedDayFile::Outcome::Loaded
                                ? caseFoldedUtf8(RtfReader::plainText(file.body))
                                : QByteArray();
    const std::lock_guard lock(m_mutex);
    if (generation == m_generation)
        m_texts.insert(fileName, text);
    return text;
}

void DiarySearch::fillInBackground() {
    stopFilling();
    m_stopFilling = false;
    m_filler = std::thread([this] {
        for (const QString& file : diaryFiles()) {
            if (m_stopFilling)
                return;
            foldedText(file);
        }
    });
}

void DiarySearch::stopFilling() {
    m_stopFilling = true;
    if (m_filler.joinable())
        m_filler.join();
}

void DiarySearch::forget(const QString& fileName) {
    const std::lock_guard lock(m_mutex);
    m_texts.remove(fileName);
    ++m_generation;
}

qsizetype DiarySearch::heldTextBytes() const {
    const std::lock_guard lock(m_mutex);
    qsizetype bytes = 0;
    for (const QByteArray& text : m_texts)
        bytes += text.size();
    return bytes;
}

} // namespace orendel
