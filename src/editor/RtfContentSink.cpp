// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfContentSink.h"

#include <algorithm>

namespace orendel {

namespace {

bool isStructural(char16_t c) {
    return (c < 0x20 && c != '\t') || c == QChar::ParagraphSeparator ||
           c == QChar::ObjectReplacementCharacter || c == 0xFDD0 || c == 0xFDD1;
}

char16_t unitOf(QChar c) {
    return c.unicode();
}

char16_t unitOf(char c) {
    return static_cast<quint8>(c);
}

template <typename View> void appendFiltered(QString& out, View text) {
    const auto structural = [](auto c) { return isStructural(unitOf(c)); };
    if (std::ranges::none_of(text, structural)) {
        out.append(text);
        return;
    }
    for (const auto c : text) {
        if (!structural(c))
            out.append(QChar(unitOf(c)));
    }
}

} // namespace

void RtfContentSink::appendKept(QString& out, QStringView text) {
    appendFiltered(out, text);
}

void RtfContentSink::appendKept(QString& out, QLatin1StringView text) {
    appendFiltered(out, text);
}

} // namespace orendel
