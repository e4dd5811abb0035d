// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfReader.h"

#include "RtfCharFormat.h"
#include "RtfDocumentBuilder.h"
#include "RtfFoldedTextBuilder.h"
#include "RtfPlainTextBuilder.h"
#include "core/CodePage.h"

#include <QTextDocument>

#include <algorithm>
#include <bit>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orendel {

using Token = RtfTokenizer::Token;
using TokenKind = RtfTokenizer::Kind;
using Category = RtfControlWords::Category;
using Op = RtfControlWords::Op;

namespace {

constexpr int MaxHalfPoints = 3276; // 1638 points
constexpr int MaxUnicodeSkip = 16;
constexpr qint64 MinPixelBudget = qint64{1} << 26;
constexpr qint64 PixelsPerInputByte = 16;

bool isAscii(char c) {
    return static_cast<quint8>(c) < 0x80;
}

// How many ASCII bytes `bytes` starts with: most of a page's text, counted
// 16 bytes at a time where SSE2 is there.
qsizetype asciiPrefix(QByteArrayView bytes) {
    qsizetype length = 0;
#if defined(__SSE2__)
    for (; length + 16 <= bytes.size(); length += 16) {
        const __m128i block =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + length));
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(block));
        if (high != 0)
            return length + std::countr_zero(high);
    }
#endif
    while (length < bytes.size() && isAscii(bytes[length]))
        ++length;
    return length;
}

// Pages that are not RTF: paragraphs at every line end.
void readPlainText(QByteArrayView bytes, RtfContentSink& builder) {
    const QString text = decodeStoredText(bytes);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        builder.appendText(QStringView(text).sliced(start, i - start));
        builder.endParagraph({});
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    builder.appendText(QStringView(text).sliced(start));
    builder.finish({});
}

// Room for the text of most pages made at once; pictures would ask for far
// too much.
qsizetype textCapacity(QByteArrayView bytes) {
    constexpr qsizetype MostPages = qsizetype{1} << 16;
    return std::min(bytes.size(), MostPages);
}

} // namespace

QString RtfReader::read(QByteArrayView bytes, QTextDocument& document) {
    RtfDocumentBuilder builder(document);
    return readInto(bytes, builder);
}

QString RtfReader::plainText(QByteArrayView bytes) {
    RtfPlainTextBuilder builder(textCapacity(bytes));
    readInto(bytes, builder);
    return builder.take();
}

QByteArray RtfReader::foldedPlainText(QByteArrayView bytes) {
    RtfFoldedTextBuilder builder(textCapacity(bytes));
    readInto(bytes, builder);
    return builder.take();
}

QString RtfReader::readInto(QByteArrayView bytes, RtfContentSink& sink) {
    if (!bytes.startsWith("{\\rtf")) {
        readPlainText(bytes, sink);
        return {};
    }
    RtfReader reader(bytes, sink);
    reader.run();
    return reader.m_damage;
}

RtfReader::RtfReader(QByteArrayView bytes, RtfContentSink& sink)
    : m_tokens(bytes), m_sink(sink), m_documentCodePage(CodePage::Windows1252),
      m_pixelBudget(std::max(MinPixelBudget, PixelsPerInputByte * bytes.size())) {
    m_stack.reserve(64);
}

// Each token is built in place, not copied (see RtfTokenizer::next). Picture
// data is read with its line ends, unless a \u fallback still counts bytes.
void RtfReader::run() {
    for (;;) {
        Token token =
            m_tokens.next(m_state.destination == Destination::Picture && m_fallbackSkip == 0);
        if (token.kind == TokenKind::End)
            break;
        if (token.kind != TokenKind::Text && token.kind != TokenKind::HexByte)
            flushDecoder();
        if (!handle(token))
            break;
    }
    if (m_closed)
        checkTail();
    else
        noteDamage(QStringLiteral("the page ends before its last group is closed"));
    flushDecoder();
    // Input that ends inside groups closes them, so that a cut picture or
    // font table still counts.
    m_flatDepth = 0;
    while (closeGroup()) {
    }
    m_pendingCells = 0;
    if (m_state.destination == Destination::Body)
        beforeBodyContent();
    m_sink.finish(m_state.paragraph);
}

// False when the document's outermost group has closed.
// What follows the closing brace of the page: line breaks and one zero byte
// are what writers leave there; anything else is part of a page that was cut.
void RtfReader::checkTail() {
    int zeros = 0;
    for (Token token = m_tokens.next(); token.kind != TokenKind::End; token = m_tokens.next()) {
        const bool blank = token.kind == TokenKind::Text &&
                           std::all_of(token.text.begin(), token.text.end(), [&zeros](char c) {
                               return c == ' ' || c == '\t' || (c == '\0' && ++zeros == 1);
                           });
        if (!blank) {
            noteDamage(QStringLiteral("the page holds bytes after its end"));
            return;
        }
    }
}

void RtfReader::noteDamage(const QString& reason) {
    if (m_damage.isEmpty())
        m_damage = reason;
}

bool RtfReader::handle(Token& token) {
    if (token.kind == TokenKind::GroupStart) {
        openGroup();
        return true;
    }
    if (token.kind == TokenKind::GroupEnd)
        return closeGroup();
    const bool groupStart = std::exchange(m_atGroupStart, false);
    const bool starred = std::exchange(m_starred, false);
    if (skipFallback(token))
        return true;
    switch (token.kind) {
    case TokenKind::Text:
        text(token.text);
        break;
    case TokenKind::HexByte:
        addBytes(QByteArrayView(&token.symbol, 1));
        readOnInBody();
        break;
    case TokenKind::Binary:
        if (m_state.destination == Destination::Picture)
            m_picture.appendBinary(token.text);
        break;
    case TokenKind::ControlSymbol:
        if (token.symbol == '*' && groupStart)
            m_starred = m_atGroupStart = true;
        else
            controlSymbol(token.symbol);
        break;
    case TokenKind::ControlWord:
        controlWord(token, groupStart, starred);
        break;
    default:
        break;
    }
    return true;
}

// After \uN the next characters of the group are the same text for readers
// without Unicode: each byte, escape or control word counts as one.
bool RtfReader::skipFallback(Token& token) {
    if (m_fallbackSkip == 0)
        return false;
    if (token.kind != TokenKind::Text) {
        --m_fallbackSkip;
        return true;
    }
    const qsizetype skipped = std::min<qsizetype>(m_fallbackSkip, token.text.size());
    m_fallbackSkip -= static_cast<int>(skipped);
    token.text = token.text.sliced(skipped);
    return token.text.isEmpty();
}

void RtfReader::openGroup() {
    m_fallbackSkip = 0;
    if (m_flatDepth > 0 || m_stack.size() >= MaxGroupDepth) {
        ++m_flatDepth;
        return;
    }
    m_stack.push_back(m_state);
    m_atGroupStart = true;
}

bool RtfReader::closeGroup() {
    m_fallbackSkip = 0;
    m_atGroupStart = m_starred = false;
    if (m_flatDepth > 0) {
        --m_flatDepth;
        return true;
    }
    if (m_stack.size() <= 1) {
        m_closed = true;
        return false; // the outermost group keeps its state for the last paragraph
    }
    const GroupState closing = m_state;
    m_state = m_stack.back();
    m_stack.pop_back();
    endDestination(closing);
    return true;
}

void RtfReader::endDestination(const GroupState& closing) {
    if (closing.destination == Destination::FontTable)
        m_fonts.endEntry();
    if (closing.destination == m_state.destination)
        return;
    if (closing.destination == Destination::Picture)
        showPicture();
    else if (closing.destination == Destination::Numbering)
        m_state.paragraph.bullet = true;
}

void RtfReader::controlWord(const Token& token, bool groupStart, bool starred) {
    const Word* word = RtfControlWords::find(token.text);
    if (word && word->category == Category::Destination) {
        if (groupStart)
            enterDestination(static_cast<Destination>(word->value));
    } else if (starred) {
        m_state.destination = Destination::Skip; // an optional destination we do not know
    } else if (word) {
        applyWord(*word, token.parameter, token.hasParameter);
    }
}

// Text destinations (a field's result, an object's result picture) show
// only where text is shown; any other destination inside a special one is
// skipped.
void RtfReader::enterDestination(Destination target) {
    Destination& current = m_state.destination;
    if (target == Destination::Body) {
        if (current == Destination::Wrapper)
            current = Destination::Body;
        return;
    }
    current = current == Destination::Body ? target : Destination::Skip;
    if (current == Destination::Picture)
        m_picture = RtfPicture();
}

void RtfReader::applyWord(const Word& word, int parameter, bool hasParameter) {
    switch (word.category) {
    case Category::Character:
    case Category::Paragraph:
        applyPropertyWord(word, parameter, hasParameter);
        break;
    case Category::Text:
        applyTextWord(word, parameter);
        break;
    case Category::Document:
        applyDocumentWord(word, parameter);
        break;
    case Category::FontTable:
    case Category::ColourTable:
        applyTableWord(word, parameter);
        break;
    case Category::Picture:
        applyPictureWord(word, parameter);
        break;
    case Category::Destination:
        break;
    }
}

// Character and paragraph properties belong to the group, in any destination.
void RtfReader::applyPropertyWord(const Word& word, int parameter, bool hasParameter) {
    CharacterState& character = m_state.character;
    const bool on = !hasParameter || parameter != 0;
    switch (word.op) {
    case Op::Bold:
        character.bold = on;
        break;
    case Op::Italic:
        character.italic = on;
        break;
    case Op::Underline:
        character.underline = on;
        break;
    case Op::UnderlineNone:
        character.underline = false;
        break;
    case Op::Plain:
        character = plainCharacter();
        break;
    case Op::Font:
        if (m_state.destination == Destination::FontTable)
            m_fonts.beginEntry(parameter);
        else
            character.font = parameter;
        break;
    case Op::FontSize:
        character.halfPoints = parameter > 0 ? std::min(parameter, MaxHalfPoints) : 24;
        break;
    case Op::Colour:
        character.colour = parameter;
        break;
    case Op::UnicodeSkip:
        m_state.unicodeSkip = std::clamp(parameter, 0, MaxUnicodeSkip);
        break;
    case Op::ParagraphDefault:
        m_state.paragraph = {};
        break;
    case Op::Align:
        m_state.paragraph.alignment = Qt::Alignment(word.value);
        break;
    case Op::ListOverride:
        m_state.paragraph.bullet = parameter > 0;
        break;
    default:
        break;
    }
}

void RtfReader::applyTextWord(const Word& word, int parameter) {
    const bool body = m_state.destination == Destination::Body;
    switch (word.op) {
    case Op::Character: {
        const char16_t character = static_cast<char16_t>(word.value);
        emitText(QStringView(&character, 1));
        break;
    }
    case Op::Unicode:
        unicodeRun(parameter);
        break;
    case Op::Cell:
        m_pendingCells += body ? 1 : 0;
        break;
    case Op::ParagraphEnd:
    case Op::Row:
        if (body)
            endParagraph();
        break;
    default:
        break;
    }
}

void RtfReader::applyDocumentWord(const Word& word, int parameter) {
    switch (word.op) {
    case Op::CodePage:
        m_documentCodePage = word.value;
        break;
    case Op::AnsiCodePage:
        m_documentCodePage = RtfTextDecoder::supportedCodePage(parameter);
        break;
    case Op::DefaultFont:
        m_defaultFont = parameter;
        m_state.character.font = parameter;
        break;
    default:
        break;
    }
}

void RtfReader::applyTableWord(const Word& word, int parameter) {
    if (m_state.destination == Destination::FontTable) {
        if (word.op == Op::Charset)
            m_fonts.setCharset(parameter);
        else if (word.op == Op::FontCodePage)
            m_fonts.setCodePage(RtfTextDecoder::supportedCodePage(parameter));
    } else if (m_state.destination == Destination::ColourTable) {
        if (word.op == Op::Red)
            m_colours.setRed(parameter);
        else if (word.op == Op::Green)
            m_colours.setGreen(parameter);
        else if (word.op == Op::Blue)
            m_colours.setBlue(parameter);
    }
}

void RtfReader::applyPictureWord(const Word& word, int parameter) {
    if (m_state.destination != Destination::Picture)
        return;
    switch (word.op) {
    case Op::PictureKind:
        m_picture.setKind(static_cast<RtfPicture::Kind>(word.value));
        break;
    case Op::PictureWidth:
        m_picture.setPixelWidth(parameter);
        break;
    case Op::PictureHeight:
        m_picture.setPixelHeight(parameter);
        break;
    case Op::PictureGoalWidth:
        m_picture.setGoalWidth(parameter);
        break;
    case Op::PictureGoalHeight:
        m_picture.setGoalHeight(parameter);
        break;
    case Op::PictureScaleX:
        m_picture.setScaleX(parameter);
        break;
    case Op::PictureScaleY:
        m_picture.setScaleY(parameter);
        break;
    default:
        break;
    }
}

void RtfReader::controlSymbol(char symbol) {
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        emitLatin1(QLatin1StringView(&symbol, 1));
        break;
    case '~':
        emitText(u"\u00A0");
        break;
    case '_':
        emitText(u"\u2011");
        break;
    case '-':
        emitText(u"\u00AD");
        break;
    case '\r':
    case '\n':
        if (m_state.destination == Destination::Body)
            endParagraph();
        break;
    default:
        break;
    }
}

void RtfReader::text(QByteArrayView bytes) {
    switch (m_state.destination) {
    case Destination::Body:
        addBytes(bytes);
        readOnInBody();
        break;
    case Destination::FontTable:
        fontTableText(bytes);
        break;
    case Destination::ColourTable:
        for (qsizetype i = bytes.count(';'); i > 0; --i)
            m_colours.endEntry();
        break;
    case Destination::Picture:
        m_picture.appendHex(bytes);
        break;
    default:
        break;
    }
}

void RtfReader::fontTableText(QByteArrayView bytes) {
    for (qsizetype end = bytes.indexOf(';'); end >= 0; end = bytes.indexOf(';')) {
        addBytes(bytes.first(end));
        flushDecoder();
        m_fonts.endEntry();
        bytes = bytes.sliced(end + 1);
    }
    addBytes(bytes);
}

// Plain ASCII goes straight through. Other bytes are decoded at once in
// single-byte code pages; in double-byte ones they wait for the next token
// that is not a byte, since they may be half of a character.
void RtfReader::addBytes(QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        if (m_decoder.isEmpty()) {
            const qsizetype ascii = asciiPrefix(bytes);
            if (ascii > 0)
                emitLatin1(QLatin1StringView(bytes.first(ascii)));
            bytes = bytes.sliced(ascii);
            if (bytes.isEmpty())
                return;
        }
        const int page = codePage();
        if (!m_decoder.isSingleByte(page)) {
            m_decoder.add(bytes, page);
            return;
        }
        const qsizetype high = std::ranges::find_if(bytes, isAscii) - bytes.begin();
        m_decoder.add(bytes.first(high), page);
        flushDecoder();
        bytes = bytes.sliced(high);
    }
}

void RtfReader::flushDecoder() {
    if (!m_decoder.isEmpty())
        emitText(m_decoder.take());
}

void RtfReader::emitText(QStringView text) {
    if (m_state.destination == Destination::Body) {
        beforeBodyContent();
        m_sink.appendText(text);
    } else if (m_state.destination == Destination::FontTable) {
        m_fonts.appendName(text);
    }
}

void RtfReader::emitLatin1(QLatin1StringView text) {
    if (m_state.destination == Destination::Body) {
        beforeBodyContent();
        m_sink.appendLatin1(text);
    } else if (m_state.destination == Destination::FontTable) {
        m_fonts.appendName(QString(text));
    }
}

// From a \u escape, and after text in the body, the text that follows is
// read at once (see RtfTokenizer::readRun) and handed on at once. A fallback
// that is not plain text is left to the tokens that follow.
void RtfReader::unicodeRun(int value) {
    m_run.clear();
    RtfTokenizer::appendUnicode(m_run, value);
    readRun(m_state.unicodeSkip);
}

void RtfReader::readOnInBody() {
    if (m_state.destination != Destination::Body || !m_decoder.isEmpty())
        return; // bytes waiting for the rest of their character come first
    m_run.clear();
    readRun(0);
}

void RtfReader::readRun(int skip) {
    m_fallbackSkip = m_tokens.readRun(skip, m_state.unicodeSkip, runText(), m_run);
    if (!m_run.isEmpty()) // escapes out of range show nothing, not even a table's tabs
        emitText(QStringView(m_run.constData(), m_run.size()));
}

// Body text may go on with plain ASCII, and with \'hh bytes when each is a
// character; text elsewhere (font names, picture data) has rules of its own.
RtfTokenizer::RunText RtfReader::runText() const {
    if (m_state.destination != Destination::Body || !m_decoder.isEmpty())
        return {};
    const CodePage& page = RtfTextDecoder::codePage(codePage());
    return {true, page.isSingleByte() ? &page : nullptr};
}

// Brings the builder's format up to the group's, and writes the tabs of
// table cells that content follows.
void RtfReader::beforeBodyContent() {
    if (m_sink.keepsFormatting() && (!m_runFormatValid || m_state.character != m_runCharacter)) {
        m_runCharacter = m_state.character;
        m_runFormatValid = true;
        m_sink.setCharFormat(textFormat(m_runCharacter));
    }
    if (m_pendingCells > 0) {
        m_sink.appendText(QString(m_pendingCells, QLatin1Char('\t')));
        m_pendingCells = 0;
    }
}

// Each format is made once: the document then also recognises it quickly.
const QTextCharFormat& RtfReader::textFormat(const CharacterState& character) {
    auto found = m_formats.find(character);
    if (found == m_formats.end()) {
        const RtfFontTable::Font* font = fontOf(character);
        RtfCharFormat format;
        format.family = font ? font->name : QString();
        format.halfPoints = character.halfPoints;
        format.bold = character.bold;
        format.italic = character.italic;
        format.underline = character.underline;
        format.colour = m_colours.colour(character.colour);
        found = m_formats.insert(character, format.toTextFormat());
    }
    return found.value();
}

void RtfReader::endParagraph() {
    m_pendingCells = 0; // the cells that end a row are not followed by a tab
    beforeBodyContent();
    m_sink.endParagraph(m_state.paragraph);
}

// A sink without formatting only needs to know that the picture shows, which
// rarely takes more than the group's control words.
void RtfReader::showPicture() {
    if (m_state.destination != Destination::Body)
        return;
    if (!m_sink.keepsFormatting()) {
        if (m_picture.isShown()) {
            beforeBodyContent();
            m_sink.appendImage(QImage(), QSizeF());
        }
        return;
    }
    const std::optional<RtfPicture::Shown> picture = m_picture.shown(m_pixelBudget);
    if (!picture)
        return;
    if (picture->placeholder)
        noteDamage(QStringLiteral("a picture on the page cannot be shown"));
    beforeBodyContent();
    m_sink.appendImage(picture->image, picture->displaySize);
}

// The code page of the 8-bit text being read: the font's, else the document's.
int RtfReader::codePage() const {
    int page = 0;
    if (m_state.destination == Destination::FontTable) {
        page = m_fonts.entryCodePage();
    } else if (const RtfFontTable::Font* font = fontOf(m_state.character)) {
        page = font->codePage;
    }
    return page > 0 ? page : m_documentCodePage;
}

const RtfFontTable::Font* RtfReader::fontOf(const CharacterState& character) const {
    const RtfFontTable::Font* font = m_fonts.find(character.font);
    return font ? font : m_fonts.find(m_defaultFont);
}

RtfReader::CharacterState RtfReader::plainCharacter() const {
    CharacterState plain;
    plain.font = m_defaultFont;
    return plain;
}

} // namespace orendel
