// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

class QWidget;

namespace orendel {

// Runs one long job on a worker thread while the "Please Wait..." window
// shows its progress. The user-interface thread keeps running meanwhile, but
// the owner's window takes no input and cannot be closed; Escape there
// cancels a job that allows it. Other windows, such as an alarm that comes
// due, work as usual.
class WaitTask : public QObject {
    Q_OBJECT

public:
    // The job reports its progress with setWaitProgress and should return
    // soon after `cancelled` becomes true.
    using Job = std::function<void(const std::atomic<bool>& cancelled)>;

    // The wait window shows the theme of `owner`.
    WaitTask(QWidget& owner, const QString& message, int maximum);

    void setCancellable(bool cancellable) { m_cancellable = cancellable; }
    // The wait window opens only once the job has run this long, so that a
    // quick job does not flash it.
    void setShowDelay(int milliseconds) { m_showDelay = milliseconds; }
    // Shows the wait window, runs the job to its end and closes the window.
    // Returns false when the user cancelled the job.
    bool run(const Job& job);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_owner;
    QString m_message;
    int m_maximum;
    bool m_cancellable = false;
    int m_showDelay = 0;
    std::atomic<bool> m_cancelled{false};
};

} // namespace orendel
