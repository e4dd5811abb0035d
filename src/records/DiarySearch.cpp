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

#include <algorithm>
#include <utility>
#include <vector>

namespace orendel {

namespace {

// The date a diary file's name stands for, when the name is exactly the one
// DayStore gives that day's page (so the day opens the page that matched).
std::optional<QDate> dateOfDiaryFile(QStringView name) {
    if (!name.endsWith(DiaryExtension))
        return std::nullopt;
    const QStringView key = name.chopped(DiaryExtension.size());
    // Keys are written in small letters; a valid key then names its date
    // only one way.
    const auto capital = [](QChar c) { return c >= u'A' && c <= u'F'; };
    if (std::ranges::any_of(key, capital))
        return std::nullopt;
    return parseDayKey(key);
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

// Helper threads, one for each further processor, take files from the last
// one backwards and compare them, while this thread takes them from the
// first, in order: so the days come in order, progress counts files in
// order, and a cancelled search still ends after the current file. A file
// is compared once, except perhaps where the two ends meet.
QList<QDate> DiarySearch::search(const QStringList& files, const QString& words,
                                 const std::atomic<bool>& cancelled, const Progress& progress) {
    const QByteArray wanted = caseFoldedUtf8(words);
    // The texts held when the search starts are compared without a lock each.
    const QHash<QString, QByteArray> held = heldTexts();
    const Holding holding = m_filled ? Holding::Hold : Holding::Drop;
    const auto matches = [&](qsizetype i) {
        if (wanted.isEmpty())
            return false;
        const auto text = held.constFind(files[i]);
        return text != held.constEnd() ? containsBytes(*text, wanted)
                                       : containsBytes(foldedText(files[i], holding), wanted);
    };
    // Per file: not compared yet, no match, or a match.
    enum Compared : quint8 { NotYet, NoMatch, Match };
    std::vector<std::atomic<quint8>> compared(static_cast<size_t>(files.size()));
    std::atomic<qsizetype> front{0};
    std::atomic<qsizetype> back{files.size()};
    std::atomic<bool> finished{false};
    std::vector<std::thread> helpers;
    for (unsigned n = 1; n < workerCount(); ++n) {
        helpers.emplace_back([&] {
            for (qsizetype i = --back; i >= front && !cancelled && !finished; i = --back)
                compared[static_cast<size_t>(i)] = matches(i) ? Match : NoMatch;
        });
    }
    QList<QDate> days;
    for (qsizetype i = 0; i < files.size() && !cancelled; ++i) {
        front = i + 1;
        const quint8 known = compared[static_cast<size_t>(i)];
        if (known == NotYet ? matches(i) : known == Match)
            days.append(*dateOfDiaryFile(files[i]));
        if (progress)
            progress(static_cast<int>(i + 1));
    }
    finished = true;
    for (std::thread& helper : helpers)
        helper.join();
    return days;
}

// This thread and at least one helper, which reads while this one compares.
unsigned DiarySearch::workerCount() {
    return std::max(2U, std::thread::hardware_concurrency());
}

// The page's folded text, read unless it is held, and then held if asked.
// A page of another password has no text; a file that cannot be read now is
// tried again next time.
QByteArray DiarySearch::foldedText(const QString& fileName, Holding holding) {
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
    QByteArray text = file.outcome == UnwrappedDayFile::Outcome::Loaded
                          ? RtfReader::foldedPlainText(file.body)
                          : QByteArray();
    if (holding == Holding::Drop)
        return text;
    text.squeeze(); // held text takes no more memory than it needs
    const std::lock_guard lock(m_mutex);
    if (generation == m_generation)
        m_texts.insert(fileName, text);
    return text;
}

void DiarySearch::fill() {
    const std::atomic<bool> never{false};
    fillUnless(never);
}

void DiarySearch::fillInBackground() {
    stopFilling();
    m_stopFilling = false;
    m_filler = std::thread([this] { fillUnless(m_stopFilling); });
}

void DiarySearch::fillUnless(const std::atomic<bool>& stopped) {
    for (const QString& file : diaryFiles()) {
        if (stopped)
            return;
        foldedText(file, Holding::Hold);
    }
    m_filled = true;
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

// A copy that shares the texts: reading it needs no lock, and pages read
// later go to the held texts without touching it.
QHash<QString, QByteArray> DiarySearch::heldTexts() const {
    const std::lock_guard lock(m_mutex);
    return m_texts;
}

qsizetype DiarySearch::heldTextBytes() const {
    const std::lock_guard lock(m_mutex);
    qsizetype bytes = 0;
    for (const QByteArray& text : m_texts)
        bytes += text.size();
    return bytes;
}

} // namespace orendel
