// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTemporaryDir>

class QRandomGenerator;

namespace orendel {

// Ten years of diary for the benchmarks, written once per run: the password
// file and 3,653 pages written by RtfWriter and wrapped under Password in one
// directory, 1 to
// 8 KB of prose a page in English, German, Greek and Russian, one page in
// twenty holding a 100 to 300 KB picture, one in fifty holding Word; and the
// same pages' plain text as UTF-8 files in another directory.
class DiaryCorpus {
public:
    static inline const QByteArray Password = "Secret-7";
    static inline const QString Word = QStringLiteral("Lighthouse");
    static constexpr int Pages = 3653;
    static inline const QDate FirstDay{2016, 1, 1};

    // The corpus of this run, written at the first call.
    static const DiaryCorpus& get();

    // The directory of the wrapped pages, ending in '/'.
    QString diary() const;
    QString plain() const;
    qsizetype plainBytes() const { return m_plainBytes; }
    qsizetype pagesWithWord() const { return m_pagesWithWord; }

private:
    DiaryCorpus();
    void writeDay(QDate day, QRandomGenerator& random);

    QTemporaryDir m_dir;
    qsizetype m_plainBytes = 0;
    qsizetype m_pagesWithWord = 0;
};

} // namespace orendel
