#include "SafeFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace orendel {

namespace {

QString describe(const QString& path, const QString& what, const QString& reason) {
    return QStringLiteral("Could not %1 \"%2\": %3").arg(what, path, reason);
}

} // namespace

Result<void> SafeFile::write(const QString& path, QByteArrayView bytes, Access access) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Result<void>::failure(describe(path, QStringLiteral("create"), file.errorString()));
    if (access == Access::OwnerOnly)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString reason;
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush())
        reason = file.errorString();
    else if (::fsync(file.handle()) != 0)
        reason = qt_error_string(errno);
    if (!reason.isEmpty()) {
        file.cancelWriting();
        return Result<void>::failure(describe(path, QStringLiteral("write"), reason));
    }
    if (!file.commit())
        return Result<void>::failure(describe(path, QStringLiteral("save"), file.errorString()));
    return Result<void>::success();
}

Result<QByteArray> SafeFile::read(const QString& path, qint64 sizeLimit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QByteArray>::failure(describe(path, QStringLiteral("open"), file.errorString()));
    if (file.size() > sizeLimit) {
        return Result<QByteArray>::failure(
            describe(path, QStringLiteral("read"), QStringLiteral("the file is too large")));
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Result<QByteArray>::failure(describe(path, QStringLiteral("read"), file.errorString()));
    return Result<QByteArray>::success(std::move(bytes));
}

} // namespace orendel
