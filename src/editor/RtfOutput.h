// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/CodePage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <string_view>
#include <utility>

namespace orendel {

// RTF text being written: control words with the space that ends them only
// where the next character needs it, escaped text in Windows-1252 or \uN,
// and picture data in lines of hexadecimal.
class RtfOutput {
public:
    explicit RtfOutput(const CodePage& codePage) : m_codePage(codePage) {}

    void word(std::string_view name);
    void word(std::string_view name, int parameter);
    // Braces and other text that needs no separation from a control word.
    void raw(std::string_view bytes);
    // Text of a page: tabs as \tab, soft line breaks as \line.
    void text(QStringView text);
    void hex(QByteArrayView data);
    void lineEnd();

    QByteArray take() { return std::move(m_bytes); }

private:
    void appendPlain(QStringView text);
    void character(char16_t unit);

    const CodePage& m_codePage;
    QByteArray m_bytes;
    bool m_delimit = false; // a control word was written last
};

} // namespace orendel
