#include "SingleInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace orendel {

namespace {

constexpr int LockWaitMs = 50;
constexpr int NotifyTimeoutMs = 500;
const QByteArray RaiseRequest = QByteArrayLiteral("raise\n");

QString lockDirectory() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), m_name(name), m_lock(lockDirectory() + QLatin1Char('/') + name + ".lock") {
    // A copy that stopped without unlocking leaves a lock naming a dead
    // process; QLockFile takes it over. Never treat a live lock as stale.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::nameForCurrentUser(const QString& identifier) {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = QString::number(QDir::home().absolutePath().size()) + QDir::home().dirName();
    return identifier + QLatin1Char('-') + user;
}

bool SingleInstance::claim() {
    if (!m_lock.tryLock(LockWaitMs))
        return false;
    // A server socket left by a crashed copy would make listen() fail.
    QLocalServer::removeServer(m_name);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    m_server->listen(m_name);
    return true;
}

bool SingleInstance::notifyRunningCopy() {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(NotifyTimeoutMs))
        return false;
    socket.write(RaiseRequest);
    const bool sent = socket.waitForBytesWritten(NotifyTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::acceptConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().contains(RaiseRequest.trimmed()))
                emit raiseRequested();
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

} // namespace orendel
