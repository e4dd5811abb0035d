#pragma once

#include "Result.h"

#include <QString>

namespace orendel {

// Small file and path helpers shared by every part of the program.

// True when the status of `path` can be read.
bool fileExists(const QString& path);

// Makes the file writable and deletes it; false when it is missing or cannot
// be deleted. Never reports anything itself.
bool forceDeleteFile(const QString& path);

// Creates every missing directory of `path`, from the root down, each one
// private to its owner (0700); existing ones keep their mode. On failure the
// message names the first directory that could not be made, then says so in
// Chinese and, for desktops without a CJK font, in English with the reason.
Result<void> createDirectoryPath(const QString& path);

// The directory of the running executable, with a trailing slash.
QString moduleDirectory();

// The operating system as the old window-shape rule knows it: one of the
// Windows names ("Win95_Eng", "NT2000_Ch", ...) or the empty string.
struct OsVersion {
    enum class Platform { Other, Windows9x, WindowsNt };
    quint16 languageId = 0;
    Platform platform = Platform::Other;
    quint32 majorVersion = 0;
    quint32 minorVersion = 0;
    quint32 buildNumber = 0;
};
QString osNameFor(const OsVersion& version);
// This system's name; empty on Linux, so windows always get their rounded shape.
QString osName();

} // namespace orendel
