// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>

namespace orendel {

// "Orendel.cfg" in the data directory: the theme, then the sample rate and the
// bits per sample of new recordings, each an archive string holding the "%d"
// text of the number. No header, no version.
class ConfigFile {
public:
    static constexpr QLatin1StringView FileName{"Orendel.cfg"};
    static constexpr int SilverTheme = 5;
    static constexpr int ThemeCount = 8;

    struct Settings {
        int themeId = SilverTheme;
        int sampleRate = 8000;
        int bitsPerSample = 8;

        friend bool operator==(const Settings&, const Settings&) = default;
    };

    static QString path(const QString& store);

    // The theme alone, as start-up needs it before the login.
    static int readThemeId(const QString& store);
    // A missing, short or damaged file keeps the defaults for the fields it lacks.
    static Settings readAll(const QString& store);
    // Replaces the file atomically, readable by its owner only; the failure
    // names the file and the system's reason.
    static Result<void> writeAll(const QString& store, const Settings& settings);

    // The same over bytes in memory.
    static Settings parse(QByteArrayView bytes);
    static QByteArray serialize(const Settings& settings);
};

} // namespace orendel
