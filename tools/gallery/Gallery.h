// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace orendel {

// Renders every control and dialog of the widget kit in each theme and state.
class Gallery {
public:
    struct Specimen {
        QString name; // control-state-theme, the name of its PNG file
        QImage image;
    };

    // Every specimen in the Silver and the Green theme.
    static std::vector<Specimen> renderAll();

private:
    using Render = std::function<QImage(int themeId)>;
    struct Entry {
        QString control;
        QString state;
        Render render;
    };
    static std::vector<Entry> entries();
};

} // namespace orendel
