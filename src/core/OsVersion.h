// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

namespace orendel {

// The operating system as the old window-shape rule knows it. Windows of one
// of the Win95 systems get no rounded corners; every other system does.
struct OsVersion {
    enum class Platform { Other, Windows9x, WindowsNt };
    quint16 languageId = 0;
    Platform platform = Platform::Other;
    quint32 majorVersion = 0;
    quint32 minorVersion = 0;
    quint32 buildNumber = 0;
};

// One of the Windows names ("Win95_Eng", "NT2000_Ch", ...) or the empty
// string for a system or language the table does not know.
QString osNameFor(const OsVersion& version);
// This system's name; empty on Linux, so windows always get their rounded shape.
QString osName();

} // namespace orendel
