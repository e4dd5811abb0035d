// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SkinnedDialog.h"

#include <QTimer>

#include <atomic>

namespace orendel {

class ProgressBar;

// The "Please Wait..." window of long operations: a message and a progress
// bar in a small skinned window that stays on top, cannot be closed by the
// user and never takes the focus. It shows the shared progress value, looking
// at it every 10 ms; reaching the maximum ends the dialog.
class WaitDialog : public SkinnedDialog {
    Q_OBJECT

public:
    WaitDialog(const QString& message, int maximum, const std::atomic<int>& progress);

protected:
    void onInitDialog() override;

private:
    void showProgress();

    const std::atomic<int>& m_progress;
    ProgressBar* m_bar = nullptr;
    QString m_message;
    int m_maximum;
    QTimer m_poll;
};

// One wait window at a time. startWaitWindow and stopWaitWindow belong to the
// user-interface thread; setWaitProgress may be called from any thread.
// The window is centred on the owner's screen and shows the owner's theme;
// `owner` may be null.
// With a `showDelay` (ms), the window appears only if it is still open by then,
// so that quick work does not flash it.
void startWaitWindow(const QWidget* owner, const QString& message, int maximum, int showDelay = 0);
void setWaitProgress(int value);
// Closes the window at once.
void stopWaitWindow();

} // namespace orendel
