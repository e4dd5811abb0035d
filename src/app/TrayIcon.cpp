// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrayIcon.h"

#include "ui/ResourceIcon.h"

#include <QMenu>

namespace orendel {

namespace {

const QString Tip = QStringLiteral("Orendel");

} // namespace

// The icon stays out of the notification area until add() is called.
TrayIcon::TrayIcon(QMenu* menu, bool available, QObject* parent)
    : QObject(parent), m_available(available) {
    m_icon.setContextMenu(menu);
    m_icon.setToolTip(Tip);
    // Activations other than a double click are dropped here.
    connect(&m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason why) {
                if (why == QSystemTrayIcon::DoubleClick)
                    emit doubleClicked();
            });
}

bool TrayIcon::isAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::add() {
    // Calling add() twice, or without a notification area, does nothing, so the state stays NoIcon
    // when m_available is false.
    if (m_state != State::NoIcon || !m_available)
        return;
    // The picture is set before show(), so the icon has one when it first appears.
    showState(State::Shown);
    m_icon.show();
}

void TrayIcon::remove() {
    // Works from any state, and add() can bring the icon back later.
    m_icon.hide();
    m_state = State::NoIcon;
}

void TrayIcon::setShown() {
    if (m_state == State::Hidden)
        showState(State::Shown);
}

void TrayIcon::setHidden() {
    if (m_state == State::Shown)
        showState(State::Hidden);
}

// Setting the state and the picture together keeps state() matching what the tray shows: Hidden
// gets the greyed icon, every other state the 32-pixel one.
void TrayIcon::showState(State state) {
    m_state = state;
    m_icon.setIcon(state == State::Hidden ? resourceIcon(Icon::AppHidden)
                                          : QIcon(resourceIconPixmap(Icon::App, 32)));
}

} // namespace orendel
