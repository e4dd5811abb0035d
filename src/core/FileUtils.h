// SPDX-License-Identifier: GPL-3.0-or-later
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

} // namespace orendel
