// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing diary pages as RTF: pages of about 1 MB of text with
// a bold, italic or coloured word after every N plain words (N = 60: prose;
// N = 15: densely formatted), a short page with a picture of about 300 KB
// as PNG, and one paragraph of 2 MB with a line end every 80 bytes, as other
// writers wrap their RTF (read in the time of the same paragraph unwrapped:
// "x_unwrapped").
#include "editor/RtfReader.h"
#include "editor/RtfWriter.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>

#include <benchmark/benchmark.h>

using namespace orendel;

namespace {

const QString Words[] = {
    QStringLiteral("today"),   QStringLiteral("we"),      QStringLiteral("walked"),
    QStringLiteral("along"),   QStringLiteral("the"),     QStringLiteral("river"),
    QStringLiteral("café"),    QStringLiteral("morning"), QStringLiteral("and"),
    QStringLiteral("saw"),     QStringLiteral("herons"),  QStringLiteral("über"),
    QStringLiteral("fishing"), QStringLiteral("near"),    QStringLiteral("bridge"),
};

// Paragraphs of plain words with a bold, an italic or a coloured word now
// and then, every tenth paragraph a bullet, until the RTF passes 1 MB.
void fillTextPage(QTextDocument& page, int plainWords) {
    QRandomGenerator random(1);
    QTextCursor cursor(&page);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    QTextCharFormat red;
    red.setForeground(QColor(200, 0, 0));
    const QTextCharFormat* accents[] = {&bold, &italic, &red};
    qsizetype length = 0;
    for (int paragraph = 0; length < 1'000'000; ++paragraph) {
        if (paragraph > 0)
            cursor.insertBlock(QTextBlockFormat(), plain);
        if (paragraph % 10 == 9)
            cursor.createList(QTextListFormat::ListDisc);
        QString run;
        for (int word = 0; word < 60; ++word) {
            run += Words[random.bounded(static_cast<int>(std::size(Words)))] + u' ';
            if (word % plainWords == plainWords - 1) {
                cursor.insertText(run, plain);
                cursor.insertText(QStringLiteral("accent "), *accents[random.bounded(3)]);
                length += run.size() + 7;
                run.clear();
            }
        }
        cursor.insertText(run, plain);
        length += run.size();
    }
}

void fillPicturePage(QTextDocument& page, int) {
    QRandomGenerator random(2);
    QImage picture(330, 300, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, random.generate() | 0xFF000000);
    }
    page.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("photo")), picture);
    QTextCursor cursor(&page);
    cursor.insertText(QStringLiteral("A photo of the day:"));
    cursor.insertBlock();
    QTextImageFormat format;
    format.setName(QStringLiteral("photo"));
    cursor.insertImage(format);
}

template <void (*fill)(QTextDocument&, int)> void BM_Write(benchmark::State& state) {
    QTextDocument page;
    fill(page, static_cast<int>(state.range(0)));
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray rtf = RtfWriter::write(page);
        size = rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["rtf_bytes"] = static_cast<double>(size);
}

template <void (*fill)(QTextDocument&, int)> void BM_Read(benchmark::State& state) {
    QTextDocument source;
    fill(source, static_cast<int>(state.range(0)));
    const QByteArray rtf = RtfWriter::write(source);
    QTextDocument page;
    for (auto _ : state) {
        RtfReader::read(rtf, page);
        benchmark::DoNotOptimize(page.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.counters["rtf_bytes"] = static_cast<double>(rtf.size());
}

// One paragraph of about 2 MB, with or without a line end after each line.
QByteArray paragraphPage(const char* lineEnd) {
    QByteArray rtf = "{\\rtf1\\ansi ";
    while (rtf.size() < 2'000'000)
        rtf += QByteArray("The quick brown fox jumps over the lazy dog, then runs into the wood.") +
               lineEnd;
    return rtf + '}';
}

double secondsToRead(const QByteArray& rtf, QTextDocument& page) {
    QElapsedTimer timer;
    timer.start();
    RtfReader::read(rtf, page);
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

void BM_ReadWrappedParagraph(benchmark::State& state) {
    const QByteArray wrapped = paragraphPage("\r\n");
    const QByteArray unwrapped = paragraphPage(" ");
    QTextDocument page;
    double wrappedSeconds = 0;
    double unwrappedSeconds = 0;
    for (auto _ : state) {
        wrappedSeconds += secondsToRead(wrapped, page);
        unwrappedSeconds += secondsToRead(unwrapped, page);
    }
    state.counters["x_unwrapped"] = wrappedSeconds / unwrappedSeconds;
}

BENCHMARK(BM_Write<fillTextPage>)
    ->Name("WriteTextPage")
    ->ArgName("plainWords")
    ->Arg(60)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read<fillTextPage>)
    ->Name("ReadTextPage")
    ->ArgName("plainWords")
    ->Arg(60)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<fillPicturePage>)
    ->Name("WritePicturePage")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read<fillPicturePage>)->Name("ReadPicturePage")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWrappedParagraph)->Name("ReadWrappedParagraph")->Unit(benchmark::kMillisecond);

} // namespace
