// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/DiaryExport.h"

#include "export/ExportFolder.h"
#include "export/ExportWriter.h"
#include "records/DayStore.h"

#include "CaseName.h"
#include "SampleDiary.h"
#include "TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace orendel {

namespace {

using Format = ExportWriter::Format;

// What a Debian tool prints for `arguments`; fails the test when it cannot run.
QString toolOutput(const QString& program, const QStringList& arguments) {
    // Writes the sample diary into a temporary folder and exports it through DiaryExport, using a
    // DayStore with the sample password, an ExportFolder and the ExportWriter for one format.
    // exportAs builds all three again on each call and accepts a date range and a replace flag.
    // The tests look at the output with XML parsing, regular expressions and the external tools
    // pdftotext, pdfinfo and sox, run through toolOutput. snapshot records the diary folder before
    // and after an export to show that the diary was not changed.
    QProcess process;
    process.start(program, arguments);
    // A tool that times out after 30 seconds, fails to start or exits non-zero adds a failure but
    // returns empty text, so the test goes on and its later checks fail as well.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << qPrintable(program)
                      << " failed: " << process.readAllStandardError().constData();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Every file of a folder with its bytes and time of change.
QMap<QString, QString> snapshot(const QString& directory) {
    QMap<QString, QString> files;
    // Only the files directly in the folder, hidden ones included; subfolders are not looked into.
    for (const QFileInfo& file : QDir(directory).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile content(file.filePath());
        content.open(QIODevice::ReadOnly);
        // Each entry joins the change time to the millisecond with the base64 of the bytes, so
        // rewriting a file with the same content still shows up.
        files[file.fileName()] = file.lastModified().toString(Qt::ISODateWithMs) +
                                 QString::fromLatin1(content.readAll().toBase64());
    }
    return files;
}

QString textOf(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as an empty string.
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

class DiaryExportTest : public testing::Test {
protected:
    DiaryExportTest()
        : diary(dir.filePath(QStringLiteral("diary/"))), out(dir.filePath(QStringLiteral("out"))) {
        QDir().mkpath(diary);
        SampleDiary::write(diary);
    }

    // The default range runs from year 1 to 9999, so every day in the diary is included.
    Result<ExportSummary> exportAs(Format format, bool replace = false, QDate from = QDate(1, 1, 1),
                                   QDate to = QDate(9999, 12, 31)) const {
        const DayStore store(diary, SampleDiary::Password);
        const ExportFolder folder(out, replace);
        const std::unique_ptr<ExportWriter> writer = ExportWriter::create(format, folder);
        // The writer is owned here and outlives run, which holds it only by reference.
        return DiaryExport(store, folder, *writer).run(from, to);
    }

    QString outPath(const QString& name) const { return QDir(out).filePath(name); }
    QString dayFile(QDate day, const char* extension) const {
        // A day's file is named by its ISO date, such as 2026-03-02.txt.
        return outPath(day.toString(Qt::ISODate) + QLatin1Char('.') + QLatin1String(extension));
    }

    TempDir dir;
    QString diary;
    QString out;
};

struct FormatCase {
    const char* name;
    Format format;
    // The extension of each day's file; nullptr for the one PDF document.
    const char* extension;
    // The days with a file of their own.
    QList<QDate> days;

    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class DiaryExportFormatTest : public DiaryExportTest,
                              public testing::WithParamInterface<FormatCase> {};

// Days whose page is exported as RTF; DamagedDay is among them, although it is also reported in
// the notes.
const QList<QDate> DaysWithPages{SampleDiary::FormattedDay, SampleDiary::PlainDay,
                                 SampleDiary::DamagedDay};

// PDF puts every day into one diary.pdf, so it has no extension for each day.
const FormatCase FormatCases[] = {
    {"html", Format::Html, "html", SampleDiary::ExportedDays},
    {"markdown", Format::Markdown, "md", SampleDiary::ExportedDays},
    {"text", Format::Text, "txt", SampleDiary::ExportedDays},
    {"rtf", Format::Rtf, "rtf", DaysWithPages},
    {"pdf", Format::Pdf, nullptr, SampleDiary::ExportedDays},
};

} // namespace

// Every day's words are in its file, the other password's words nowhere,
// both left-out days are noted, and the diary is left as it was.
TEST_P(DiaryExportFormatTest, ExportsEveryDayAndOnlyReadsTheDiary) {
    const FormatCase& c = GetParam();
    const QMap<QString, QString> before = snapshot(diary);
    const Result<ExportSummary> summary = exportAs(c.format);
    ASSERT_TRUE(summary) << qPrintable(summary.error());
    // The exported days must match the expected list in order as well as in membership.
    EXPECT_EQ(summary.value().exported, c.days);
    QList<QDate> noted;
    for (const ExportSummary::Note& note : summary.value().notes)
        noted.append(note.date);
    EXPECT_TRUE(noted.contains(SampleDiary::ForeignDay));
    EXPECT_TRUE(noted.contains(SampleDiary::DamagedDay));
    // A diary that is only read keeps the same bytes and change times.
    EXPECT_EQ(snapshot(diary), before);

    // PDF text is taken once with pdftotext, writing to standard output because of "-", and is
    // then used for every day.
    const QString pdfText =
        c.extension ? QString()
                    : toolOutput(QStringLiteral("pdftotext"),
                                 {outPath(QStringLiteral("diary.pdf")), QStringLiteral("-")});
    QString everything;
    for (QDate day : c.days) {
        const QString text = c.extension ? textOf(dayFile(day, c.extension)) : pdfText;
        everything += text;
        // RTF keeps only the page; the alarms' words are in the other formats.
        const QStringList words = c.format == Format::Rtf ? SampleDiary::wordsOf(day).mid(0, 1)
                                                          : SampleDiary::wordsOf(day);
        for (const QString& word : words)
            EXPECT_TRUE(text.contains(word))
                << qPrintable(day.toString(Qt::ISODate)) << ": " << qPrintable(word);
    }
    // The words of the other password's page must appear in no exported text.
    EXPECT_FALSE(everything.contains(SampleDiary::ForeignWords));
}

INSTANTIATE_TEST_SUITE_P(Formats, DiaryExportFormatTest, testing::ValuesIn(FormatCases),
                         CaseName());

TEST_F(DiaryExportTest, HtmlIsWellFormedAndItsPicturesAndSoundOpen) {
    ASSERT_TRUE(exportAs(Format::Html));
    QStringList media;
    for (const QString& name : QDir(out).entryList({QStringLiteral("*.html")})) {
        QXmlStreamReader xml(textOf(outPath(name)));
        // Reads to the end or the first error, taking the src of each img and audio element in
        // document order.
        while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
            if (xml.isStartElement() && (xml.name() == u"img" || xml.name() == u"audio"))
                media << xml.attributes().value(QStringLiteral("src")).toString();
        }
        EXPECT_FALSE(xml.hasError()) << qPrintable(name) << ": " << qPrintable(xml.errorString());
    }
    const QString stem = SampleDiary::FormattedDay.toString(Qt::ISODate);
    // Both pictures and the sound belong to the formatted day and are named by its date.
    EXPECT_EQ(media, QStringList({stem + QStringLiteral("-1.png"), stem + QStringLiteral("-2.png"),
                                  stem + QStringLiteral(".wav")}));
    for (const QString& picture : media.mid(0, 2))
        EXPECT_EQ(QImage(outPath(picture)).size(), QSize(24, 16)) << qPrintable(picture);
    EXPECT_EQ(QImage(outPath(media[0])).pixelColor(3, 3), QColor(Qt::blue));
    // sox --i -D prints the duration in seconds, so "1.000000" means one second of sound.
    EXPECT_EQ(toolOutput(QStringLiteral("sox"),
                         {QStringLiteral("--i"), QStringLiteral("-D"), outPath(media[2])})
                  .trimmed(),
              QStringLiteral("1.000000"));
}

TEST_F(DiaryExportTest, HtmlKeepsTheFormatting) {
    ASSERT_TRUE(exportAs(Format::Html));
    const QString html = textOf(dayFile(SampleDiary::FormattedDay, "html"));
    // Every run names its face and size; these are the marks each one adds.
    const char* const marks[] = {
        "<span style=\"font-weight:bold;[^\"]*\">Boldly </span>",
        "<span style=\"font-style:italic;[^\"]*\">slanting </span>",
        "<span style=\"text-decoration:underline;color:#c02020;font-family:'DejaVu "
        "Serif';font-size:18pt\">"
        "crimson lighthouse</span>",
        "<p style=\"text-align:center\"><span[^>]*>Centred harbour &amp; &lt;quay&gt;</span></p>",
        "<ul>\n<li><span[^>]*>Bulleted pelican</span></li>\n<li><span[^>]*>Bulleted "
        "cormorant</span></li>\n</ul>",
        "<li>07:30:00, Beep Only: Feed the albatross</li>",
        "<li>21:15:00 \\(not active\\): Switched off reminder</li>",
    };
    for (const char* mark : marks)
        EXPECT_TRUE(html.contains(QRegularExpression(QString::fromUtf8(mark)))) << mark;
}

TEST_F(DiaryExportTest, IndexShowsEachMonthLinksEachDayAndNamesTheDaysLeftOut) {
    ASSERT_TRUE(exportAs(Format::Html));
    const QString index = textOf(outPath(QStringLiteral("index.html")));
    for (const char* month : {"March 2026", "April 2026", "May 2026"})
        EXPECT_TRUE(index.contains(QLatin1String(month))) << month;
    for (QDate day : SampleDiary::ExportedDays)
        EXPECT_TRUE(
            index.contains(QStringLiteral("href=\"%1.html\"").arg(day.toString(Qt::ISODate))));
    // 2026-03-05 must not be linked but must be listed with the reason it was left out.
    EXPECT_FALSE(index.contains(QStringLiteral("href=\"2026-03-05.html\"")));
    EXPECT_TRUE(index.contains(QStringLiteral("2026-03-05: The page belongs to another password")));
    EXPECT_TRUE(index.contains(QStringLiteral("The page is damaged")));
}

TEST_F(DiaryExportTest, MarkdownLinksFilesThatExist) {
    ASSERT_TRUE(exportAs(Format::Markdown));
    const QString markdown = textOf(dayFile(SampleDiary::FormattedDay, "md"));
    // Captures the target of each Markdown link, the text between "](" and ")".
    static const QRegularExpression link(QStringLiteral("\\]\\(([^)]+)\\)"));
    QStringList targets;
    for (const QRegularExpressionMatch& match : link.globalMatch(markdown))
        targets << match.captured(1);
    EXPECT_EQ(targets.size(), 3) << qPrintable(markdown); // two pictures and the sound
    for (const QString& target : targets)
        EXPECT_TRUE(QFileInfo::exists(outPath(target))) << qPrintable(target);
    EXPECT_TRUE(markdown.contains(QStringLiteral("**Boldly")));
}

TEST_F(DiaryExportTest, RtfIsThePageAsStored) {
    ASSERT_TRUE(exportAs(Format::Rtf));
    const DayStore store(diary, SampleDiary::Password);
    for (QDate day : DaysWithPages) {
        QFile file(dayFile(day, "rtf"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The RTF file must equal the stored page content byte for byte.
        EXPECT_EQ(file.readAll(), store.load(day).page.content);
    }
}

TEST_F(DiaryExportTest, PdfHasAPageForEachDay) {
    ASSERT_TRUE(exportAs(Format::Pdf));
    const QString info =
        toolOutput(QStringLiteral("pdfinfo"), {outPath(QStringLiteral("diary.pdf"))});
    // pdfinfo's page count line must read 4.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))))
        << qPrintable(info);
    const QString text = toolOutput(QStringLiteral("pdftotext"),
                                    {outPath(QStringLiteral("diary.pdf")), QStringLiteral("-")});
    // The heading of 1 March must come before that of 2 March in the extracted text.
    EXPECT_TRUE(text.indexOf(QStringLiteral("Sunday, 1 March 2026")) <
                text.indexOf(QStringLiteral("Monday, 2 March 2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sound diary: 0:01")));
}

TEST_F(DiaryExportTest, ASecondExportReplacesNothingUnlessAsked) {
    ASSERT_TRUE(exportAs(Format::Text));
    const QString first = dayFile(SampleDiary::PlainDay, "txt");
    // After the first export, the file is replaced by text of the user's own, so the second export
    // finds a file in its way.
    QFile::remove(first);
    dir.write(QStringLiteral("out/2026-03-02.txt"), "my own notes");
    const Result<ExportSummary> again = exportAs(Format::Text);
    // Without replace the export must fail, mention --force and leave the user's file as it was.
    ASSERT_FALSE(again);
    EXPECT_TRUE(again.error().contains(QStringLiteral("--force")));
    EXPECT_EQ(textOf(first), QStringLiteral("my own notes"));
    // With replace set, the same export succeeds and overwrites that file with the day's text.
    ASSERT_TRUE(exportAs(Format::Text, true));
    EXPECT_TRUE(textOf(first).contains(QStringLiteral("Quiet marmalade morning")));
}

TEST_F(DiaryExportTest, ExportsOnlyTheDaysAsked) {
    // The range includes both of its ends; FormattedDay lies outside it and gets no file.
    const Result<ExportSummary> summary =
        exportAs(Format::Text, false, SampleDiary::PlainDay, SampleDiary::DamagedDay);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary.value().exported,
              QList<QDate>({SampleDiary::PlainDay, SampleDiary::DamagedDay}));
    EXPECT_FALSE(QFileInfo::exists(dayFile(SampleDiary::FormattedDay, "txt")));
}

} // namespace orendel
