// SPDX-License-Identifier: GPL-3.0-or-later
// The sound diary's commands against a real DayStore, with fake devices.
#include "sound/SoundDiary.h"

#include "records/DayFile.h"
#include "records/DayKey.h"

#include "CaseName.h"
#include "FakeAudioInput.h"
#include "FakeAudioOutput.h"
#include "FileSizeLimit.h"
#include "TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <variant>

namespace orendel {
namespace {

const QByteArray Password = "Secret-7";
// A password the store was not opened with, used for days written by someone else.
const QByteArray OtherPassword = "Other-99";
const QDate First(2027, 3, 4);
const QDate Second(2027, 3, 5);
const WaveFormat Format = WaveFormat::forRecording(8000, 8);

// Returns an empty array when the file can't be opened, so tests check for a non-empty result
// before comparing contents.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SoundDiaryTest : public testing::Test {
protected:
    // The directory is passed with a trailing slash to both DayStore and dayFilePath.
    QString directory() const { return dir.path() + QLatin1Char('/'); }
    QString soundPath(QDate date) const {
        return dayFilePath(directory(), makeDayKey(date.year(), date.month(), date.day()),
                           SoundExtension);
    }
    QString tempPath() const { return store.soundTempPath(); }

    // The sound in the day's file, read as a stranger would.
    WavImage savedSound(QDate date, const QByteArray& password = Password) const {
        // Reads the day file straight from disk with unwrapDayFile, bypassing the diary, so what
        // the test sees is what was stored.
        const UnwrappedDayFile file = unwrapDayFile(soundPath(date), password);
        EXPECT_EQ(file.outcome, UnwrappedDayFile::Outcome::Loaded);
        auto image = readWavImage(file.body);
        // On a read error it records a failure and returns an empty image, so the caller's
        // comparison fails instead of std::get throwing.
        if (!std::holds_alternative<WavImage>(image)) {
            ADD_FAILURE() << "the saved sound does not read";
            return {};
        }
        return std::get<WavImage>(image);
    }

    void writeSound(QDate date, const QByteArray& body, const QByteArray& password = Password) {
        ASSERT_TRUE(wrapDayFile(soundPath(date), body, password));
    }

    // Records `samples` on the day and stops.
    void recordOn(Day& day, const QByteArray& samples) {
        ASSERT_TRUE(diary->record(day, Format));
        input.feed(samples);
        const Result<void> stopped = diary->stop(day);
        ASSERT_TRUE(stopped) << stopped.error().toStdString();
    }

    // Declaration order matters: dir must exist before store takes its path, and input and output
    // before diary is built on them. The diary sits in a unique_ptr so a test can destroy it on
    // its own.
    TempDir dir;
    DayStore store{directory(), Password};
    FakeAudioInput input;
    FakeAudioOutput output;
    std::unique_ptr<SoundDiary> diary = std::make_unique<SoundDiary>(store, input, output);
};

TEST_F(SoundDiaryTest, StopSavesTheRecordingWrappedAndLoadsItForPlaying) {
    Day day = store.load(First);
    recordOn(day, QByteArray(1234, '\x90'));
    // The saved image keeps the recording format and exactly the 1234 fed bytes, with nothing
    // added at either end.
    EXPECT_EQ(savedSound(First), (WavImage{Format, QByteArray(1234, '\x90')}));
    EXPECT_TRUE(diary->hasSound());
    EXPECT_TRUE(output.isOpen());
    EXPECT_EQ(diary->state(), SoundState::Stopped);
    // The plain image never reached the disk: no file holds "RIFF".
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
        EXPECT_FALSE(dir.read(name).contains("RIFF")) << name.toStdString();
}

TEST_F(SoundDiaryTest, ASecondRecordingIsAppendedToTheFirst) {
    Day day = store.load(First);
    recordOn(day, QByteArray(800, '\x90'));
    recordOn(day, QByteArray(801, '\x70'));
    EXPECT_EQ(savedSound(First).samples, QByteArray(800, '\x90') + QByteArray(801, '\x70'));
    // And after the day was left and found again.
    ASSERT_TRUE(diary->reset());
    Day again = store.load(First);
    ASSERT_TRUE(diary->load(again));
    recordOn(again, QByteArray(10, '\x81'));
    // That makes 1611 bytes: the three recordings follow one another in the order they were made.
    EXPECT_EQ(savedSound(First).samples.size(), 800 + 801 + 10);
}

TEST_F(SoundDiaryTest, RecordingInAnotherFormatThanTheHeldSoundIsRefused) {
    Day day = store.load(First);
    recordOn(day, QByteArray(800, '\x90'));
    // The held sound is 8-bit, so a 16-bit recording is refused and the state stays Stopped.
    const Result<void> refused = diary->record(day, WaveFormat::forRecording(8000, 16));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), SoundDiary::FormatMismatchMessage);
    EXPECT_EQ(diary->state(), SoundState::Stopped);
    // After Delete it is allowed.
    ASSERT_TRUE(diary->deleteSound(day));
    EXPECT_FALSE(QFile::exists(soundPath(First)));
    EXPECT_TRUE(diary->record(day, WaveFormat::forRecording(8000, 16)));
}

TEST_F(SoundDiaryTest, AnotherPasswordsSoundIsNeverPlayedOverwrittenOrDeleted) {
    const QByteArray image = writeWavImage({Format, QByteArray(100, '\x90')}).value();
    writeSound(First, image, OtherPassword);
    const QByteArray before = readFile(soundPath(First));
    ASSERT_FALSE(before.isEmpty());
    Day day = store.load(First);
    // Loading a day kept under another password is not an error, but no sound is held.
    EXPECT_TRUE(diary->load(day));
    EXPECT_FALSE(diary->hasSound());
    const Result<void> recorded = diary->record(day, Format);
    ASSERT_FALSE(recorded);
    EXPECT_EQ(recorded.error(), SoundDiary::ForeignDayMessage);
    EXPECT_FALSE(input.running());
    EXPECT_FALSE(diary->deleteSound(day));
    EXPECT_EQ(readFile(soundPath(First)), before);
}

struct DamagedCase {
    const char* name;
    QByteArray image;
    const char* message;
};

void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

// Keeps only the 46-byte header and writes the size little-endian into bytes 42 to 45, the data
// chunk's size field. With the samples gone, size 0 reads as an empty data chunk and size 100 as
// data cut short.
QByteArray withDataSize(QByteArray image, quint32 size) {
    image.truncate(WavImage::HeaderSize);
    for (int i = 0; i < 4; ++i)
        image[42 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    return image;
}

class DamagedSound : public SoundDiaryTest, public testing::WithParamInterface<DamagedCase> {};

// A damaged sound says which and is replaced only by a new recording, its
// original kept beside.
TEST_P(DamagedSound, ShowsItsMessageAndIsKeptWhenRecordedAnew) {
    writeSound(First, GetParam().image);
    const QByteArray original = readFile(soundPath(First));
    ASSERT_FALSE(original.isEmpty());
    Day day = store.load(First);
    const Result<void> loaded = diary->load(day);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), QString::fromLatin1(GetParam().message));
    EXPECT_FALSE(diary->hasSound());
    EXPECT_EQ(readFile(soundPath(First)), original);

    recordOn(day, QByteArray(500, '\x90'));
    EXPECT_EQ(savedSound(First).samples, QByteArray(500, '\x90'));
    // The new recording replaces the day's sound, and the damaged file's bytes are kept under the
    // same path with ".damaged" added.
    EXPECT_EQ(readFile(soundPath(First) + QStringLiteral(".damaged")), original);
}

const QByteArray GoodImage = writeWavImage({Format, QByteArray(100, '\x90')}).value();

// NotWave is a RIFF chunk of 4 bytes whose form is "AVI " instead of "WAVE".
INSTANTIATE_TEST_SUITE_P(
    SoundDiary, DamagedSound,
    testing::Values(DamagedCase{"NoData", withDataSize(GoodImage, 0), "Audio Open Error:6"},
                    DamagedCase{"ShortData", withDataSize(GoodImage, 100), "Audio Read Error:7"},
                    DamagedCase{"NotWave", QByteArray("RIFF\4\0\0\0AVI "), "Audio Open Error:2"}),
    CaseName());

QByteArray u32(quint32 value) {
    QByteArray bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
    return bytes;
}

// A ".rec" as other writers make it: a 16-byte "fmt " chunk, and an odd
// number of samples followed by the pad byte.
TEST_F(SoundDiaryTest, LoadsASoundWithA16ByteFormatChunkAndAnOddLength) {
    const QByteArray samples(101, '\x81');
    // The RIFF size is 138: 4 for "WAVE", 8 + 16 for the fmt chunk, 8 for the data header, then
    // 101 samples and 1 pad byte. The 16-byte record drops the cbSize field, yet the loaded format
    // still equals Format.
    const QByteArray image = "RIFF" + u32(4 + 24 + 8 + 102) + "WAVE" + "fmt " + u32(16) +
                             Format.toRecord().left(16) + "data" + u32(101) + samples + '\0';
    writeSound(First, image);
    Day day = store.load(First);
    ASSERT_TRUE(diary->load(day));
    EXPECT_EQ(diary->player().sound(), (WavImage{Format, samples}));
}

TEST_F(SoundDiaryTest, AChangeOfDayRemovesRecTmpButNotWhileRecording) {
    Day day = store.load(First);
    recordOn(day, QByteArray(800, '\x90'));
    ASSERT_TRUE(diary->record(day, Format));
    input.feed(QByteArray(800, '\x70'));
    // A recording under way keeps rec.tmp through a change of day: reset leaves the file and the
    // state stays Recording.
    ASSERT_TRUE(diary->reset());
    EXPECT_TRUE(QFile::exists(tempPath()));
    EXPECT_EQ(diary->state(), SoundState::Recording);
    ASSERT_TRUE(diary->stop(day));
    ASSERT_TRUE(diary->reset());
    // Once stopped, reset removes rec.tmp and drops the held sound.
    EXPECT_FALSE(QFile::exists(tempPath()));
    EXPECT_FALSE(diary->hasSound());
}

TEST_F(SoundDiaryTest, AFailedSaveSaysSoAndTheNextStopWritesEverything) {
    Day day = store.load(First);
    ASSERT_TRUE(diary->record(day, Format));
    input.feed(QByteArray(4000, '\x90'));
    {
        // Within this block the FileSizeLimit of 2000 bytes is in force, below the 4000 bytes
        // recorded, and the stop's error names rec.tmp.
        const FileSizeLimit limit(2000);
        const Result<void> stopped = diary->stop(day);
        ASSERT_FALSE(stopped);
        EXPECT_TRUE(stopped.error().contains(QStringLiteral("rec.tmp")))
            << stopped.error().toStdString();
    }
    EXPECT_FALSE(QFile::exists(soundPath(First)));
    // No day file was made and rec.tmp keeps all 4000 bytes, so the next stop saves them ahead of
    // the new 800: 4800 in all.
    EXPECT_EQ(dir.read(QStringLiteral("rec.tmp")).size(), 4000);
    recordOn(day, QByteArray(800, '\x70'));
    EXPECT_EQ(savedSound(First).samples, QByteArray(4000, '\x90') + QByteArray(800, '\x70'));
}

// Orendel killed while recording: the next start saves what was recorded
// into the day it was recorded on. The kill is played by putting the files
// back as they were at that moment, after the diary has gone.
TEST_F(SoundDiaryTest, ARecordingCutOffByAKillIsSavedAtTheNextStart) {
    Day day = store.load(First);
    recordOn(day, QByteArray(800, '\x90'));
    ASSERT_TRUE(diary->record(day, Format));
    input.feed(QByteArray(1600, '\x70'));
    // Takes a snapshot of every file as it stood mid-recording, before the diary is destroyed,
    // since destroying it may change the files.
    const QStringList names = QDir(dir.path()).entryList(QDir::Files);
    std::map<QString, QByteArray> atTheKill;
    for (const QString& name : names)
        atTheKill[name] = dir.read(name);
    diary.reset();
    for (const auto& [name, bytes] : atTheKill)
        dir.write(name, bytes);
    // The snapshot holds a ".day" file beside the temp file as well as the recording itself.
    ASSERT_TRUE(QFile::exists(tempPath() + QStringLiteral(".day")));

    SoundDiary next(store, input, output);
    const Result<QString> saved = next.savePending();
    ASSERT_TRUE(saved) << saved.error().toStdString();
    // savePending returns the key of the day the recording was made on. That day's sound holds the
    // 800 earlier bytes followed by the 1600 that were cut off.
    EXPECT_EQ(saved.value(), day.key);
    EXPECT_EQ(savedSound(First).samples, QByteArray(800, '\x90') + QByteArray(1600, '\x70'));
    EXPECT_FALSE(QFile::exists(tempPath()));
    // With nothing left pending, a second call succeeds with an empty key.
    EXPECT_EQ(next.savePending().value(), QString());
}

} // namespace
} // namespace orendel
