// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfCharFormat.h"

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <cmath>

namespace orendel {

namespace {

// 72 points per inch over 96 pixels per inch gives 0.75, so a 16-pixel font is 12 points.
constexpr double PointsPerPixel = 72.0 / 96.0;

// Half points of a size in points; the editor's 9.75-point "10" gives 20.
int halfPointsOf(const QFont& font) {
    double points = font.pointSizeF();
    // A font sized in pixels has no point size, so its size is converted from its pixels.
    if (points <= 0 && font.pixelSize() > 0)
        points = font.pixelSize() * PointsPerPixel;
    // A font with neither size takes the struct's default of 24 half points.
    if (points <= 0)
        return RtfCharFormat{}.halfPoints;
    // The size never falls below one half point: 0.2 points gives 0.4, which rounds to 0 and
    // becomes 1.
    return std::max(1, static_cast<int>(std::lround(points * 2)));
}

} // namespace

RtfCharFormat RtfCharFormat::resolve(const QTextCharFormat& format, const QFont& defaultFont) {
    // The character format's font wins where it sets a property; the default font supplies the
    // rest.
    const QFont font = format.font().resolve(defaultFont);
    RtfCharFormat resolved;
    resolved.family = font.family();
    resolved.halfPoints = halfPointsOf(font);
    resolved.bold = font.bold();
    resolved.italic = font.italic();
    resolved.underline = font.underline();
    const QBrush foreground = format.foreground();
    // A colour is stored only when the format sets a foreground brush with a style, so text that
    // inherits its colour stays automatic.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && foreground.style() != Qt::NoBrush)
        resolved.colour = foreground.color().rgb();
    return resolved;
}

QTextCharFormat RtfCharFormat::toTextFormat() const {
    QTextCharFormat format;
    if (!family.isEmpty())
        format.setFontFamilies({family});
    // A size of 20 half points comes back as 10 points, so a 9.75-point run read back from RTF
    // becomes 10 points.
    format.setFontPointSize(halfPoints / 2.0);
    // Weight is set either way, so an explicit Normal overrides a bold that the context would
    // otherwise give.
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic);
    format.setFontUnderline(underline);
    if (colour)
        format.setForeground(QColor(*colour));
    return format;
}

} // namespace orendel
