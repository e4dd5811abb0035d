// SPDX-License-Identifier: GPL-3.0-or-later
#include "DayFile.h"

#include "core/FileUtils.h"
#include "core/SafeFile.h"
#include "core/Scramble.h"

namespace orendel {

namespace {

UnwrappedDayFile withOutcome(UnwrappedDayFile::Outcome outcome) {
    UnwrappedDayFile result;
    result.outcome = outcome;
    return result;
}

// The password's text in a stamp ends at its first zero byte, or after 32 bytes.
QByteArrayView stampText(QByteArrayView stamp) {
    const qsizetype end = stamp.indexOf('\0');
    return end < 0 ? stamp : stamp.first(end);
}

// Unscrambles the body in place, after the stamp showed it is ours.
UnwrappedDayFile unwrapOwnedBytes(QByteArray bytes, QByteArrayView password) {
    if (bytes.size() < PasswordStampSize)
        return withOutcome(UnwrappedDayFile::Outcome::Foreign);
    QByteArray stamp = bytes.first(PasswordStampSize);
    unscrambleBuffer(stamp);
    if (stampText(stamp) != password)
        return withOutcome(UnwrappedDayFile::Outcome::Foreign);
    UnwrappedDayFile result = withOutcome(UnwrappedDayFile::Outcome::Loaded);
    result.body = std::move(bytes);
    result.body.remove(0, PasswordStampSize);
    unscrambleBuffer(result.body);
    return result;
}

} // namespace

Result<QByteArray> wrapDayBytes(QByteArrayView body, QByteArrayView password) {
    if (password.size() > PasswordStampSize) {
        return Result<QByteArray>::failure(
            QStringLiteral("The password is longer than %1 bytes and cannot protect a day file.")
                .arg(PasswordStampSize));
    }
    if (password.contains('\0')) {
        return Result<QByteArray>::failure(
            QStringLiteral("The password holds a zero byte and cannot protect a day file."));
    }
    QByteArray wrapped(PasswordStampSize, '\0');
    wrapped.replace(0, password.size(), password);
    wrapped.append(body);
    scrambleBuffer(wrapped);
    return Result<QByteArray>::success(std::move(wrapped));
}

UnwrappedDayFile unwrapDayBytes(QByteArrayView bytes, QByteArrayView password) {
    return unwrapOwnedBytes(bytes.toByteArray(), password);
}

Result<void> wrapDayFile(const QString& path, QByteArrayView body, QByteArrayView password) {
    const Result<QByteArray> wrapped = wrapDayBytes(body, password);
    if (!wrapped)
        return Result<void>::failure(wrapped.error());
    return SafeFile::write(path, wrapped.value(), SafeFile::Access::OwnerOnly);
}

// Whether the file is there is asked only when it could not be read: a
// search reads thousands of files that are.
UnwrappedDayFile unwrapDayFile(const QString& path, QByteArrayView password) {
    Result<QByteArray> bytes = SafeFile::read(path);
    if (!bytes && !fileExists(path))
        return withOutcome(UnwrappedDayFile::Outcome::NoFile);
    if (!bytes) {
        UnwrappedDayFile result = withOutcome(UnwrappedDayFile::Outcome::Unreadable);
        result.error = bytes.error();
        return result;
    }
    return unwrapOwnedBytes(std::move(bytes).value(), password);
}

} // namespace orendel
