// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRgb>
#include <QString>
#include <QTextCharFormat>

#include <optional>

namespace orendel {

// The character formats a diary page keeps, resolved against the page's
// default font: what the RTF writer stores for a run of text and what the
// reader gives back for it. Sizes are in half points, as RTF counts them.
struct RtfCharFormat {
    QString family; // empty: the page's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<QRgb> colour; // none: the automatic text colour

    // What `format` shows as, with `defaultFont` filling in what it leaves open.
    static RtfCharFormat resolve(const QTextCharFormat& format, const QFont& defaultFont);
    // A format that states every field explicitly.
    QTextCharFormat toTextFormat() const;

    bool operator==(const RtfCharFormat&) const = default;
};

} // namespace orendel
