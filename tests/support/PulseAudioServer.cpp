// SPDX-License-Identifier: GPL-3.0-or-later
#include "PulseAudioServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

namespace orendel {

QString PulseAudioServer::unavailableReason() {
    const QString server = qEnvironmentVariable("PULSE_SERVER");
    const QString prefix = QStringLiteral("unix:");
    // Only a unix-socket address is accepted. An unset variable, or an address of any other kind,
    // is reported as no server.
    if (!server.startsWith(prefix))
        return QStringLiteral("no test sound server: PULSE_SERVER is not set; run the audio tests "
                              "through ctest, whose fixture starts the server");
    // The socket is <runtime>/pulse/native; the fixture leaves its reason for
    // not starting in <runtime>/unavailable.
    const QFileInfo socket(server.mid(prefix.size()));
    QFile reason(socket.dir().absoluteFilePath(QStringLiteral("../unavailable")));
    // A readable reason file takes precedence over the socket check, so the fixture's own
    // explanation is reported even when a socket exists.
    if (reason.open(QIODevice::ReadOnly))
        return QStringLiteral("no test sound server: ") +
               QString::fromUtf8(reason.readAll()).trimmed();
    if (!socket.exists())
        return QStringLiteral("no test sound server: its socket %1 is missing (the fixture did not "
                              "run or has stopped)")
            .arg(socket.filePath());
    // An empty reason means the server can be used; ORENDEL_SKIP_WITHOUT_PULSEAUDIO skips only
    // when the reason is not empty.
    return {};
}

} // namespace orendel
