// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiaryCorpus.h"

#include "editor/RtfWriter.h"
#include "records/DayFile.h"
#include "records/DayKey.h"
#include "security/PasswordFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <unistd.h>

namespace orendel {

namespace {

// writeDay picks from these with bounded(8), so the count here and that bound must change
// together; the German, Greek and Russian lines take more UTF-8 bytes than characters.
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

// Without the flushes of a safe write for each page: the corpus is
// written anew each run.
void writeFile(const QString& path, const QByteArray& bytes) {
    // If the file cannot be opened, nothing is written and no error is reported.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Noise does not compress, so the picture keeps the size it is given.
void insertPicture(QTextDocument& document, QTextCursor& cursor, QRandomGenerator& random) {
    // The side is 180 to 309 pixels; at four bytes a pixel that is 129,600 to 381,924 raw bytes.
    const int side = static_cast<int>(random.bounded(180, 310));
    QImage picture(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<quint32*>(picture.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    // Each page gets at most one picture, so the fixed resource name cannot clash within a
    // document.
    const QUrl name(QStringLiteral("picture"));
    document.addResource(QTextDocument::ImageResource, name, picture);
    QTextImageFormat image;
    image.setName(name.toString());
    cursor.insertImage(image);
}

} // namespace

const DiaryCorpus& DiaryCorpus::get() {
    // Built on the first call and kept until the program ends, when the temporary directory goes
    // with it.
    static const DiaryCorpus instance;
    return instance;
}

DiaryCorpus::DiaryCorpus() {
    QDir(m_dir.path()).mkdir(QStringLiteral("diary"));
    QDir(m_dir.path()).mkdir(QStringLiteral("plain"));
    // The password file is written before any page is wrapped under the same Password.
    PasswordFile::write(PasswordFile::pathIn(diary()), Password);
    // The fixed seed makes each run write the same pages, so pagesWithWord and plainBytes repeat
    // across runs.
    QRandomGenerator random(2027);
    for (int i = 0; i < Pages; ++i)
        writeDay(FirstDay.addDays(i), random);
    ::sync(); // once, so that writing back does not compete with the timed work
}

QString DiaryCorpus::diary() const {
    // Ends in '/' so that a key can be appended directly; plain() has no slash, so writeDay adds
    // one.
    return m_dir.filePath(QStringLiteral("diary")) + QLatin1Char('/');
}

QString DiaryCorpus::plain() const {
    return m_dir.filePath(QStringLiteral("plain"));
}

void DiaryCorpus::writeDay(QDate day, QRandomGenerator& random) {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    const int length = static_cast<int>(random.bounded(1024, 8 * 1024));
    // One page in fifty; drawn before the text so that the order of draws, and thus the corpus,
    // stays fixed.
    const bool withWord = random.bounded(50) == 0;
    // Counts UTF-8 bytes and stops after the sentence that reaches length, so a page may pass it
    // by up to one sentence.
    for (int written = 0; written < length;) {
        const QString sentence = QString::fromUtf8(Sentences[random.bounded(8)]);
        cursor.insertText(sentence, random.bounded(6) == 0 ? bold : QTextCharFormat());
        written += static_cast<int>(sentence.toUtf8().size());
        if (random.bounded(5) == 0)
            cursor.insertBlock();
    }
    // Appended after the loop, so the word is not counted in length.
    if (withWord)
        cursor.insertText(QStringLiteral(" The old %1 by the bay. ").arg(Word));
    if (random.bounded(20) == 0)
        insertPicture(document, cursor, random);
    const QString key = makeDayKey(day.year(), day.month(), day.day());
    writeFile(diary() + key + QStringLiteral(".dia"),
              wrapDayBytes(RtfWriter::write(document), Password).value());
    // The plain text of the same document, so the reference search sees the same words, Word
    // included.
    const QByteArray text = document.toPlainText().toUtf8();
    writeFile(plain() + QLatin1Char('/') + key + QStringLiteral(".txt"), text);
    m_plainBytes += text.size();
    m_pagesWithWord += withWord ? 1 : 0;
}

} // namespace orendel
