/*
 * Wraps a QSystemTrayIcon that is in one of three states: no icon, shown or hidden. Add puts the
 * icon up with the shown picture, but only when no icon is up and the tray was reported available
 * at construction. SetShown and SetHidden swap the picture only while an icon is up, and Remove
 * takes it down. A double click on the icon is passed on as doubleClicked.
 */
#include "CTrayIcon.h"

#include "ui/ResourceIcon.h"

#include <QMenu>

namespace {

constexpr int ShownIconId = 128;
constexpr int HiddenIconId = 201;
const QString Tip = QStringLiteral("Orendel");

} // namespace

CTrayIcon::CTrayIcon(QMenu* menu, bool available, QObject* parent)
    : QObject(parent), m_available(available) {
    m_icon.setContextMenu(menu);
    m_icon.setToolTip(Tip);
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
        if (why == QSystemTrayIcon::DoubleClick)
            emit doubleClicked();
    });
}

bool CTrayIcon::IsAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void CTrayIcon::Add() {
    // A second Add while an icon is up changes nothing; only an Add from the no-icon state shows
    // it.
    if (m_state != NoIcon || !m_available)
        return;
    showState(Shown);
    m_icon.show();
}

void CTrayIcon::Remove() {
    m_icon.hide();
    m_state = NoIcon;
}

void CTrayIcon::SetShown() {
    if (m_state == Hidden)
        showState(Shown);
}

void CTrayIcon::SetHidden() {
    if (m_state == Shown)
        showState(Hidden);
}

void CTrayIcon::showState(State state) {
    m_state = state;
    // The shown picture is built from a 32-pixel pixmap, the hidden one from the plain resource
    // icon.
    m_icon.setIcon(state == Hidden ? ResourceIcon(HiddenIconId)
                                   : QIcon(ResourceIconPixmap(ShownIconId, 32)));
}
