// SPDX-License-Identifier: GPL-3.0-or-later
#include "TempDir.h"

#include <QFile>

#include <stdexcept>

#include <sys/stat.h>

namespace orendel {

// Throws when the temporary directory could not be created, so no test writes to a path that does
// not exist.
TempDir::TempDir() {
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary directory");
}

// Opening with WriteOnly replaces any earlier file of that name. A failed open or a short write
// throws rather than leaving a partial fixture behind.
QString TempDir::write(const QString& name, const QByteArray& bytes) const {
    const QString path = filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test file");
    return path;
}

QByteArray TempDir::read(const QString& name) const {
    QFile file(filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ORENDEL_TEST_DATA is a string literal joined at compile time with the slash.
QString testDataPath(const QString& relativePath) {
    return QStringLiteral(ORENDEL_TEST_DATA "/") + relativePath;
}

QByteArray readTestData(const QString& relativePath) {
    QFile file(testDataPath(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing test data file");
    return file.readAll();
}

// Returns 0 when the path cannot be stat'ed, which reads the same as a file with no permission
// bits. The 07777 mask keeps the setuid, setgid and sticky bits with the rwx bits and drops the
// file type.
unsigned permissionsOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

} // namespace orendel
