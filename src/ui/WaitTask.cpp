// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaitTask.h"

#include "WaitDialog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QWidget>

#include <thread>

namespace orendel {

WaitTask::WaitTask(QWidget& owner, const QString& message, int maximum)
    : m_owner(owner), m_message(message), m_maximum(maximum) {}

bool WaitTask::run(const Job& job) {
    m_cancelled = false;
    startWaitWindow(&m_owner, m_message, m_maximum, m_showDelay);
    QEventLoop loop;
    QCoreApplication::instance()->installEventFilter(this);
    std::thread worker([&] {
        job(m_cancelled);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    QCoreApplication::instance()->removeEventFilter(this);
    stopWaitWindow();
    return !m_cancelled;
}

// While the job runs, the owner's window takes no input and stays open, so
// that nothing there starts meanwhile; Escape asks the job to stop.
bool WaitTask::eventFilter(QObject* watched, QEvent* event) {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!widget || widget->window() != m_owner.window())
        return false;
    if (event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    if (!event->isInputEvent())
        return false;
    const bool escape = event->type() == QEvent::KeyPress &&
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if (escape && m_cancellable)
        m_cancelled = true;
    return true;
}

} // namespace orendel
