// The day selection flow of the main window (commit the alarm being edited,
// save the day being left, load the day chosen, refresh the marks) between
// two days that hold pages of about 8 KB of text, or of about 1 MB of text
// with two pictures; and opening the login window up to its first paint.
#include "app/MainWindow.h"
#include "app/MonthCalendar.h"
#include "editor/RtfWriter.h"
#include "platform/ShellOpener.h"
#include "records/DayFile.h"
#include "records/DayKey.h"
#include "security/widgets/LoginDialog.h"

#include <QApplication>
#include <QElapsedTimer>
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
    const QString sentence = QStringLiteral("We walked along the river this morning and saw herons. ");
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

void DayFlow(benchmark::State& state, qsizetype textBytes, int pictures) {
    QTemporaryDir dir;
    const QString store = dir.path() + QLatin1Char('/');
    const QByteArray body = page(textBytes, pictures);
    for (QDate day : {DayA, DayB})
        wrapDayFile(dayFilePath(store, makeDayKey(day.year(), day.month(), day.day()), DiaryExtension),
                    body, Password);
    NoShell shell;
    MainWindow window(store, Password, shell, QUrl(), false);
    bool onA = false;
    for (auto _ : state) {
        window.calendar()->setSelectedDate(onA ? DayB : DayA);
        onA = !onA;
    }
    state.counters["page_bytes"] = static_cast<double>(body.size());
}

void LoginFirstPaint(benchmark::State& state) {
    QTemporaryDir dir;
    NoShell shell;
    for (auto _ : state) {
        LoginDialog login(dir.path() + QLatin1Char('/'), shell, QUrl());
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
BENCHMARK(LoginFirstPaint)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
