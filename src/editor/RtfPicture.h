// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QSizeF>

#include <optional>
#include <vector>

namespace orendel {

// One \pict group of an RTF body: its kind, sizes and data, turned into the
// picture a page shows. PNG, JPEG and packed device-independent bitmaps are
// decoded; metafiles and anything that fails to decode become a grey
// placeholder of the size the group gives. The data is kept as views into
// the page being read, which must outlive the picture, and is decoded only
// when the picture is shown.
class RtfPicture {
public:
    enum class Kind { Unknown, Png, Jpeg, Dib, Metafile };

    struct Shown {
        QImage image;
        QSizeF displaySize;       // in pixels at 96 dots per inch
        bool placeholder = false; // the data could not be shown
    };

    // No picture is shown larger than this many pixels either way.
    static constexpr double MaxDisplaySide = 16384;

    void setKind(Kind kind) { m_kind = kind; }
    void setPixelWidth(int width) { m_pixelWidth = width; }
    void setPixelHeight(int height) { m_pixelHeight = height; }
    void setGoalWidth(int twips) { m_goalWidth = twips; }
    void setGoalHeight(int twips) { m_goalHeight = twips; }
    void setScaleX(int percent) { m_scaleX = percent; }
    void setScaleY(int percent) { m_scaleY = percent; }

    // Hexadecimal data; characters other than hex digits are ignored.
    void appendHex(QByteArrayView text);
    void appendBinary(QByteArrayView data);

    // The picture to show, or nothing when neither its data nor its size
    // can be used. Decoding spends pixels from `pixelBudget`; a picture
    // larger than what is left shows as a placeholder.
    std::optional<Shown> shown(qint64& pixelBudget) const;
    // Whether shown() gives a picture. The data is looked at only when the
    // group gives neither a goal nor a pixel size for a side, and then only
    // for the picture's size.
    bool isShown() const;

private:
    // The decoded pixels, or none; and the picture's size in pixels as its
    // data gives it, also when the pixels were not decoded.
    struct Decoded {
        QImage image;
        QSize size;
    };

    // A run of hexadecimal text, or \bin data.
    struct Piece {
        QByteArrayView bytes;
        bool binary = false;
    };

    QByteArray data() const;
    Decoded decode(qint64& pixelBudget) const;
    Decoded decodeEncoded(const QByteArray& data, const char* format, qint64& pixelBudget) const;
    Decoded decodeDib(const QByteArray& data, qint64& pixelBudget) const;
    QSize dataSize() const;
    QSizeF displaySize(QSize decodedSize) const;
    double shownSide(int goal, int decodedSide, int pixelSide, int scale) const;
    double naturalSide(int pixelSide) const;

    Kind m_kind = Kind::Unknown;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    int m_goalWidth = 0;
    int m_goalHeight = 0;
    int m_scaleX = 100;
    int m_scaleY = 100;
    std::vector<Piece> m_pieces;
};

} // namespace orendel
