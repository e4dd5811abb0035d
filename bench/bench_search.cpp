// SPDX-License-Identifier: GPL-3.0-or-later
// Searching all diaries of ten years (3,653 pages written by RtfWriter and
// wrapped under a password, 1 to 8 KB of prose a page in English, German,
// Greek and Russian, one page in twenty holding a 100 to 300 KB picture)
// against ripgrep ("rg -i -l WORD", else "grep -r -i -l") over the same pages
// saved as plain UTF-8 text files. Reports "x_ripgrep": the search's time over
// the reference's time measured in the same run, for the first search (no
// page text held yet) and for later ones; "/cold" runs drop both corpora
// from the page cache before each search. "x_plain_text" is the page text
// held over the size of the plain text; "heap_growth_x_plain_text" the heap
// memory still in use after the first search, over the same.
#include "editor/RtfWriter.h"
#include "records/DayFile.h"
#include "records/DayKey.h"
#include "records/DiarySearch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

using namespace orendel;

namespace {

const QByteArray Password = "Secret-7";
const QString Word = QStringLiteral("Lighthouse");
constexpr int Pages = 3653;

const char* const Sentences[] = {
    "We walked along the river this morning and watched the herons fish. ",
    "The meeting ran late, so dinner was cold by the time I came home. ",
    "Heute war es sonnig, wir haben im Garten gefrühstückt und über Bücher geredet. ",
    "Die Straße vor dem Haus wird seit Montag erneuert, überall ist Staub. ",
    "Σήμερα πήγαμε στη θάλασσα και κολυμπήσαμε μέχρι το απόγευμα. ",
    "Ο καιρός άλλαξε ξαφνικά και γυρίσαμε νωρίς στο σπίτι. ",
    "Сегодня мы долго гуляли по парку и говорили о будущем. ",
    "Вечером пришли друзья, и мы пили чай до полуночи. ",
};

// Ten years of diary, written once per run: the wrapped pages in one
// directory, their plain text in another.
class DiaryCorpus {
public:
    DiaryCorpus() {
        QDir(m_dir.path()).mkdir(QStringLiteral("diary"));
        QDir(m_dir.path()).mkdir(QStringLiteral("plain"));
        QRandomGenerator random(2027);
        const QDate first(2016, 1, 1);
        for (int i = 0; i < Pages; ++i)
            writeDay(first.addDays(i), random);
        ::sync(); // once, so that writing back does not compete with the searches
    }

    QString diary() const { return m_dir.filePath(QStringLiteral("diary")) + QLatin1Char('/'); }
    QString plain() const { return m_dir.filePath(QStringLiteral("plain")); }
    qsizetype plainBytes() const { return m_plainBytes; }
    qsizetype pagesWithWord() const { return m_pagesWithWord; }

private:
    void writeDay(QDate day, QRandomGenerator& random) {
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        const int length = static_cast<int>(random.bounded(1024, 8 * 1024));
        const bool withWord = random.bounded(50) == 0;
        for (int written = 0; written < length;) {
            const QString sentence = QString::fromUtf8(Sentences[random.bounded(8)]);
            cursor.insertText(sentence, random.bounded(6) == 0 ? bold : QTextCharFormat());
            written += static_cast<int>(sentence.toUtf8().size());
            if (random.bounded(5) == 0)
                cursor.insertBlock();
        }
        if (withWord)
            cursor.insertText(QStringLiteral(" The old %1 by the bay. ").arg(Word));
        if (random.bounded(20) == 0)
            insertPicture(document, cursor, random);
        const QString key = makeDayKey(day.year(), day.month(), day.day());
        writeFile(diary() + key + QStringLiteral(".dia"),
                  wrapDayBytes(RtfWriter::write(document), Password).value());
        const QByteArray text = document.toPlainText().toUtf8();
        writeFile(plain() + QLatin1Char('/') + key + QStringLiteral(".txt"), text);
        m_plainBytes += text.size();
        m_pagesWithWord += withWord ? 1 : 0;
    }

    // Without the flushes of a safe write for each page: the corpus is
    // written anew each run.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    // Noise does not compress, so the picture keeps the size it is given.
    static void insertPicture(QTextDocument& document, QTextCursor& cursor,
                              QRandomGenerator& random) {
        const int side = static_cast<int>(random.bounded(180, 310));
        QImage picture(side, side, QImage::Format_RGB32);
        for (int y = 0; y < side; ++y) {
            auto* line = reinterpret_cast<quint32*>(picture.scanLine(y));
            for (int x = 0; x < side; ++x)
                line[x] = random.generate() | 0xff000000u;
        }
        const QUrl name(QStringLiteral("picture"));
        document.addResource(QTextDocument::ImageResource, name, picture);
        QTextImageFormat image;
        image.setName(name.toString());
        cursor.insertImage(image);
    }

    QTemporaryDir m_dir;
    qsizetype m_plainBytes = 0;
    qsizetype m_pagesWithWord = 0;
};

const DiaryCorpus& corpus() {
    static const DiaryCorpus instance;
    return instance;
}

double secondsOf(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Drops every file of `path` from the page cache (clean pages go at once).
void dropFromPageCache(const QString& path) {
    for (const QString& name : QDir(path).entryList(QDir::Files)) {
        const int fd =
            ::open(QFile::encodeName(path + QLatin1Char('/') + name).constData(), O_RDONLY);
        if (fd < 0)
            continue;
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

void dropCorpusFromPageCache() {
    dropFromPageCache(corpus().diary());
    dropFromPageCache(corpus().plain());
}

// Seconds ripgrep (or grep) takes to list the plain files with the word.
double referenceSeconds(bool cold) {
    const QString rg = QStandardPaths::findExecutable(QStringLiteral("rg"));
    const QStringList arguments =
        rg.isEmpty()
            ? QStringList{QStringLiteral("-r"), QStringLiteral("-i"), QStringLiteral("-l"), Word,
                          corpus().plain()}
            : QStringList{QStringLiteral("-i"), QStringLiteral("-l"), Word, corpus().plain()};
    QList<double> times;
    for (int run = 0; run < 5; ++run) {
        if (cold)
            dropCorpusFromPageCache();
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(rg.isEmpty() ? QStringLiteral("grep") : rg, arguments);
        process.waitForFinished(-1);
        times.append(secondsOf(timer));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The bytes of heap memory in use.
double heapBytesInUse() {
    return static_cast<double>(mallinfo2().uordblks);
}

QList<QDate> searchOnce(DiarySearch& search) {
    const std::atomic<bool> cancelled{false};
    return search.search(search.diaryFiles(), Word, cancelled);
}

void report(benchmark::State& state, double seconds, double reference) {
    state.counters["x_ripgrep"] = seconds / static_cast<double>(state.iterations()) / reference;
    state.counters["reference_ms"] = reference * 1e3;
}

// One timed search, after dropping the pages from the page cache when `cold`;
// a search that misses a page with the word ends the benchmark in error.
double timedSearch(benchmark::State& state, DiarySearch& search, bool cold) {
    if (cold)
        dropCorpusFromPageCache();
    QElapsedTimer timer;
    timer.start();
    const QList<QDate> days = searchOnce(search);
    const double seconds = secondsOf(timer);
    if (days.size() != corpus().pagesWithWord())
        state.SkipWithError("the search did not find every page with the word");
    return seconds;
}

// The first search after login: no page text held yet.
void FirstSearch(benchmark::State& state, bool cold) {
    const double reference = referenceSeconds(cold);
    double seconds = 0;
    for (auto _ : state) {
        DiarySearch search(corpus().diary(), Password);
        seconds += timedSearch(state, search, cold);
    }
    report(state, seconds, reference);
}

// Later searches compare the page text held since the first.
void LaterSearch(benchmark::State& state, bool cold) {
    const double reference = referenceSeconds(cold);
    const double heapBefore = heapBytesInUse();
    DiarySearch search(corpus().diary(), Password);
    searchOnce(search);
    const double heapGrowth = heapBytesInUse() - heapBefore;
    double seconds = 0;
    for (auto _ : state)
        seconds += timedSearch(state, search, cold);
    report(state, seconds, reference);
    state.counters["x_plain_text"] =
        static_cast<double>(search.heldTextBytes()) / static_cast<double>(corpus().plainBytes());
    state.counters["heap_growth_x_plain_text"] =
        heapGrowth / static_cast<double>(corpus().plainBytes());
}

} // namespace

BENCHMARK_CAPTURE(FirstSearch, warm, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(FirstSearch, cold, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(LaterSearch, warm, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LaterSearch, cold, true)->Unit(benchmark::kMillisecond);
