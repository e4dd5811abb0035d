// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orendel {

// The wrapped form of diary and sound files: a 32-byte password stamp, then
// the body, every byte of both scrambled. The stamp holds the password's bytes
// and, when the password is shorter than 32 bytes, a terminating zero byte
// followed by zero padding. Passwords are byte strings (UTF-8 of what was typed).

inline constexpr qsizetype PasswordStampSize = 32;

// What unwrapping found. NoFile is the normal state of a day without that
// record; Unreadable and Foreign files exist and must be left alone.
struct UnwrappedDayFile {
    enum class Outcome { NoFile, Unreadable, Foreign, Loaded };

    Outcome outcome = Outcome::NoFile;
    QByteArray body; // the plain body when Loaded
    QString error;   // why the file could not be read when Unreadable
};

// The wrapped bytes of `body`. A password that cannot be stamped (longer than
// 32 bytes, or holding a zero byte) is refused: its files would never unwrap.
Result<QByteArray> wrapDayBytes(QByteArrayView body, QByteArrayView password);

// Foreign or Loaded: bytes too short to hold a stamp are Foreign.
UnwrappedDayFile unwrapDayBytes(QByteArrayView bytes, QByteArrayView password);

// Wraps in memory and replaces the file at `path` in one atomic, owner-only
// write, so the plain body never reaches the disk.
Result<void> wrapDayFile(const QString& path, QByteArrayView body, QByteArrayView password);

// Reads the file; never writes it.
UnwrappedDayFile unwrapDayFile(const QString& path, QByteArrayView password);

} // namespace orendel
