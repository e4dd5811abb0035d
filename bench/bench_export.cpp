// SPDX-License-Identifier: GPL-3.0-or-later
// Exporting ten years of diary to HTML with the program's own command,
// "orendel export --format html", on the search benchmark's corpus (3,653
// pages wrapped under a password, one in twenty holding a 100 to 300 KB
// picture). "x_read_pages" is the command's time over the time to read every
// page into a document as the editor does (DayStore::load, RtfReader::read),
// which no export can skip, measured in the same run. "peak_MB" is the
// command's peak resident memory, and "x_one_year" that peak over the peak
// of exporting the first year alone: about 1 when the export streams.
#include "DiaryCorpus.h"

#include "editor/RtfReader.h"
#include "records/DayStore.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

using namespace orendel;

namespace {

struct Run {
    double seconds = 0;
    double peakBytes = 0;
    bool ok = false;
};

double secondsOf(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Runs "orendel export" on the corpus's days from `from` to `to`, the
// password on standard input, and takes its time and peak memory.
Run exportHtml(const QString& program, QDate from, QDate to) {
    QTemporaryDir out;
    QTemporaryFile password;
    if (!out.isValid() || !password.open())
        return {};
    password.write(DiaryCorpus::Password + '\n');
    password.flush();
    std::vector<QByteArray> arguments{program.toLocal8Bit(),
                                      "export",
                                      "--format",
                                      "html",
                                      "--out",
                                      out.filePath(QStringLiteral("html")).toLocal8Bit(),
                                      "--data-dir",
                                      DiaryCorpus::get().diary().toLocal8Bit(),
                                      "--from",
                                      from.toString(Qt::ISODate).toLatin1(),
                                      "--to",
                                      to.toString(Qt::ISODate).toLatin1(),
                                      "--password-stdin"};
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(
        &actions, 0, QFile::encodeName(password.fileName()).constData(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t child = 0;
    const bool started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (!started || ::wait4(child, &status, 0, &usage) != child)
        return {};
    return {secondsOf(timer), static_cast<double>(usage.ru_maxrss) * 1024,
            WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

double readAllPagesSeconds() {
    const DayStore store(DiaryCorpus::get().diary(), DiaryCorpus::Password);
    QElapsedTimer timer;
    timer.start();
    for (QDate day : store.recordedDays(QDate(1, 1, 1), QDate(9999, 12, 31))) {
        QTextDocument document;
        RtfReader::read(store.load(day).page.content, document);
    }
    return secondsOf(timer);
}

void ExportTenYearsToHtml(benchmark::State& state) {
#ifdef ORENDEL_BINARY
    const QString program = QStringLiteral(ORENDEL_BINARY);
    const QDate first = DiaryCorpus::FirstDay;
    const double reference = readAllPagesSeconds();
    const Run oneYear = exportHtml(program, first, first.addYears(1).addDays(-1));
    Run all;
    for (auto _ : state)
        all = exportHtml(program, first, first.addDays(DiaryCorpus::Pages - 1));
    if (!oneYear.ok || !all.ok)
        state.SkipWithError("orendel export failed");
    state.counters["x_read_pages"] = all.seconds / reference;
    state.counters["reference_ms"] = reference * 1e3;
    state.counters["peak_MB"] = all.peakBytes / 1e6;
    state.counters["x_one_year"] = all.peakBytes / oneYear.peakBytes;
#else
    state.SkipWithError("the program is not built");
#endif
}

} // namespace

BENCHMARK(ExportTenYearsToHtml)->Unit(benchmark::kMillisecond)->Iterations(1);
