// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace orendel {

// Searches the diary pages of a data directory for words. A page matches when
// its text, as the editor shows it in plain form (line breaks included),
// contains the words, capitals and small letters alike. Pages of another
// password and files that cannot be read never match; no file is ever
// written or deleted.
//
// The pages' text is held in memory (never on disk) by a fill, in the
// background after login, so that searches only compare. A search reads the
// pages not held, and holds them only once a fill has held all the others
// (the pages saved since): before that, taking fresh memory for every page
// would cost a search more than the reading, and the fill takes it anyway.
// DayStore forgets a page when it saves or deletes it. All methods may be
// called from any thread.
class DiarySearch {
public:
    // Called after each file with the number of files done.
    using Progress = std::function<void(int done)>;

    // `directory` ends in '/'.
    DiarySearch(QString directory, QByteArray password);
    ~DiarySearch();
    DiarySearch(const DiarySearch&) = delete;
    DiarySearch& operator=(const DiarySearch&) = delete;

    // The names of the directory's diary files, in the order found. Files
    // whose name is not a day's diary file name are left out.
    QStringList diaryFiles() const;

    // The days among `files` whose page contains `words`, in the order of
    // `files`. Stops after the current file once `cancelled` is set, with the
    // days found so far.
    QList<QDate> search(const QStringList& files, const QString& words,
                        const std::atomic<bool>& cancelled, const Progress& progress = {});

    // Reads the pages of every diary file not held yet into memory, so that
    // searches only compare.
    void fill();
    // The same on a thread of its own.
    void fillInBackground();

    // The page of this file name changed or went away.
    void forget(const QString& fileName);

    // The bytes of page text held in memory.
    qsizetype heldTextBytes() const;

private:
    static unsigned workerCount();
    QHash<QString, QByteArray> heldTexts() const;
    enum class Holding { Hold, Drop };
    QByteArray foldedText(const QString& fileName, Holding holding);
    void fillUnless(const std::atomic<bool>& stopped);
    void stopFilling();

    QString m_directory;
    QByteArray m_password;
    mutable std::mutex m_mutex;
    // Folded UTF-8 text of each page read, by file name.
    QHash<QString, QByteArray> m_texts;
    // Counts forget() calls, so that a page read before one is not kept.
    quint64 m_generation = 0;
    std::atomic<bool> m_stopFilling{false};
    // Whether a fill has held every page it found.
    std::atomic<bool> m_filled{false};
    std::thread m_filler;
};

} // namespace orendel
