// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orendel {

// Turns the 8-bit text of an RTF body into Unicode. Bytes are gathered until
// take(), so that the two bytes of a character of a double-byte code page
// (932, 936, 949, 950) meet even when one is escaped and the other is not.
// Code pages outside the Windows ones RTF names are read as Windows-1252,
// which also bounds the pages a hostile input can make us load.
class RtfTextDecoder {
public:
    // The supported page `number` names, or Windows-1252.
    static int supportedCodePage(int number);

    static bool isSingleByte(int codePage) {
        return RtfTextDecoder::codePage(codePage).isSingleByte();
    }
    // The tables of a page, shared by all decoders.
    static const CodePage& codePage(int number);
    void add(QByteArrayView bytes, int codePage);
    bool isEmpty() const { return m_pending.isEmpty() && m_decoded.isEmpty(); }
    // Everything added since the last call, decoded.
    QString take();

private:
    void decodePending();

    QByteArray m_pending;
    int m_pendingCodePage = CodePage::Windows1252;
    QString m_decoded;
};

} // namespace orendel
