// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How gtest prints the Qt values that tests compare, instead of dumping their
// bytes. The build puts this header in front of every test source, so every
// test prints these types the same way. The printers live in the global
// namespace, beside the Qt types, where gtest looks for them.

#include <QtGlobal>

#include <ostream>

QT_BEGIN_NAMESPACE
class QByteArray;
class QColor;
class QDate;
class QLatin1String;
class QPoint;
class QRect;
class QSize;
class QSizeF;
class QString;
class QUrl;
QT_END_NAMESPACE

void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QLatin1String& text, std::ostream* os);
void PrintTo(const QByteArray& bytes, std::ostream* os);
void PrintTo(const QColor& color, std::ostream* os);
void PrintTo(const QPoint& point, std::ostream* os);
void PrintTo(const QSize& size, std::ostream* os);
void PrintTo(const QSizeF& size, std::ostream* os);
void PrintTo(const QRect& rect, std::ostream* os);
void PrintTo(const QUrl& url, std::ostream* os);
void PrintTo(const QDate& date, std::ostream* os);
