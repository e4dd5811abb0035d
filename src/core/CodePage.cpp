// SPDX-License-Identifier: GPL-3.0-or-later
#include "CodePage.h"

#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>

namespace orendel {

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

QByteArray iconvName(int number) {
    // Code page 65001 gets the iconv name "UTF-8"; every other number is passed as "CP" followed
    // by it, so 936 gives "CP936".
    return number == 65001 ? QByteArrayLiteral("UTF-8") : "CP" + QByteArray::number(number);
}

// One iconv conversion descriptor, closed when it goes out of scope.
class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : m_handle(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (valid())
            iconv_close(m_handle);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    // iconv_open reports failure with (iconv_t)-1, so that value marks a handle that must be
    // neither used nor closed.
    bool valid() const { return m_handle != reinterpret_cast<iconv_t>(-1); }

    // Converts as much of `input` as possible; returns the bytes produced and
    // leaves `input` at the first byte that could not be converted.
    QByteArray convert(QByteArrayView& input) {
        // When decoding, each input byte yields at most one four-byte UTF-32 character, so this
        // always fits; the extra 16 bytes leave room for what the final flush writes.
        QByteArray output(input.size() * 4 + 16, Qt::Uninitialized);
        char* in = const_cast<char*>(input.data());
        size_t inLeft = static_cast<size_t>(input.size());
        char* out = output.data();
        size_t outLeft = static_cast<size_t>(output.size());
        // Resets the shift state, so every call starts from scratch and one handle can be reused
        // for many calls, as decodeMultiByte does.
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        const bool failed =
            iconv(m_handle, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1);
        // Only EINVAL, where input ended inside a sequence, sets this; EILSEQ, an invalid byte,
        // leaves it false, which is how buildSingleByteTables tells a lead byte from an unmapped
        // one.
        m_incomplete = failed && errno == EINVAL;
        // Pages with combining marks (1255, 1258) hold a character back
        // until they know what follows: ask for it at the end.
        iconv(m_handle, nullptr, nullptr, &out, &outLeft);
        // inLeft counts the unconverted tail; after a full success it is zero and input becomes
        // empty.
        input = input.last(static_cast<qsizetype>(inLeft));
        output.truncate(output.size() - static_cast<qsizetype>(outLeft));
        return output;
    }

    // True when the last conversion stopped inside a multi-byte sequence.
    bool incomplete() const { return m_incomplete; }

private:
    iconv_t m_handle;
    bool m_incomplete = false;
};

QString fromUtf32(const QByteArray& utf32) {
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(utf32.constData()),
                             utf32.size() / 4);
}

} // namespace

CodePage::CodePage(int number) : m_number(number) {
    // This probe handle only checks that iconv knows the page, and closes again at the end of the
    // statement.
    if (!IconvHandle("UTF-32LE", iconvName(number).constData()).valid())
        m_number = Windows1252;
    // False for a page with any lead byte, which sends every decode and encode through iconv
    // instead of the tables.
    m_singleByte = buildSingleByteTables();
}

bool CodePage::buildSingleByteTables() {
    IconvHandle toUnicode("UTF-32LE", iconvName(m_number).constData());
    for (int byte = 0; byte < 256; ++byte) {
        const char single = static_cast<char>(byte);
        QByteArrayView input(&single, 1);
        const QByteArray utf32 = toUnicode.convert(input);
        // The tables are then left part-filled and m_singleByte stays false, so they are never
        // consulted.
        if (toUnicode.incomplete())
            return false; // a lead byte: this is a multi-byte page
        char32_t character = ReplacementCharacter;
        // A byte that iconv rejects produces no output and keeps U+FFFD.
        if (utf32.size() == 4)
            character = *reinterpret_cast<const char32_t*>(utf32.constData());
        m_toUnicode[static_cast<size_t>(byte)] = character;
        // QHash::insert replaces an existing value, so when two bytes give the same character,
        // encode() returns the higher byte.
        if (character != ReplacementCharacter)
            m_fromUnicode.insert(character, single);
    }
    return true;
}

QString CodePage::decode(QByteArrayView bytes) const {
    if (!m_singleByte)
        return decodeMultiByte(bytes);
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const char32_t character = m_toUnicode[static_cast<quint8>(byte)];
        // Characters above U+FFFF need two UTF-16 units, so they go through fromUcs4.
        if (QChar::requiresSurrogates(character))
            text.append(QString::fromUcs4(&character, 1));
        else
            text.append(QChar(static_cast<char16_t>(character)));
    }
    return text;
}

QString CodePage::decodeMultiByte(QByteArrayView bytes) const {
    IconvHandle handle("UTF-32LE", iconvName(m_number).constData());
    QString text;
    // After each stop, one byte becomes U+FFFD and is skipped, then conversion resumes with a
    // reset state: text, one bad byte and more text give both texts with a single U+FFFD between
    // them.
    while (!bytes.isEmpty()) {
        text += fromUtf32(handle.convert(bytes));
        if (!bytes.isEmpty()) {
            text += QChar(ReplacementCharacter);
            bytes = bytes.sliced(1);
        }
    }
    return text;
}

std::optional<QByteArray> CodePage::encode(char32_t character) const {
    if (m_singleByte) {
        const auto found = m_fromUnicode.constFind(character);
        if (found == m_fromUnicode.constEnd())
            return std::nullopt;
        return QByteArray(1, *found);
    }
    IconvHandle handle(iconvName(m_number).constData(), "UTF-32LE");
    // The character is fed as UTF-32LE straight from its own four bytes in memory.
    QByteArrayView input(reinterpret_cast<const char*>(&character), 4);
    QByteArray bytes = handle.convert(input);
    // Unconsumed input means iconv could not map the character; empty output is refused as well.
    if (!input.isEmpty() || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> CodePage::encode(const QString& text) const {
    QByteArray bytes;
    // Stops at the first character the page lacks; an empty text gives an empty but present array.
    for (char32_t character : text.toUcs4()) {
        const std::optional<QByteArray> encoded = encode(character);
        if (!encoded)
            return std::nullopt;
        bytes += *encoded;
    }
    return bytes;
}

QString decodeStoredText(QByteArrayView bytes) {
    // Stateless keeps no state between calls, so only these bytes are judged.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // Built on the first fallback and shared by every later call.
    static const CodePage windows1252(CodePage::Windows1252);
    return windows1252.decode(bytes);
}

} // namespace orendel
