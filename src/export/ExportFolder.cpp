// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace orendel {

ExportFolder::ExportFolder(QString path, bool replace)
    : m_path(std::move(path)), m_replace(replace) {}

Result<void> ExportFolder::prepare() const {
    QDir folder(m_path);
    // mkpath creates the folder and any missing parents, and also succeeds when the folder already
    // exists.
    if (!folder.mkpath(QStringLiteral(".")))
        return Result<void>::failure(QStringLiteral("Cannot create the folder %1.").arg(m_path));
    if (m_replace)
        return Result<void>::success();
    // Folders count as well as files, so a subfolder named like a day also blocks the export.
    const QStringList names = folder.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (isExportName(name))
            return Result<void>::failure(
                QStringLiteral("%1 already holds an export (%2); nothing was written. Add --force "
                               "to replace its files.")
                    .arg(m_path, name));
    }
    return Result<void>::success();
}

QString ExportFolder::filePath(const QString& name) const {
    return QDir(m_path).filePath(name);
}

Result<void> ExportFolder::write(const QString& name, QByteArrayView bytes) const {
    QFile file(filePath(name));
    // Without replacing, NewOnly makes the open fail on any file that already exists, so a name
    // clash met during the run is an error rather than an overwrite. With replacing, Truncate
    // empties the old file first.
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | (m_replace ? QIODevice::Truncate : QIODevice::NewOnly);
    // A short write or a failed flush counts as failure, reported with the file's error text.
    const bool written =
        file.open(mode) && file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush();
    if (!written)
        return Result<void>::failure(
            QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString()));
    return Result<void>::success();
}

bool ExportFolder::isExportName(const QString& name) {
    // Matches a name that starts with an ISO date followed by a dot or dash, such as
    // 2026-12-13.html or 2026-12-13-1.png, or the index or PDF name; notes.txt does not match.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}[.-].*|index\\.html|diary\\.pdf)$"));
    return pattern.match(name).hasMatch();
}

} // namespace orendel
