#include "ResourceIcon.h"

#include <QLatin1String>
#include <QString>

#include <algorithm>
#include <array>

namespace {

// One icon resource and its drawings in res/icons/; the large drawing exists
// only where the program shows the icon at 32 pixels.
struct IconFiles {
    int resourceId;
    const char* file;
    const char* largeFile;
};

constexpr std::array<IconFiles, 28> Icons = {{
    {128, "app-16", "app-32"},      {133, "close", nullptr},
    {134, "minimize", nullptr},     {136, "diary-page", nullptr},
    {138, "microphone", nullptr},   {143, "align-left", nullptr},
    {144, "align-center", nullptr}, {145, "align-right", nullptr},
    {151, "picture", nullptr},      {152, "bold", nullptr},
    {153, "italic", nullptr},       {154, "underline", nullptr},
    {155, "font-color", nullptr},   {172, "background-color", nullptr},
    {173, "help", nullptr},         {175, "open-folder", nullptr},
    {178, "play-media", nullptr},   {179, "alarm-add", nullptr},
    {180, "alarm-remove", nullptr}, {184, "settings", nullptr},
    {186, "web-page", nullptr},     {187, "hide-to-tray", nullptr},
    {198, "envelope", nullptr},     {201, "app-hidden-16", nullptr},
    {203, "about", nullptr},        {207, "save-all", nullptr},
    {213, "find-in-page", nullptr}, {218, "search-all", nullptr},
}};

const IconFiles* findIcon(int resourceId) {
    const auto it = std::find_if(Icons.begin(), Icons.end(), [resourceId](const IconFiles& icon) {
        return icon.resourceId == resourceId;
    });
    return it == Icons.end() ? nullptr : &*it;
}

QString iconPath(const char* name) {
    return QStringLiteral(":/icons/%1.png").arg(QLatin1String(name));
}

} // namespace

QIcon ResourceIcon(int resourceId) {
    QIcon icon;
    const IconFiles* files = findIcon(resourceId);
    if (files == nullptr)
        return icon;
    icon.addFile(iconPath(files->file));
    if (files->largeFile != nullptr)
        icon.addFile(iconPath(files->largeFile));
    return icon;
}

QPixmap ResourceIconPixmap(int resourceId, int size) {
    const QSize wanted(size, size);
    const QPixmap pixmap = ResourceIcon(resourceId).pixmap(wanted, 1.0);
    if (pixmap.isNull() || pixmap.size() == wanted)
        return pixmap;
    return pixmap.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
