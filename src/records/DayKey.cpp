// SPDX-License-Identifier: GPL-3.0-or-later
#include "DayKey.h"

#include "core/FileUtils.h"

#include <array>

namespace orendel {

namespace {

// The largest year that four hex digits can hold.
constexpr int MaxKeyYear = 0xFFFF;
constexpr qsizetype KeyLength = 8;

// The value of one hex digit, either case; nothing for any other character.
std::optional<int> hexDigit(QChar character) {
    // Lowering first lets "07EA" parse the same as "07ea".
    const char16_t c = character.toLower().unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return std::nullopt;
}

// Each digit counts its value times 16 to the power of its place from the right.
std::optional<int> hexField(QStringView field) {
    int value = 0;
    for (QChar character : field) {
        const std::optional<int> digit = hexDigit(character);
        if (!digit)
            return std::nullopt;
        // "07ea" gives ((0 * 16 + 7) * 16 + 14) * 16 + 10 = 2026.
        value = value * 16 + *digit;
    }
    return value;
}

} // namespace

QString makeDayKey(int year, int month, int day) {
    // Year 0, negative years and non-dates such as 30 February give the empty key.
    if (year < 1 || year > MaxKeyYear || !QDate::isValid(year, month, day))
        return {};
    // Base 16 gives lower-case digits and each field is padded with zeros: 29 February 2024
    // becomes "07e8021d".
    return QStringLiteral("%1%2%3")
        .arg(year, 4, 16, QLatin1Char('0'))
        .arg(month, 2, 16, QLatin1Char('0'))
        .arg(day, 2, 16, QLatin1Char('0'));
}

std::optional<QDate> parseDayKey(QStringView key) {
    // The fixed length ensures that each field below is exactly 4, 2 or 2 characters long.
    if (key.size() != KeyLength)
        return std::nullopt;
    const std::optional<int> year = hexField(key.sliced(0, 4));
    const std::optional<int> month = hexField(key.sliced(4, 2));
    const std::optional<int> day = hexField(key.sliced(6, 2));
    // "07e8021e" parses as 2024-02-30, which QDate rejects, so it gives nothing.
    if (!year || !month || !day || !QDate::isValid(*year, *month, *day))
        return std::nullopt;
    return QDate(*year, *month, *day);
}

QString dayFilePath(const QString& store, QStringView key, QStringView extension) {
    QString path = store;
    // Plain concatenation: the store must already end with '/'.
    path.append(key).append(extension);
    return path;
}

bool dayHasRecords(const QString& store, QStringView key) {
    // The empty key of a non-date would otherwise test files named only by an extension.
    if (key.isEmpty())
        return false;
    constexpr std::array<QStringView, 3> Extensions = {DiaryExtension, SoundExtension,
                                                       AlarmExtension};
    for (QStringView extension : Extensions) {
        // The first existing file settles it, so at most three checks are made.
        if (fileExists(dayFilePath(store, key, extension)))
            return true;
    }
    return false;
}

} // namespace orendel
