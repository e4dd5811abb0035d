// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSystemTrayIcon>

class QMenu;

namespace orendel {

// The icon in the notification area while the main window exists. Its state
// tells whether the main window is shown (the 32-pixel application icon) or
// hidden into the tray (the small greyed icon). Without a notification area
// it stays in NoIcon and the program does not offer to hide into it.
class TrayIcon : public QObject {
    Q_OBJECT

public:
    enum class State { NoIcon, Shown, Hidden };

    // `available`: whether the desktop has a notification area (isAvailable()).
    TrayIcon(QMenu* menu, bool available, QObject* parent = nullptr);

    static bool isAvailable();
    bool canHide() const { return m_available; }
    State state() const { return m_state; }

    // Adds the icon (NoIcon to Shown) when there is a notification area.
    void add();
    // Removes it (any state to NoIcon).
    void remove();
    // Hidden to Shown; nothing in the other states.
    void setShown();
    // Shown to Hidden; nothing in the other states.
    void setHidden();

signals:
    void doubleClicked();

private:
    void showState(State state);

    QSystemTrayIcon m_icon;
    bool m_available;
    State m_state = State::NoIcon;
};

} // namespace orendel
