// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CaseFold.h"

#include <QString>

#include <gtest/gtest.h>

namespace orendel {

namespace {

// This is the reference result: Qt's case fold of the whole string, encoded as UTF-8.
// caseFoldedUtf8 must match it byte for byte.
QByteArray qtFolded(const QString& text) {
    return text.toCaseFolded().toUtf8();
}

} // namespace

// Every code point, one after another, folds as Qt folds the whole string.
TEST(CaseFold, EveryCodePointAsQtFoldsIt) {
    QString all;
    // The string holds every code point below 0x110000 except the surrogate range 0xD800 to
    // 0xDFFF. Surrogates are tested separately in the pair cases below.
    for (char32_t c = 0; c < 0x110000; ++c) {
        if (!QChar::isSurrogate(c))
            all.append(QString::fromUcs4(&c, 1));
    }
    // EXPECT_TRUE with == is used rather than EXPECT_EQ, so a failure does not print both
    // multi-megabyte strings.
    EXPECT_TRUE(caseFoldedUtf8(all) == qtFolded(all));
}

TEST(CaseFold, PairsAndLoneSurrogates) {
    struct Case {
        const char* name;
        std::u16string text;
        QByteArray folded;
    };
    // Each unpaired or misordered surrogate comes out as a single "?". A valid pair folds as one
    // code point, e.g. U+10400 to the four bytes of U+10428.
    const Case cases[] = {
        {"empty", u"", ""},
        {"ASCII capitals", u"LightHouse 42!", "lighthouse 42!"},
        {"Latin, Greek and Cyrillic capitals", u"ÜßΣΆЖ",
         "\xc3\xbc\xc3\x9f\xcf\x83\xce\xac\xd0\xb6"},
        {"Kelvin sign folds to ASCII", u"\u212A", "k"},
        {"capital of a pair", u"\U00010400", "\xf0\x90\x90\xa8"},
        {"lone high surrogate", std::u16string{u'a', char16_t(0xD8F0), u'b'}, "a?b"},
        {"lone low surrogate", std::u16string{char16_t(0xDC00), u'B'}, "?b"},
        {"high surrogate at the end", std::u16string{u'A', char16_t(0xD800)}, "a?"},
        {"swapped pair", std::u16string{char16_t(0xDC00), char16_t(0xD800)}, "??"},
    };
    // Every case is checked twice: against the bytes written in the table and against Qt's own
    // folding of the same text.
    for (const Case& c : cases) {
        const QString text = QString::fromStdU16String(c.text);
        EXPECT_EQ(caseFoldedUtf8(text), c.folded) << c.name;
        EXPECT_EQ(caseFoldedUtf8(text), qtFolded(text)) << c.name;
    }
}

} // namespace orendel
