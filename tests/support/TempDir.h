// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace orendel {

// A fresh directory for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir();

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Writes `bytes` to `name` inside the directory and returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;
    // The whole content of `name`, or an empty array when it cannot be read.
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

// The permission bits (07777) of the file or folder at `path`.
unsigned permissionsOf(const QString& path);

// The path of a fixture file under tests/data.
QString testDataPath(const QString& relativePath);
// The bytes of a fixture file under tests/data.
QByteArray readTestData(const QString& relativePath);

} // namespace orendel
