// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

namespace orendel {

// Orendel's icons. The drawings live in res/icons/ and are compiled into the
// program under ":/icons/".
enum class Icon {
    App,
    Close,
    Minimize,
    DiaryPage,
    Microphone,
    AlignLeft,
    AlignCenter,
    AlignRight,
    Picture,
    Bold,
    Italic,
    Underline,
    FontColor,
    BackgroundColor,
    Help,
    OpenFolder,
    PlayMedia,
    AlarmAdd,
    AlarmRemove,
    Settings,
    WebPage,
    HideToTray,
    Envelope,
    AppHidden,
    About,
    SaveAll,
    FindInPage,
    SearchAll,
};
constexpr int IconCount = static_cast<int>(Icon::SearchAll) + 1;

QIcon resourceIcon(Icon icon);

// The icon as a size x size pixmap at device pixel ratio 1. A drawing of that
// size is used where there is one; otherwise the nearest drawing is stretched.
QPixmap resourceIconPixmap(Icon icon, int size);

} // namespace orendel
