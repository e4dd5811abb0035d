// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

namespace orendel {

// Keeps one running copy of Orendel per user and data directory. The first
// copy holds a lock file and listens on a local socket, both in the user's
// private runtime directory; a later copy finds the lock held, asks the first
// copy through the socket to bring its window forward, and ends. A lock and
// a socket left behind by a killed copy are taken over by the next start.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // `name` comes from nameFor().
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Waits up to 50 ms for the lock. True when this process is now the one
    // running copy; it then listens for later copies. Without a private
    // runtime directory there is nothing to lock or listen on, and every
    // copy runs.
    bool claim();

    // Asks the running copy to come forward; true when it received the request.
    bool notifyRunningCopy();

    // The name for the program `identifier` working on `dataDirectory`: the
    // same for every spelling of one directory, different for two directories.
    static QString nameFor(const QString& identifier, const QString& dataDirectory);

    // $XDG_RUNTIME_DIR when it is a directory only its owner may enter, else
    // "orendel-<uid>" in the temporary directory, made 0700 when missing;
    // empty when neither is private to this user.
    static QString runtimeDirectory();

signals:
    // A later copy was started: the current top window should come forward.
    void raiseRequested();

private:
    void acceptConnection();

    QString m_serverPath;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace orendel
