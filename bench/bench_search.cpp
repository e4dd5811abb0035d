// SPDX-License-Identifier: GPL-3.0-or-later
// Searching all diaries of ten years (3,653 pages written by RtfWriter and
// wrapped under a password, 1 to 8 KB of prose a page in English, German,
// Greek and Russian, one page in twenty holding a 100 to 300 KB picture)
// against ripgrep ("rg -i -l WORD", else "grep -r -i -l") over the same pages
// saved as plain UTF-8 text files. Reports "x_ripgrep": the search's time over
// the reference's time measured in the same run, for the first search (no
// page text held yet, as before the fill after login has held any; medians
// of five runs) and for later ones; "/cold" runs drop both corpora from the
// page cache before each search. "x_plain_text" is the page text held over
// the size of the plain text; "heap_growth_x_plain_text" the heap memory
// the fill took and keeps, over the same.
#include "DiaryCorpus.h"

#include "records/DiarySearch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>

using namespace orendel;

namespace {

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
    dropFromPageCache(DiaryCorpus::get().diary());
    dropFromPageCache(DiaryCorpus::get().plain());
}

// Seconds ripgrep (or grep) takes to list the plain files with the word.
double referenceSeconds(bool cold) {
    const QString rg = QStandardPaths::findExecutable(QStringLiteral("rg"));
    const QStringList arguments =
        rg.isEmpty() ? QStringList{QStringLiteral("-r"), QStringLiteral("-i"), QStringLiteral("-l"),
                                   DiaryCorpus::Word, DiaryCorpus::get().plain()}
                     : QStringList{QStringLiteral("-i"), QStringLiteral("-l"), DiaryCorpus::Word,
                                   DiaryCorpus::get().plain()};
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
    return search.search(search.diaryFiles(), DiaryCorpus::Word, cancelled);
}

void report(benchmark::State& state, double secondsPerSearch, double reference) {
    state.counters["x_ripgrep"] = secondsPerSearch / reference;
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
    if (days.size() != DiaryCorpus::get().pagesWithWord())
        state.SkipWithError("the search did not find every page with the word");
    return seconds;
}

// The first search after login, before the fill has held any page text.
// Its median over the runs is compared, as the reference's is: one slow run
// on a busy machine moves neither. Warm runs come after two untimed
// searches, as the reference's median comes after its own first runs: the
// first reads of the freshly written corpus, and the first searches of the
// process, are slower while the page cache and the allocator settle.
void FirstSearch(benchmark::State& state, bool cold) {
    const double reference = referenceSeconds(cold);
    for (int run = 0; run < 2 && !cold; ++run) {
        DiarySearch search(DiaryCorpus::get().diary(), DiaryCorpus::Password);
        searchOnce(search);
    }
    QList<double> times;
    for (auto _ : state) {
        DiarySearch search(DiaryCorpus::get().diary(), DiaryCorpus::Password);
        times.append(timedSearch(state, search, cold));
    }
    std::sort(times.begin(), times.end());
    report(state, times[times.size() / 2], reference);
}

// Later searches compare the page text held since the fill.
void LaterSearch(benchmark::State& state, bool cold) {
    const double reference = referenceSeconds(cold);
    const double heapBefore = heapBytesInUse();
    DiarySearch search(DiaryCorpus::get().diary(), DiaryCorpus::Password);
    search.fill();
    const double heapGrowth = heapBytesInUse() - heapBefore;
    double seconds = 0;
    for (auto _ : state)
        seconds += timedSearch(state, search, cold);
    report(state, seconds / static_cast<double>(state.iterations()), reference);
    state.counters["x_plain_text"] = static_cast<double>(search.heldTextBytes()) /
                                     static_cast<double>(DiaryCorpus::get().plainBytes());
    state.counters["heap_growth_x_plain_text"] =
        heapGrowth / static_cast<double>(DiaryCorpus::get().plainBytes());
}

} // namespace

BENCHMARK_CAPTURE(FirstSearch, warm, false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(FirstSearch, cold, true)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(LaterSearch, warm, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LaterSearch, cold, true)->Unit(benchmark::kMillisecond);
