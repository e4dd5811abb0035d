// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResourceIcon.h"

#include <QGuiApplication>
#include <QLatin1String>
#include <QString>

#include <algorithm>
#include <array>

namespace orendel {

namespace {

// The drawings of one icon in res/icons/; the large drawing exists only
// where the program shows the icon at 32 pixels.
struct IconFiles {
    Icon icon;
    const char* file;
    const char* largeFile;
};

constexpr std::array<IconFiles, 28> Icons = {{
    {Icon::App, "app-16", "app-32"},
    {Icon::Close, "close", nullptr},
    {Icon::Minimize, "minimize", nullptr},
    {Icon::DiaryPage, "diary-page", nullptr},
    {Icon::Microphone, "microphone", nullptr},
    {Icon::AlignLeft, "align-left", nullptr},
    {Icon::AlignCenter, "align-center", nullptr},
    {Icon::AlignRight, "align-right", nullptr},
    {Icon::Picture, "picture", nullptr},
    {Icon::Bold, "bold", nullptr},
    {Icon::Italic, "italic", nullptr},
    {Icon::Underline, "underline", nullptr},
    {Icon::FontColor, "font-color", nullptr},
    {Icon::BackgroundColor, "background-color", nullptr},
    {Icon::Help, "help", nullptr},
    {Icon::OpenFolder, "open-folder", nullptr},
    {Icon::PlayMedia, "play-media", nullptr},
    {Icon::AlarmAdd, "alarm-add", nullptr},
    {Icon::AlarmRemove, "alarm-remove", nullptr},
    {Icon::Settings, "settings", nullptr},
    {Icon::WebPage, "web-page", nullptr},
    {Icon::HideToTray, "hide-to-tray", nullptr},
    {Icon::Envelope, "envelope", nullptr},
    {Icon::AppHidden, "app-hidden-16", nullptr},
    {Icon::About, "about", nullptr},
    {Icon::SaveAll, "save-all", nullptr},
    {Icon::FindInPage, "find-in-page", nullptr},
    {Icon::SearchAll, "search-all", nullptr},
}};

const IconFiles& filesOf(Icon id) {
    return Icons[static_cast<size_t>(id)];
}

QString iconPath(const char* name, QLatin1StringView scale = {}) {
    return QStringLiteral(":/icons/%1%2.png").arg(QLatin1String(name), scale);
}

// Adds the drawing and its twice-as-large form for high-DPI screens. Qt looks
// for the large form only at the screen scale of the icon's making; added
// here, it serves a window moved to a high-DPI screen later as well.
void addDrawing(QIcon& icon, const char* name) {
    icon.addFile(iconPath(name));
    icon.addFile(iconPath(name, QLatin1StringView("@2x")));
}

// The table lists the icons in the order of their enumeration.
constexpr bool inEnumOrder() {
    for (size_t i = 0; i < Icons.size(); ++i)
        if (static_cast<size_t>(Icons[i].icon) != i)
            return false;
    return true;
}
static_assert(inEnumOrder());

} // namespace

QIcon resourceIcon(Icon id) {
    const IconFiles& files = filesOf(id);
    QIcon icon;
    addDrawing(icon, files.file);
    if (files.largeFile != nullptr)
        addDrawing(icon, files.largeFile);
    return icon;
}

QPixmap resourceIconPixmap(Icon id, int size) {
    // On a high-DPI screen the @2x drawing gives the device pixels.
    const qreal ratio = qApp->devicePixelRatio();
    const QSize wanted = QSize(size, size) * ratio;
    QPixmap pixmap = resourceIcon(id).pixmap(QSize(size, size), ratio);
    if (!pixmap.isNull() && pixmap.size() != wanted)
        pixmap = pixmap.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace orendel
