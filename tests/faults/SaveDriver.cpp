// SPDX-License-Identifier: GPL-3.0-or-later
// A driver of Orendel's save path for the kill tests. It claims a data
// directory the way the program does at start-up, then, by mode:
//   save   saves day pages, alarm lists and the settings in a loop until killed;
//   check  (the next start after a kill) checks that every file in the
//          directory is one whole version and that no temporary is left;
//   hold   waits until killed, printing "raised" when a later copy hands over.
// Exit codes: 0 done, 1 a save or a check failed, 2 wrong arguments,
// 3 another copy holds the directory, 4 handed over to a running copy.

#include "alarms/AlarmValue.h"
#include "app/DataDirectory.h"
#include "core/AppIdentifier.h"
#include "core/SafeFile.h"
#include "platform/SingleInstance.h"
#include "records/ConfigFile.h"
#include "records/DayKey.h"
#include "records/DayStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTime>

#include <algorithm>
#include <cstdio>

using namespace orendel;

namespace {

const QByteArray Password = QByteArrayLiteral("kill-test");
constexpr quint32 DayCount = 6;
constexpr quint32 MaxPageSize = 256 * 1024;
constexpr quint32 AlarmCountLimit = 20;
constexpr quint32 RateVersions = 30000;

void say(const QString& line, FILE* stream = stdout) {
    std::fprintf(stream, "%s\n", qPrintable(line));
    std::fflush(stream);
}

QDate dayOf(quint32 version) {
    return QDate(2024, 3, static_cast<int>(version % DayCount) + 1);
}

// A header naming the version and the size, then bytes that follow from the
// version, so that a page cut short or mixed from two versions shows.
QByteArray pageOf(quint32 version) {
    const quint32 size = (version * 7919u) % MaxPageSize;
    QByteArray page =
        "version " + QByteArray::number(version) + " size " + QByteArray::number(size) + "\n";
    page.reserve(page.size() + size);
    for (quint32 i = 0; i < size; ++i)
        page.append(static_cast<char>((version + i * 31u) % 251u));
    return page;
}

AlarmTable alarmsOf(quint32 version) {
    AlarmTable table;
    const AlarmValue value{AlarmValue::BeepOnly.toString(), true,
                           QStringLiteral("version %1").arg(version)};
    for (quint32 i = 0; i <= version % AlarmCountLimit; ++i) {
        const QTime time = QTime(0, 0).addSecs(static_cast<int>(i) * 61);
        table.insert(time.toString(QStringLiteral("HH:mm:ss")), value.text());
    }
    return table;
}

ConfigFile::Settings settingsOf(quint32 version) {
    const bool odd = version % 2 != 0;
    return {odd ? 7 : 5, 10000 + static_cast<int>(version % RateVersions), odd ? 16 : 8};
}

// One round of saves through the program's own writers: a day's page and
// alarms through DayStore, then the settings.
Result<void> saveVersion(const QString& store, quint32 version) {
    const DayStore days(store, Password);
    Day day = days.load(dayOf(version));
    if (Result<void> saved = days.save(day, {pageOf(version), alarmsOf(version)}); !saved)
        return saved;
    return ConfigFile::writeAll(store, settingsOf(version));
}

int saveUntilKilled(const QString& store) {
    say(QStringLiteral("ready"));
    for (quint32 version = QRandomGenerator::global()->bounded(1u << 30);; ++version) {
        if (const Result<void> saved = saveVersion(store, version); !saved) {
            say(saved.error(), stderr);
            return 1;
        }
    }
}

// Each check names what is wrong with the file, or returns an empty text.
QString checkPage(const DayRecord<QByteArray>& page) {
    if (page.state != RecordState::Loaded)
        return QStringLiteral("does not unwrap");
    const QByteArray& body = page.content;
    const QList<QByteArray> header = body.left(body.indexOf('\n')).split(' ');
    const quint32 version = header.size() == 4 ? header[1].toUInt() : 0;
    return body == pageOf(version) ? QString() : QStringLiteral("is not one whole version");
}

QString checkAlarms(const DayRecord<AlarmTable>& alarms) {
    if (alarms.state != RecordState::Loaded)
        return QStringLiteral("does not load whole");
    const AlarmTable& table = alarms.content;
    const QString note = AlarmValue::parse(table.entries().first().value).note;
    return table == alarmsOf(note.section(QLatin1Char(' '), 1).toUInt())
               ? QString()
               : QStringLiteral("is not one whole version");
}

QString checkSettings(const QString& store) {
    const Result<QByteArray> bytes = SafeFile::read(store + ConfigFile::FileName);
    if (!bytes)
        return bytes.error();
    const ConfigFile::Settings settings = ConfigFile::parse(bytes.value());
    const quint32 version = static_cast<quint32>(settings.sampleRate - 10000);
    const bool whole =
        settings == settingsOf(version) && ConfigFile::serialize(settings) == bytes.value();
    return whole ? QString() : QStringLiteral("is not one whole version");
}

QString checkEntry(const QString& store, const QString& name) {
    if (name == DataDirectory::LockFileName)
        return {};
    if (name == ConfigFile::FileName)
        return checkSettings(store);
    const std::optional<QDate> date =
        name.size() == 12 ? parseDayKey(name.first(8)) : std::optional<QDate>();
    if (date && name.endsWith(DiaryExtension))
        return checkPage(DayStore(store, Password).load(*date).page);
    if (date && name.endsWith(AlarmExtension))
        return checkAlarms(DayStore(store, Password).load(*date).alarms);
    return QStringLiteral("should not be there");
}

QStringList entriesOf(const QString& store) {
    return QDir(store).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                 QDir::NoDotAndDotDot);
}

qsizetype countTemporaries(const QString& store) {
    const QStringList entries = entriesOf(store);
    return std::count_if(entries.begin(), entries.end(), [](const QString& name) {
        return !SafeFile::targetOfTemporary(name).isEmpty();
    });
}

int check(const QString& store, qsizetype temporaries) {
    int failures = 0;
    const QStringList entries = entriesOf(store);
    for (const QString& name : entries) {
        if (const QString fault = checkEntry(store, name); !fault.isEmpty()) {
            say(name + QLatin1Char(' ') + fault, stderr);
            ++failures;
        }
    }
    say(QStringLiteral("temporaries %1 files %2").arg(temporaries).arg(entries.size()));
    return failures == 0 ? 0 : 1;
}

int hold(QCoreApplication& application, SingleInstance& instance) {
    QObject::connect(&instance, &SingleInstance::raiseRequested,
                     [] { say(QStringLiteral("raised")); });
    say(QStringLiteral("ready"));
    return application.exec();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QStringList modes = {QStringLiteral("save"), QStringLiteral("check"),
                               QStringLiteral("hold")};
    if (arguments.size() != 3 || !modes.contains(arguments[1])) {
        say(QStringLiteral("usage: orendel_save_driver save|check|hold DIRECTORY"), stderr);
        return 2;
    }
    const QString& mode = arguments[1];
    DataDirectory store(
        DataDirectory::forThisRun({arguments[0], QStringLiteral("--data-dir"), arguments[2]}));
    const qsizetype temporaries = countTemporaries(store.path());
    if (const Result<void> created = store.create(); !created)
        say(created.error(), stderr);
    SingleInstance instance(SingleInstance::nameFor(AppIdentifier, store.path()));
    const Result<DataDirectory::Claim> claim = store.claim(instance);
    if (!claim) {
        say(claim.error(), stderr);
        return 3;
    }
    if (claim.value() == DataDirectory::Claim::HandedOver)
        return 4;
    if (mode == QLatin1String("save"))
        return saveUntilKilled(store.path());
    if (mode == QLatin1String("check"))
        return check(store.path(), temporaries);
    return hold(application, instance);
}
