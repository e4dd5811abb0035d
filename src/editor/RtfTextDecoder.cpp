// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfTextDecoder.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace orendel {

namespace {

// The code pages of Windows character sets, of \ansi, \pc and \pca.
constexpr std::array SupportedCodePages = {437,  850,  874,  932,  936,  949,  950,  1250,
                                           1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

// Every supported page's tables, built once on first use. They are read-only
// afterwards, so all decoders share them, on any thread; building them per
// page read made them the costliest part of reading many small pages.
const CodePage& sharedCodePage(int supported) {
    static const std::map<int, CodePage> pages = [] {
        std::map<int, CodePage> all;
        for (const int number : SupportedCodePages)
            all.emplace(number, CodePage(number));
        return all;
    }();
    return pages.at(supported);
}

} // namespace

int RtfTextDecoder::supportedCodePage(int number) {
    return std::ranges::find(SupportedCodePages, number) != SupportedCodePages.end()
               ? number
               : CodePage::Windows1252;
}

void RtfTextDecoder::add(QByteArrayView bytes, int codePage) {
    if (codePage != m_pendingCodePage) {
        decodePending();
        m_pendingCodePage = codePage;
    }
    m_pending.append(bytes);
}

QString RtfTextDecoder::take() {
    decodePending();
    return std::exchange(m_decoded, QString());
}

void RtfTextDecoder::decodePending() {
    if (m_pending.isEmpty())
        return;
    m_decoded += codePage(m_pendingCodePage).decode(m_pending);
    m_pending.clear();
}

const CodePage& RtfTextDecoder::codePage(int number) {
    return sharedCodePage(supportedCodePage(number));
}

} // namespace orendel
