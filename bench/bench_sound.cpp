// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a one-hour recording (44.1 kHz, 16 bit, mono: 317 MB of samples):
// the time from selecting its day on the Recorder page to the Play button
// being usable, as "x_file_read" (over the time of reading the file's bytes,
// measured in the same run), and the process's peak memory over the size of
// the file, "peak_x_file". The output device is a silent stand-in, so the
// figure does not depend on a sound server.
// The waveform of that hour: the per-column summary over a memcpy of the
// same samples ("x_memcpy"), the whole picture from the loaded samples, and
// the straightforward drawing of one line segment per frame, measured on ten
// seconds and given per hour ("hour_s").
#include "app/MainWindow.h"
#include "app/MonthCalendar.h"
#include "app/RecorderPage.h"
#include "core/Scramble.h"
#include "platform/ShellOpener.h"
#include "records/DayFile.h"
#include "records/DayKey.h"
#include "sound/AudioInput.h"
#include "sound/AudioOutput.h"
#include "sound/WavImage.h"
#include "sound/WaveformSummary.h"
#include "sound/widgets/WaveformPicture.h"
#include "ui/GdiPainter.h"
#include "ui/MacButton.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <cstring>
#include <sys/resource.h>

using namespace orendel;

namespace {

const QByteArray Password = "Secret-7";
const QDate SoundDay(2027, 2, 10);
const QDate EmptyDay(2027, 2, 11);
constexpr qint64 HourBytes = qint64{44100} * 2 * 3600;

class NoShell : public ShellOpener {
public:
    bool open(const QUrl&) override { return true; }
};

class NoMicrophone : public AudioInput {
public:
    Result<void> start(const WaveFormat&, Deliver) override {
        return Result<void>::failure(QStringLiteral("no microphone"));
    }
    void stop() override {}
};

class SilentOutput : public AudioOutput {
public:
    Result<void> open(const WaveFormat&) override { return Result<void>::success(); }
    void close() override {}
    Result<void> play(QByteArrayView) override { return Result<void>::success(); }
    void reset() override {}
    void pause() override {}
    Result<void> resume() override { return Result<void>::success(); }
    qint64 bytesPlayed() const override { return 0; }
};

// Writes the day's wrapped ".rec" a megabyte at a time, so that making it
// does not count in the peak memory.
QString writeHourSound(const QString& store) {
    const QString path = dayFilePath(
        store, makeDayKey(SoundDay.year(), SoundDay.month(), SoundDay.day()), SoundExtension);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(wrapDayBytes({}, Password).value());
    QByteArray header = writeWavImage({WaveFormat::forRecording(44100, 16), QByteArray(2, '\0')})
                            .value()
                            .left(WavImage::HeaderSize);
    for (int i = 0; i < 4; ++i) {
        header[42 + i] = static_cast<char>((HourBytes >> (8 * i)) & 0xFF);
        header[4 + i] = static_cast<char>(((HourBytes + 38) >> (8 * i)) & 0xFF);
    }
    scrambleBuffer(header);
    file.write(header);
    QByteArray chunk(1 << 20, '\0');
    for (qsizetype i = 0; i < chunk.size(); i += 2)
        chunk[i + 1] = static_cast<char>((i / 64) % 90);
    scrambleBuffer(chunk);
    for (qint64 written = 0; written < HourBytes; written += chunk.size())
        file.write(chunk.constData(), std::min<qint64>(chunk.size(), HourBytes - written));
    return path;
}

double fileReadSeconds(const QString& path) {
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(file.readAll().data());
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

double peakBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024;
}

void HourRecordingToPlay(benchmark::State& state) {
    QTemporaryDir dir;
    const QString store = dir.path() + QLatin1Char('/');
    const QString path = writeHourSound(store);
    NoShell shell;
    NoMicrophone microphone;
    SilentOutput output;
    MainWindow window(store, Password, shell, QUrl(), false, nullptr,
                      SoundDevices{&microphone, &output});
    window.calendar()->setSelectedDate(EmptyDay);
    window.showPage(MainWindow::Page::Sound);
    MacButton* play = window.recorderPage()->button(RecorderPage::Button::Play);
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        window.calendar()->setSelectedDate(SoundDay);
        window.updateSoundControls();
        seconds += static_cast<double>(timer.nsecsElapsed()) / 1e9;
        if (!play->isEnabled())
            state.SkipWithError("Play did not become usable");
        state.PauseTiming();
        window.calendar()->setSelectedDate(EmptyDay);
        state.ResumeTiming();
    }
    const double fileBytes = static_cast<double>(QFile(path).size());
    state.counters["load_s"] = seconds / static_cast<double>(state.iterations());
    state.counters["x_file_read"] = state.counters["load_s"] / fileReadSeconds(path);
    state.counters["peak_MB"] = peakBytes() / 1e6;
    state.counters["peak_x_file"] = peakBytes() / fileBytes;
}

WavImage hourInMemory(qint64 seconds) {
    QByteArray samples(qsizetype{44100} * 2 * seconds, Qt::Uninitialized);
    for (qsizetype i = 0; i < samples.size(); i += 2)
        samples[i + 1] = static_cast<char>((i / 64) % 90);
    return {WaveFormat::forRecording(44100, 16), samples};
}

const QSize ViewSize(614, 160);

// The copy goes into memory already touched, so that the reference is the
// copy itself and not the first faults on fresh pages.
double memcpySeconds(const QByteArray& bytes) {
    QByteArray copy(bytes.size(), '\0');
    QElapsedTimer timer;
    timer.start();
    std::memcpy(copy.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
    benchmark::DoNotOptimize(copy.data());
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

void HourWaveformSummary(benchmark::State& state) {
    const WavImage sound = hourInMemory(3600);
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(WaveformSummary::build(sound, ViewSize).columns().data());
        seconds += static_cast<double>(timer.nsecsElapsed()) / 1e9;
    }
    const double each = seconds / static_cast<double>(state.iterations());
    state.counters["x_memcpy"] = each / memcpySeconds(sound.samples);
}

void HourWaveformPicture(benchmark::State& state) {
    const WavImage sound = hourInMemory(3600);
    const QFont font(QStringLiteral("Tahoma"));
    for (auto _ : state) {
        const QImage picture =
            WaveformPicture::draw(sound, WaveformSummary::build(sound, ViewSize), ViewSize, font);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void PerFrameDrawing(benchmark::State& state) {
    constexpr qint64 Seconds = 10;
    const WavImage sound = hourInMemory(Seconds);
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QImage image(ViewSize, QImage::Format_RGB32);
        image.fill(WaveformPicture::Background);
        QPainter painter(&image);
        GdiPainter dc(painter);
        const std::vector<QPoint> points = WaveformSummary::path(sound, ViewSize);
        for (size_t i = 1; i < points.size(); ++i)
            dc.line(points[i - 1], points[i], WaveformPicture::WaveColour);
        seconds += static_cast<double>(timer.nsecsElapsed()) / 1e9;
    }
    state.counters["hour_s"] = seconds / static_cast<double>(state.iterations()) * 3600 / Seconds;
}

} // namespace

BENCHMARK(HourWaveformSummary)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(HourWaveformPicture)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PerFrameDrawing)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(HourRecordingToPlay)->Unit(benchmark::kMillisecond)->Iterations(3);
