// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportedDayReader.h"

#include "ExportFolder.h"
#include "editor/PagePictures.h"
#include "editor/RtfReader.h"
#include "records/DayStore.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>

namespace orendel {

namespace {

// Why a part of a day is not exported as a whole, in words; empty when it is.
QString problemOf(RecordState state, const QString& why, const QString& part) {
    // Missing and Loaded need no note. A damaged part is kept in part, while a foreign or
    // unreadable part is dropped.
    switch (state) {
    case RecordState::Missing:
    case RecordState::Loaded:
        return {};
    case RecordState::Damaged:
        return QStringLiteral("The %1 is damaged; what could be read is exported (%2).")
            .arg(part, why);
    case RecordState::Foreign:
        return QStringLiteral("The %1 belongs to another password and is left out.").arg(part);
    case RecordState::Unreadable:
        return QStringLiteral("The %1 could not be read and is left out (%2).").arg(part, why);
    }
    return {};
}

// Damaged parts still carry content worth exporting, so they are read alongside loaded ones.
bool readable(RecordState state) {
    return state == RecordState::Loaded || state == RecordState::Damaged;
}

// Each run of picture characters in the document, with its format.
QList<QTextFragment> pictureFragments(const QTextDocument& document) {
    // Collected into a list first so that writePictures can change formats afterwards without
    // walking a document it is editing.
    QList<QTextFragment> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                pictures.append(it.fragment());
        }
    }
    return pictures;
}

} // namespace

ExportedDayReader::ExportedDayReader(const DayStore& store, const ExportFolder& folder,
                                     bool mediaFiles)
    : m_store(store), m_folder(folder), m_mediaFiles(mediaFiles) {}

// Page and alarms are read first. Pictures are written only with media files and a page, and the
// sound is read only if that writing succeeded, so the first write failure ends the day and the
// whole export.
Result<ExportedDay> ExportedDayReader::read(QDate date) const {
    Day day = m_store.load(date);
    ExportedDay exported;
    exported.date = date;
    readPage(day, exported);
    readAlarms(day, exported);
    Result<void> written =
        m_mediaFiles && exported.page ? writePictures(exported) : Result<void>::success();
    if (written)
        written = readSound(day, exported);
    if (!written)
        return Result<ExportedDay>::failure(written.error());
    return Result<ExportedDay>::success(std::move(exported));
}

void ExportedDayReader::readPage(const Day& day, ExportedDay& exported) const {
    RecordState state = day.page.state;
    QString why = day.page.problem;
    if (readable(state)) {
        // The raw content is kept next to the parsed document even when parsing reports damage.
        exported.pageRtf = day.page.content;
        exported.page = std::make_unique<QTextDocument>();
        // The file may be whole while the page in it is not.
        if (const QString damage = RtfReader::read(day.page.content, *exported.page);
            !damage.isEmpty()) {
            // A page that loaded whole but parses with damage is reported as damaged, with the
            // parser's message, yet its document is still exported.
            state = RecordState::Damaged;
            why = damage;
        }
    }
    if (const QString problem = problemOf(state, why, QStringLiteral("page")); !problem.isEmpty())
        exported.problems.append(problem);
}

Result<void> ExportedDayReader::writePictures(ExportedDay& exported) const {
    QTextDocument& document = *exported.page;
    QHash<QString, QString> files; // resource name -> file name
    QTextCursor cursor(&document);
    for (const QTextFragment& fragment : pictureFragments(document)) {
        QTextImageFormat format = fragment.charFormat().toImageFormat();
        // operator[] inserts an empty entry for a new resource, so an empty file name means this
        // picture is not written yet. A picture used twice is written once, and both uses get the
        // same file.
        QString& file = files[format.name()];
        if (file.isEmpty()) {
            // files.size() already counts the new entry, so the first picture of 2026-12-13
            // becomes 2026-12-13-1.png and the second distinct one 2026-12-13-2.png.
            file = QStringLiteral("%1-%2.png").arg(exported.fileStem()).arg(files.size());
            const Result<void> written = m_folder.write(
                file, PagePictures::pngBytes(PagePictures::imageOf(document, format)));
            if (!written)
                return written;
        }
        // Renaming the image resource to its file lets the HTML page use that name as the img src.
        format.setName(file);
        // Only formats change, never text, so the fragment positions collected earlier stay valid
        // across iterations.
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    return Result<void>::success();
}

Result<void> ExportedDayReader::readSound(Day& day, ExportedDay& exported) const {
    // The sound is loaded on demand into the day, which is why the day is taken non-const here.
    m_store.loadSound(day);
    // A damaged sound holds nothing that could be played.
    const RecordState state =
        day.sound.state == RecordState::Damaged ? RecordState::Unreadable : day.sound.state;
    const QString problem = problemOf(state, day.sound.problem, QStringLiteral("sound diary"));
    if (!problem.isEmpty())
        exported.problems.append(problem);
    // Only a fully loaded sound is exported; a damaged one is noted as unreadable and left out.
    if (day.sound.state != RecordState::Loaded)
        return Result<void>::success();
    const WavImage& sound = day.sound.content;
    exported.hasSound = true;
    // The length is bytes over bytes per second, truncated: 1,000,000 bytes at 176,400 gives 5
    // seconds. A zero rate leaves it at 0 instead of dividing by zero.
    if (sound.format.nAvgBytesPerSec > 0)
        exported.soundSeconds = sound.samples.size() / sound.format.nAvgBytesPerSec;
    if (!m_mediaFiles)
        return Result<void>::success();
    const Result<QByteArray> image = writeWavImage(sound);
    if (!image)
        return Result<void>::failure(image.error());
    // Named after the day, for example 2026-12-13.wav. On a write failure the whole day is
    // discarded by read.
    exported.soundFile = exported.fileStem() + QStringLiteral(".wav");
    return m_folder.write(exported.soundFile, image.value());
}

void ExportedDayReader::readAlarms(const Day& day, ExportedDay& exported) const {
    const QString problem =
        problemOf(day.alarms.state, day.alarms.problem, QStringLiteral("alarm list"));
    if (!problem.isEmpty())
        exported.problems.append(problem);
    // A damaged alarm list still gives the alarms that could be read.
    if (!readable(day.alarms.state))
        return;
    const AlarmTable& alarms = day.alarms.content;
    // A time without a value is parsed from an empty string.
    for (const QString& time : alarms.keys())
        exported.alarms.append({time, AlarmValue::parse(alarms.value(time).value_or(QString()))});
}

} // namespace orendel
