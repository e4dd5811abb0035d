// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtPrinters.h"

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QLatin1String>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>

#include <iomanip>

namespace {

// Writes `text` in double quotes: printable characters as UTF-8, quotes and
// backslashes escaped, everything else as \uXXXX.
void printQuoted(const QString& text, std::ostream& os) {
    os << '"';
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') {
            // A quote or backslash is ASCII, so narrowing its code unit to char is exact.
            os << '\\' << static_cast<char>(c.unicode());
        } else if (c.isPrint() && !c.isSurrogate()) {
            os << QString(c).toStdString();
        } else {
            // Hex and the zero fill are reset afterwards, so later numbers on the same stream
            // print as before.
            os << "\\u" << std::hex << std::setw(4) << std::setfill('0') << int(c.unicode())
               << std::dec << std::setfill(' ');
        }
    }
    os << '"';
}

} // namespace

void PrintTo(const QString& text, std::ostream* os) {
    printQuoted(text, *os);
}

void PrintTo(const QLatin1String& text, std::ostream* os) {
    printQuoted(QString(text), *os);
}

// Only printable ASCII from 0x20 to 0x7e is printed as itself. Other bytes become \xNN, for
// example a newline becomes \x0a.
void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '"';
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (byte == '"' || byte == '\\')
            *os << '\\' << byte;
        else if (value >= 0x20 && value < 0x7f)
            *os << byte;
        else
            *os << "\\x" << std::hex << std::setw(2) << std::setfill('0') << int(value) << std::dec
                << std::setfill(' ');
    }
    *os << '"';
}

void PrintTo(const QColor& color, std::ostream* os) {
    // An invalid colour has no meaningful components, so only its invalidity is printed.
    if (!color.isValid()) {
        *os << "QColor(invalid)";
        return;
    }
    *os << "QColor(" << color.red() << ", " << color.green() << ", " << color.blue();
    // Alpha is printed only when the colour is not fully opaque.
    if (color.alpha() != 255)
        *os << ", alpha " << color.alpha();
    *os << ')';
}

void PrintTo(const QPoint& point, std::ostream* os) {
    *os << '(' << point.x() << ", " << point.y() << ')';
}

void PrintTo(const QSize& size, std::ostream* os) {
    *os << size.width() << 'x' << size.height();
}

void PrintTo(const QSizeF& size, std::ostream* os) {
    *os << size.width() << 'x' << size.height();
}

void PrintTo(const QRect& rect, std::ostream* os) {
    *os << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << 'x' << rect.height()
        << ')';
}

void PrintTo(const QUrl& url, std::ostream* os) {
    *os << "QUrl(";
    printQuoted(url.toString(), *os);
    *os << ')';
}

void PrintTo(const QDate& date, std::ostream* os) {
    *os << (date.isValid() ? date.toString(Qt::ISODate).toStdString() : "QDate(invalid)");
}
