// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

namespace orendel {

// Every record of a calendar day lives in a file named after its DayKey: the
// year as four lower-case hex digits, then month and day as two each
// ("%04x%02x%02x"; 6 December 2026 is 07ea0c06). The first six characters
// name the month.

inline constexpr QStringView DiaryExtension = u".dia";
inline constexpr QStringView SoundExtension = u".rec";
inline constexpr QStringView AlarmExtension = u".alm";

// The key of a date; empty (no day) when the numbers are not a date whose
// year fits four hex digits.
QString makeDayKey(int year, int month, int day);

// The date a key names. Keys come from file names found on disk, so anything
// that is not exactly 8 hex digits naming a real date gives nothing.
std::optional<QDate> parseDayKey(QStringView key);

// `store` is the data directory with its trailing '/'.
QString dayFilePath(const QString& store, QStringView key, QStringView extension);

// True when the day owns a diary, a sound or an alarm file (tested in that order).
bool dayHasRecords(const QString& store, QStringView key);

} // namespace orendel
