// SPDX-License-Identifier: GPL-3.0-or-later
// The gtest printers that the build puts in front of every test source: this
// file does not include them itself, so it also checks that they reach every
// test.
#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

namespace orendel {

TEST(TestPrinters, ShowQtValuesInWords) {
    const struct {
        std::string printed;
        const char* expected;
    } cases[] = {
        {testing::PrintToString(QStringLiteral("a \"b\"\t\u00e9")), R"("a \"b\"\u0009é")"},
        {testing::PrintToString(QLatin1String("Win95")), R"("Win95")"},
        {testing::PrintToString(QByteArray("{\\rtf1\r\n\xff", 9)), R"("{\\rtf1\x0d\x0a\xff")"},
        {testing::PrintToString(QColor(1, 2, 3)), "QColor(1, 2, 3)"},
        {testing::PrintToString(QColor(1, 2, 3, 4)), "QColor(1, 2, 3, alpha 4)"},
        {testing::PrintToString(QColor()), "QColor(invalid)"},
        {testing::PrintToString(QPoint(-1, 2)), "(-1, 2)"},
        {testing::PrintToString(QSize(3, 4)), "3x4"},
        {testing::PrintToString(QSizeF(1.5, 4)), "1.5x4"},
        {testing::PrintToString(QRect(1, 2, 3, 4)), "QRect(1, 2, 3x4)"},
        {testing::PrintToString(QUrl(QStringLiteral("mailto:diary@orendel.org"))),
         R"(QUrl("mailto:diary@orendel.org"))"},
        {testing::PrintToString(QDate(2026, 12, 6)), "2026-12-06"},
        {testing::PrintToString(QStringList{QStringLiteral("a"), QStringLiteral("b")}),
         R"({ "a", "b" })"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.printed, c.expected);
}

} // namespace orendel
