// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ByteSearch.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace orendel {

// Every place a word can take in texts of every length around the 16-byte
// blocks, with near misses around it, agrees with a plain search.
TEST(ByteSearch, AgreesWithAPlainSearchAtEveryPlace) {
    QRandomGenerator random(12);
    for (qsizetype wordLength = 1; wordLength <= 20; ++wordLength) {
        QByteArray word(wordLength, 'a');
        for (char& c : word)
            c = static_cast<char>('a' + random.bounded(3));
        for (qsizetype textLength = 0; textLength <= 70; ++textLength) {
            QByteArray text(textLength, 'a');
            for (char& c : text)
                c = static_cast<char>('a' + random.bounded(3));
            EXPECT_EQ(containsBytes(text, word), text.contains(word)) << text.constData();
            for (qsizetype at = 0; at + wordLength <= textLength; ++at) {
                QByteArray placed = text;
                placed.replace(at, wordLength, word);
                EXPECT_TRUE(containsBytes(placed, word)) << placed.constData() << " " << at;
                placed[at + wordLength - 1] = 'z'; // first byte fits, last does not
                EXPECT_EQ(containsBytes(placed, word), placed.contains(word));
            }
        }
    }
}

TEST(ByteSearch, EdgeCases) {
    struct Case {
        QByteArray text;
        QByteArray wanted;
        bool found;
    };
    const Case cases[] = {
        {"", "", true},
        {"abc", "", true},
        {"", "a", false},
        {"ab", "abc", false},
        {"\xc3\x9c\xc3\xbc", "\xc3\xbc", true}, // UTF-8 bytes above 0x7f
        {QByteArray(64, '\0') + "x", QByteArray(1, '\0') + "x", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(containsBytes(c.text, c.wanted), c.found) << c.text.toHex().constData();
}

} // namespace orendel
