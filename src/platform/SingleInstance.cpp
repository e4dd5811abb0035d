// SPDX-License-Identifier: GPL-3.0-or-later
#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include <sys/stat.h>
#include <unistd.h>

namespace orendel {

namespace {

constexpr int LockWaitMs = 50;
constexpr int NotifyTimeoutMs = 500;
constexpr qsizetype NameHashLength = 16;
const QByteArray RaiseRequest = QByteArrayLiteral("raise\n");

// A real directory (no link) of this user that nobody else may enter.
bool isPrivateDirectory(const QString& path) {
    // lstat does not follow links, so a link to a directory fails S_ISDIR; the owner must be this
    // user and every group and other permission bit must be clear.
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::getuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent) {
    const QString directory = runtimeDirectory();
    // Without a private directory both m_lock and m_serverPath stay empty: claim then returns true
    // and notifyRunningCopy returns false.
    if (directory.isEmpty())
        return;
    // The lock file sits beside the socket, under the same name with ".lock" added.
    m_serverPath = directory + QLatin1Char('/') + name;
    m_lock = std::make_unique<QLockFile>(m_serverPath + QStringLiteral(".lock"));
    // A copy that was killed leaves a lock naming a dead process; QLockFile
    // takes it over. Never treat a live lock as stale.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::nameFor(const QString& identifier, const QString& dataDirectory) {
    const QFileInfo info(dataDirectory);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so the cleaned absolute path is
    // used instead; "/a/b/../c/" and "/a/c" both become "/a/c".
    const QString key = canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    // Sixteen hex characters keep the first 64 bits of the SHA-256 digest.
    return identifier + QLatin1Char('-') + QString::fromLatin1(hash.first(NameHashLength));
}

QString SingleInstance::runtimeDirectory() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // An empty or relative value is never used, even when it names a directory.
    if (QDir::isAbsolutePath(runtime) && isPrivateDirectory(runtime))
        return runtime;
    const QString fallback =
        QDir::tempPath() + QStringLiteral("/orendel-") + QString::number(::getuid());
    ::mkdir(QFile::encodeName(fallback).constData(), S_IRWXU);
    return isPrivateDirectory(fallback) ? fallback : QString();
}

bool SingleInstance::claim() {
    if (!m_lock)
        return true;
    if (!m_lock->tryLock(LockWaitMs))
        return false;
    // The socket of a killed copy is still there and would make listen() fail.
    QLocalServer::removeServer(m_serverPath);
    m_server = std::make_unique<QLocalServer>();
    // UserAccessOption limits who may connect to the socket to this user.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    m_server->listen(m_serverPath);
    return true;
}

bool SingleInstance::notifyRunningCopy() {
    if (m_serverPath.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_serverPath);
    if (!socket.waitForConnected(NotifyTimeoutMs))
        return false;
    socket.write(RaiseRequest);
    // True means the request left this process, not that the running copy acted on it.
    const bool sent = socket.waitForBytesWritten(NotifyTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::acceptConnection() {
    // One newConnection signal may stand for several waiting connections, so all of them are
    // taken.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // The request is matched without its newline, so any read that holds the word triggers
            // the signal.
            if (socket->readAll().contains(RaiseRequest.trimmed()))
                emit raiseRequested();
        });
        // Each socket deletes itself once the later copy disconnects.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

} // namespace orendel
