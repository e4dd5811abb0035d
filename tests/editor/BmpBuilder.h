// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QRgb>

namespace orendel {

// Writes a BMP file from its fields, so tests can make the variants that no
// image tool writes. The pixel rows are taken as given, padding included.
struct BmpBuilder {
    quint32 headerSize = 40;
    qint32 width = 1;
    qint32 height = 1;
    quint16 bitsPerPixel = 24;
    quint32 compression = 0;
    quint32 coloursUsed = 0;
    QList<QRgb> colourTable = {}; // 3 bytes an entry after a 12-byte header, else 4
    QList<quint32> masks = {};    // after a 40-byte header, inside a longer one
    qsizetype gap = 0;            // zero bytes between the colour table and the pixel rows
    QByteArray pixels = {};

    QByteArray build() const;

private:
    QByteArray infoHeader() const;
    QByteArray colours() const;
};

} // namespace orendel
