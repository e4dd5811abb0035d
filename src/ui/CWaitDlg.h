#pragma once

#include "CSkinDialog.h"

#include <QTimer>

#include <atomic>

class CProgressBar;

// The "Please Wait..." window of long operations: a message and a progress
// bar in a small skinned window that stays on top, cannot be closed by the
// user and never takes the focus. It shows the shared progress value, looking
// at it every 10 ms; reaching the maximum ends the dialog.
class CWaitDlg : public CSkinDialog {
    Q_OBJECT

public:
    CWaitDlg(const QString& message, int maximum, const std::atomic<int>& progress);

protected:
    void OnInitDialog() override;

private:
    void showProgress();

    const std::atomic<int>& m_progress;
    CProgressBar* m_bar = nullptr;
    QString m_message;
    int m_maximum;
    QTimer m_poll;
};

// One wait window at a time. StartWaitWindow and StopWaitWindow belong to the
// user-interface thread; SetWaitProgress may be called from any thread.
// The window is centred on the owner's screen; `owner` may be null.
void StartWaitWindow(QWidget* owner, const QString& message, int maximum, int themeId);
void SetWaitProgress(int value);
// Closes the window at once.
void StopWaitWindow();
