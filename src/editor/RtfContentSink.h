// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RtfParagraphFormat.h"

#include <QImage>
#include <QLatin1StringView>
#include <QSizeF>
#include <QString>
#include <QStringView>
#include <QTextCharFormat>

namespace orendel {

// Receives what RtfReader finds on a page, paragraph by paragraph. A
// paragraph takes its format when it ends, as in RTF; a paragraph mark at the
// very end adds no empty paragraph. Characters that would change a
// document's structure by themselves (control characters other than tab,
// paragraph and frame separators, object replacement) are dropped by every
// sink alike, through appendKept().
class RtfContentSink {
public:
    virtual ~RtfContentSink() = default;

    // Whether the sink uses character formats and pictures' pixels. When not,
    // the reader builds neither and hands over a picture without its image.
    virtual bool keepsFormatting() const = 0;
    // The format of the text appended from now on.
    virtual void setCharFormat(const QTextCharFormat& format) = 0;
    virtual void appendText(QStringView text) = 0;
    virtual void appendLatin1(QLatin1StringView text) = 0;
    virtual void appendImage(const QImage& image, QSizeF displaySize) = 0;
    virtual void endParagraph(const RtfParagraphFormat& paragraph) = 0;
    // Gives the last paragraph its format unless a paragraph mark ended it.
    // Called once, at the end.
    virtual void finish(const RtfParagraphFormat& lastParagraph) = 0;

protected:
    // Appends `text` to `out` without the characters sinks drop.
    static void appendKept(QString& out, QStringView text);
    static void appendKept(QString& out, QLatin1StringView text);
    // Whether `text` holds no character sinks drop.
    static bool keepsAll(QStringView text);
    static bool keepsAll(QLatin1StringView text);
};

} // namespace orendel
