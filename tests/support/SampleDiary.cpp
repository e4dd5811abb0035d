// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleDiary.h"

#include "editor/PagePictures.h"
#include "editor/RtfWriter.h"
#include "records/DayStore.h"
#include "security/PasswordFile.h"

#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

namespace orendel {

namespace {

// A solid picture of 24 by 16 pixels; the two pictures on the formatted page differ only in their
// colour.
QImage picture(QColor colour) {
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Builds the page in a QTextDocument through one cursor and returns it as RtfWriter output, so the
// stored page holds every kind of formatting the export must carry: three differently formatted
// runs, a centred paragraph, a two-item bullet list and a line with two pictures around plain
// text.
QByteArray formattedPage() {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Boldly "), bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    cursor.insertText(QStringLiteral("slanting "), italic);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    underline.setForeground(QColor(0xC0, 0x20, 0x20));
    underline.setFontPointSize(18);
    underline.setFontFamilies({QStringLiteral("DejaVu Serif")});
    cursor.insertText(QStringLiteral("crimson lighthouse"), underline);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // Each new block is given an empty character format so that the underlined, coloured, 18-point
    // face of the run before does not carry into the next paragraph.
    cursor.insertBlock(centred, QTextCharFormat());
    cursor.insertText(QStringLiteral("Centred harbour & <quay>"));
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    // createList turns the current empty block into a disc list; the plain insertBlock() after the
    // first item keeps the list's block format, so both birds are bullets of one list.
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("Bulleted pelican"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Bulleted cormorant"));
    // A default block format starts a paragraph outside the list for the pictures.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    PagePictures::insert(cursor, picture(Qt::blue));
    cursor.insertText(QStringLiteral(" between "));
    PagePictures::insert(cursor, picture(Qt::green));
    return RtfWriter::write(document);
}

// 8000 samples at 8000 Hz make one second; every sample is 0x80, the middle of the 8-bit unsigned
// range, so the sound is silent.
WavImage oneSecondOfSound() {
    WavImage sound;
    sound.format = WaveFormat::forRecording(8000, 8);
    sound.samples = QByteArray(8000, char(0x80));
    return sound;
}

// Two alarms keyed by their time; only the first carries the day's own note, after a line break,
// so wordsOf can name a word that belongs to one day alone.
AlarmTable alarms(const QString& note) {
    AlarmTable table;
    table.insert(QStringLiteral("07:30:00"),
                 QStringLiteral("Beep Only<Alarm is active>\r\n") + note);
    table.insert(QStringLiteral("21:15:00"), QStringLiteral("\r\nSwitched off reminder"));
    return table;
}

// Loads the day before saving so the changes are applied to what the store already holds. A failed
// ASSERT_TRUE ends only this helper, not the caller, so write goes on with the next day.
void save(const DayStore& store, QDate date, const DayStore::Changes& changes) {
    Day day = store.load(date);
    const Result<void> saved = store.save(day, changes);
    ASSERT_TRUE(saved) << qPrintable(saved.error());
}

} // namespace

// The password file comes first, then every day but ForeignDay is saved with one store under
// Password. ForeignDay goes through a second store under another password, so its page is outside
// the diary that ExportedDays lists. DamagedDay's page stops before its closing braces, and
// AlarmDay's empty page slot leaves it with alarms only.
void SampleDiary::write(const QString& directory) {
    ASSERT_TRUE(PasswordFile::write(PasswordFile::pathIn(directory), Password));
    const DayStore store(directory, Password);
    save(store, FormattedDay,
         {formattedPage(), alarms(QStringLiteral("Feed the albatross")), oneSecondOfSound()});
    save(store, PlainDay, {QByteArray("{\\rtf1\\ansi Quiet marmalade morning\\par}")});
    save(DayStore(directory, "Another"), ForeignDay,
         {QByteArray("{\\rtf1\\ansi ") + ForeignWords.toUtf8() + "\\par}"});
    save(store, DamagedDay,
         {QByteArray("{\\rtf1\\ansi Torn parchment{\\b half"),
          alarms(QStringLiteral("Mend the parchment"))});
    save(store, AlarmDay, {std::nullopt, alarms(QStringLiteral("Lonely sundial"))});
}

// The alarm texts other than each note are shared by several days, so only the notes are listed
// for alarm days; ForeignDay and any date not written fall through to an empty list.
QStringList SampleDiary::wordsOf(QDate day) {
    if (day == FormattedDay)
        return {QStringLiteral("Boldly"), QStringLiteral("crimson lighthouse"),
                QStringLiteral("pelican"), QStringLiteral("cormorant"),
                QStringLiteral("Feed the albatross")};
    if (day == PlainDay)
        return {QStringLiteral("Quiet marmalade morning")};
    if (day == DamagedDay)
        return {QStringLiteral("Torn parchment"), QStringLiteral("Mend the parchment")};
    if (day == AlarmDay)
        return {QStringLiteral("Lonely sundial")};
    return {};
}

} // namespace orendel
