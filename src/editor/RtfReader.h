// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RtfColourTable.h"
#include "RtfContentSink.h"
#include "RtfControlWords.h"
#include "RtfFontTable.h"
#include "RtfPicture.h"
#include "RtfTextDecoder.h"
#include "RtfTokenizer.h"

#include <QByteArrayView>
#include <QHash>
#include <QHashFunctions>
#include <QTextCharFormat>

#include <vector>

class QTextDocument;

namespace orendel {

// Reads a diary page into a QTextDocument: the RTF that RtfWriter writes, and
// the RTF of word processors and of the rich edit control (style sheets and
// information skipped, fields shown as their result, tables as lines of
// tab-separated cells, rich edit bullets, PNG, JPEG and bitmap pictures,
// placeholders for metafiles, text in the code pages of \ansicpg and
// \fcharset and in \u escapes). Damaged input gives whatever could be read,
// in time linear in its length, and says why it was not read whole.
class RtfReader {
public:
    // Groups nested deeper than this are read as if their braces were not there.
    static constexpr int MaxGroupDepth = 1000;

    // Replaces the content of `document` by the page in `bytes`: RTF when it
    // begins with "{\rtf", plain text otherwise. Returns an empty string when
    // the page was read whole, else why it was not (groups left open, bytes
    // after the end, a picture that could not be shown): saving the document
    // would then lose part of the page.
    static QString read(QByteArrayView bytes, QTextDocument& document);

    // The page's text as the editor shows it in plain form: what
    // QTextDocument::toPlainText() gives after read(), found without
    // building a document or decoding pictures. Paragraphs are separated by
    // '\n', pictures are U+FFFC. A damaged page gives what could be read.
    static QString plainText(QByteArrayView bytes);

    // caseFoldedUtf8() of plainText(), found without the QString: what a
    // search compares.
    static QByteArray foldedPlainText(QByteArrayView bytes);

private:
    using Destination = RtfControlWords::Destination;
    using Word = RtfControlWords::Word;

    struct CharacterState {
        int font = 0;
        int halfPoints = 24;
        int colour = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool operator==(const CharacterState&) const = default;
        friend size_t qHash(const CharacterState& c, size_t seed = 0) {
            return qHashMulti(seed, c.font, c.halfPoints, c.colour, c.bold, c.italic, c.underline);
        }
    };

    struct GroupState {
        CharacterState character;
        RtfParagraphFormat paragraph;
        Destination destination = Destination::Body;
        int unicodeSkip = 1;
    };

    RtfReader(QByteArrayView bytes, RtfContentSink& sink);

    void run();
    void checkTail();
    void noteDamage(const QString& reason);
    bool handle(RtfTokenizer::Token& token);
    bool skipFallback(RtfTokenizer::Token& token);
    void openGroup();
    bool closeGroup();
    void endDestination(const GroupState& closing);

    void controlWord(const RtfTokenizer::Token& token, bool groupStart, bool starred);
    void enterDestination(Destination target);
    void applyWord(const Word& word, int parameter, bool hasParameter);
    void applyPropertyWord(const Word& word, int parameter, bool hasParameter);
    void applyTextWord(const Word& word, int parameter);
    void applyDocumentWord(const Word& word, int parameter);
    void applyTableWord(const Word& word, int parameter);
    void applyPictureWord(const Word& word, int parameter);
    void controlSymbol(char symbol);

    void text(QByteArrayView bytes);
    void fontTableText(QByteArrayView bytes);
    void addBytes(QByteArrayView bytes);
    void flushDecoder();
    void emitText(QStringView text);
    void emitLatin1(QLatin1StringView text);
    void unicodeRun(int value);
    void readOnInBody();
    void readRun(int skip);
    RtfTokenizer::RunText runText() const;
    void beforeBodyContent();
    void endParagraph();
    void showPicture();
    static QString readInto(QByteArrayView bytes, RtfContentSink& sink);

    int codePage() const;
    const QTextCharFormat& textFormat(const CharacterState& character);
    const RtfFontTable::Font* fontOf(const CharacterState& character) const;
    CharacterState plainCharacter() const;

    RtfTokenizer m_tokens;
    RtfContentSink& m_sink;
    RtfTextDecoder m_decoder;
    RtfFontTable m_fonts;
    RtfColourTable m_colours;
    RtfPicture m_picture;
    // The characters of a run of text, kept to reuse its memory.
    RtfTokenizer::Units m_run;
    std::vector<GroupState> m_stack;
    GroupState m_state;
    QHash<CharacterState, QTextCharFormat> m_formats;
    CharacterState m_runCharacter;
    bool m_runFormatValid = false;
    int m_flatDepth = 0;
    int m_documentCodePage;
    int m_defaultFont = 0;
    int m_fallbackSkip = 0;
    int m_pendingCells = 0;
    qint64 m_pixelBudget;
    bool m_atGroupStart = false;
    bool m_starred = false;
    // The closing brace of the outermost group was read.
    bool m_closed = false;
    QString m_damage;
};

} // namespace orendel
