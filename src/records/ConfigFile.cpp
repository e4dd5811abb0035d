// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConfigFile.h"

#include "core/ArchiveString.h"
#include "core/ByteReader.h"
#include "core/ByteWriter.h"
#include "core/SafeFile.h"

#include <algorithm>
#include <array>
#include <limits>

namespace orendel {

namespace {

// Three short numbers; anything much larger is not a configuration file.
constexpr qint64 MaxFileSize = 64 * 1024;

bool isCSpace(QChar character) {
    const char16_t c = character.unicode();
    // These are the C locale's white-space characters: the space and tab through carriage return.
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// The C library's atoi: leading white space, an optional sign, the leading
// digits; 0 when there are none. Values beyond int saturate instead of
// overflowing.
int atoiValue(QStringView text) {
    // "  -12ab" skips two spaces, takes the minus sign and then 12, and gives -12; "abc" gives 0.
    qsizetype i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    // The negative limit is one larger, so "-2147483648" gives exactly INT_MIN.
    const qint64 limit = negative ? -qint64{std::numeric_limits<int>::min()}
                                  : qint64{std::numeric_limits<int>::max()};
    qint64 magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        magnitude = std::min(limit, magnitude * 10 + (text[i].unicode() - u'0'));
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace

QString ConfigFile::path(const QString& store) {
    return store + FileName;
}

int ConfigFile::readThemeId(const QString& store) {
    return readAll(store).themeId;
}

ConfigFile::Settings ConfigFile::readAll(const QString& store) {
    // A missing or unreadable file, or one larger than MaxFileSize, gives the defaults.
    const Result<QByteArray> bytes = SafeFile::read(path(store), MaxFileSize);
    return bytes ? parse(bytes.value()) : Settings{};
}

Result<void> ConfigFile::writeAll(const QString& store, const Settings& settings) {
    return SafeFile::write(path(store), serialize(settings), SafeFile::Access::OwnerOnly);
}

ConfigFile::Settings ConfigFile::parse(QByteArrayView bytes) {
    Settings settings;
    ByteReader reader(bytes);
    // The pointers follow the file's order: theme, then sample rate, then bits per sample.
    const std::array<int*, 3> fields = {&settings.themeId, &settings.sampleRate,
                                        &settings.bitsPerSample};
    for (int* field : fields) {
        const std::optional<QString> text = readArchiveString(reader);
        // A file holding only the theme stops here and keeps 8000 and 8 for the rest.
        if (!text)
            break;
        *field = atoiValue(*text);
    }
    // Only the theme is range-checked: 8 or -1 becomes SilverTheme (5), while any rate or bit
    // count is kept as read.
    if (settings.themeId < 0 || settings.themeId >= ThemeCount)
        settings.themeId = SilverTheme;
    return settings;
}

QByteArray ConfigFile::serialize(const Settings& settings) {
    ByteWriter writer;
    // Each value is written as its decimal text, which parse reads back with atoiValue.
    for (int value : {settings.themeId, settings.sampleRate, settings.bitsPerSample})
        writeArchiveString(writer, QString::number(value));
    return writer.take();
}

} // namespace orendel
