#pragma once

#include <QLockFile>
#include <QLocalServer>
#include <QObject>
#include <QString>

#include <memory>

namespace orendel {

// Keeps Orendel to one running copy per user. The first copy holds a lock file
// and listens on a local socket; a later copy finds the lock held, asks the
// first copy through the socket to bring its window forward, and ends.
// A lock left behind by a crashed copy is recognised as stale and taken over.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // `name` identifies the program and the user, e.g. "Orendal-alice".
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Waits up to 50 ms for the lock. True when this process is now the one
    // running copy; it then listens for later copies.
    bool claim();

    // Asks the running copy to come forward; true when it received the request.
    bool notifyRunningCopy();

    // The name of a user's lock, for the program identifier given.
    static QString nameForCurrentUser(const QString& identifier);

signals:
    // A later copy was started: the current top window should come forward.
    void raiseRequested();

private:
    void acceptConnection();

    QString m_name;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace orendel
