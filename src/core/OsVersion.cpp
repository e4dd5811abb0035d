// SPDX-License-Identifier: GPL-3.0-or-later
#include "OsVersion.h"

#include <algorithm>
#include <array>

namespace orendel {

namespace {

bool isEnglish(quint16 languageId) {
    // The language ids counted as English; any other id except 0x0804, which is taken as Chinese,
    // makes osNameFor return the empty string.
    constexpr std::array<quint16, 6> English = {0x0409, 0x0809, 0x0C09, 0x1009, 0x1409, 0x1809};
    return std::find(English.begin(), English.end(), languageId) != English.end();
}

QString ntName(const OsVersion& version) {
    if (version.majorVersion == 4)
        return QStringLiteral("NT40");
    if (version.majorVersion == 5)
        return QStringLiteral("NT2000");
    return {};
}

QString win9xName(const OsVersion& version, bool chinese) {
    // Minor version 0 is split by build number: below 1111 gives "Win95", 1111 and above
    // "Win95SR2".
    if (version.minorVersion == 0)
        return version.buildNumber < 1111 ? QStringLiteral("Win95") : QStringLiteral("Win95SR2");
    // Chinese systems never get "WinME": for them, minor 90 and above falls through to the Win98
    // build split.
    if (!chinese && version.minorVersion >= 90)
        return QStringLiteral("WinME");
    return version.buildNumber <= 1998 ? QStringLiteral("Win98") : QStringLiteral("Win98SE");
}

} // namespace

QString osNameFor(const OsVersion& version) {
    const bool chinese = version.languageId == 0x0804;
    if (!chinese && !isEnglish(version.languageId))
        return {};
    QString name;
    if (version.platform == OsVersion::Platform::WindowsNt)
        name = ntName(version);
    else if (version.platform == OsVersion::Platform::Windows9x)
        name = win9xName(version, chinese);
    if (name.isEmpty())
        return {};
    return name + (chinese ? QStringLiteral("_Ch") : QStringLiteral("_Eng"));
}

QString osName() {
    // A default OsVersion has language 0 and Platform::Other, so the result is always empty.
    return osNameFor(OsVersion{});
}

} // namespace orendel
