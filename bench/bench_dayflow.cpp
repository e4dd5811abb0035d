// SPDX-License-Identifier: GPL-3.0-or-later
// The day selection flow of the main window (commit the alarm being edited,
// save the day being left, load the day chosen, refresh the marks) between
// two days that hold pages of about 8 KB of text, of about 1 MB of text with
// two pictures, or of about 50 MB of text; the same switch on DayStore alone
// (load the day and read its page into a document, nothing changed to save);
// and opening the login window up to its first paint. Day switches report
// "x_file_read": their time over the time of reading the page's file bytes,
// measured in the same run.
#include "app/MainWindow.h"
#include "app/MonthCalendar.h"
#include "editor/RtfReader.h"
#include "editor/RtfWriter.h"
#include "platform/ShellOpener.h"
#include "records/DayFile.h"
#include "records/DayKey.h"
#include "records/DayStore.h"
#include "security/widgets/LoginDialog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <benchmark/benchmark.h>

using namespace orendel;

namespace {

const QByteArray Password = "Secret-7";
const QDate DayA(2027, 2, 10);
const QDate DayB(2027, 2, 11);

class NoShell : public ShellOpener {
public:
    bool open(const QUrl&) override { return true; }
};

QByteArray page(qsizetype textBytes, int pictures) {
    QTextDocument document;
    QTextCursor cursor(&document);
    const QString sentence =
        QStringLiteral("We walked along the river this morning and saw herons. ");
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (qsizetype length = 0; length < textBytes; length += sentence.size()) {
        cursor.insertText(sentence, length % 4000 == 0 ? bold : QTextCharFormat());
        if (length % 600 == 0)
            cursor.insertBlock();
    }
    for (int i = 0; i < pictures; ++i) {
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(QColor(40 * i, 120, 200));
        const QUrl name(QStringLiteral("picture-%1").arg(i));
        document.addResource(QTextDocument::ImageResource, name, picture);
        QTextImageFormat image;
        image.setName(name.toString());
        cursor.insertImage(image);
    }
    return RtfWriter::write(document);
}

// Two days holding the same page, in a temporary data directory.
class TwoDays {
public:
    TwoDays(qsizetype textBytes, int pictures) : m_body(page(textBytes, pictures)) {
        for (QDate day : {DayA, DayB})
            wrapDayFile(pathOf(day), m_body, Password);
    }
    QString store() const { return m_dir.path() + QLatin1Char('/'); }
    QString pathOf(QDate day) const {
        return dayFilePath(store(), makeDayKey(day.year(), day.month(), day.day()), DiaryExtension);
    }
    qsizetype pageBytes() const { return m_body.size(); }

    // Seconds to read a page file's bytes: the reference of a day switch.
    double fileReadSeconds() const {
        QElapsedTimer timer;
        timer.start();
        constexpr int Rounds = 5;
        for (int i = 0; i < Rounds; ++i) {
            QFile file(pathOf(DayA));
            file.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(file.readAll().data());
        }
        return static_cast<double>(timer.nsecsElapsed()) / 1e9 / Rounds;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_body;
};

void reportSwitches(benchmark::State& state, const TwoDays& days, double seconds) {
    const double perSwitch = seconds / static_cast<double>(state.iterations());
    state.counters["page_bytes"] = static_cast<double>(days.pageBytes());
    state.counters["x_file_read"] = perSwitch / days.fileReadSeconds();
}

void DayFlow(benchmark::State& state, qsizetype textBytes, int pictures) {
    const TwoDays days(textBytes, pictures);
    NoShell shell;
    MainWindow window(days.store(), Password, shell, QUrl(), false);
    bool onA = false;
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        window.calendar()->setSelectedDate(onA ? DayB : DayA);
        onA = !onA;
    }
    reportSwitches(state, days, static_cast<double>(timer.nsecsElapsed()) / 1e9);
}

void DaySwitchOnStore(benchmark::State& state, qsizetype textBytes, int pictures) {
    const TwoDays days(textBytes, pictures);
    const DayStore store(days.store(), Password);
    Day shown = store.load(DayA);
    bool onA = false;
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        store.save(shown, {});
        shown = store.load(onA ? DayB : DayA);
        QTextDocument document;
        RtfReader::read(shown.page.content, document);
        benchmark::DoNotOptimize(document.characterCount());
        onA = !onA;
    }
    reportSwitches(state, days, static_cast<double>(timer.nsecsElapsed()) / 1e9);
}

void LoginFirstPaint(benchmark::State& state) {
    QTemporaryDir dir;
    const LoginDialog::LinkOpener noLinks = [](const QUrl&) { return true; };
    for (auto _ : state) {
        LoginDialog login(dir.path() + QLatin1Char('/'), noLinks, QUrl());
        login.show();
        login.repaint();
        state.PauseTiming();
        login.close();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK_CAPTURE(DayFlow, page_8KB, 8 * 1024, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DayFlow, page_1MB_two_pictures, 1024 * 1024, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DayFlow, page_50MB, 50 * 1024 * 1024, 0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(DaySwitchOnStore, page_8KB, 8 * 1024, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DaySwitchOnStore, page_1MB_two_pictures, 1024 * 1024, 2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LoginFirstPaint)->Unit(benchmark::kMillisecond);
