// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace orendel {

namespace {

// "Directory could not be created! Please check that you may write to it."
const QString DirectoryErrorText =
    QStringLiteral("\u76ee\u5f55\u5efa\u7acb\u9519\u8bef! "
                   "\u8bf7\u68c0\u67e5\u60a8\u662f\u5426\u62e5\u6709\u5bf9\u6b64\u76ee\u5f55\u7684"
                   "\u53ef\u5199\u6743\u9650.");

// Creates one directory that only its owner may enter; 0 or the errno. A
// directory that another process made meanwhile is no failure.
int makePrivateDirectory(const QString& path) {
    if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) == 0)
        return 0;
    const int error = errno;
    if (error != EEXIST)
        return error;
    return QFileInfo(path).isDir() ? 0 : ENOTDIR;
}

} // namespace

bool fileExists(const QString& path) {
    return QFileInfo::exists(path);
}

bool forceDeleteFile(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return false;
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
    return file.remove();
}

Result<void> createDirectoryPath(const QString& path) {
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    QString prefix;
    const QStringList parts = absolute.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        prefix += part + QLatin1Char('/');
        if (part.isEmpty() || QFileInfo(prefix).isDir())
            continue;
        if (const int error = makePrivateDirectory(prefix); error != 0) {
            return Result<void>::failure(
                prefix + DirectoryErrorText +
                QStringLiteral("\nThe folder \"%1\" could not be created: %2.")
                    .arg(prefix, qt_error_string(error)));
        }
    }
    return Result<void>::success();
}

QString moduleDirectory() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

} // namespace orendel
