// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarms/AlarmValue.h"

#include <gtest/gtest.h>

namespace orendel {

using namespace Qt::StringLiterals;

// Each case goes both ways: parse splits the text into media, active flag and note, and text()
// builds the exact same string back.
TEST(AlarmValue, SplitsStoredValues) {
    struct Case {
        const char16_t* text;
        AlarmValue parts;
    };
    // The first CR LF ends the first line; a marker at the end of that line sets the flag, and
    // whatever is left before it is the media.
    const Case cases[] = {
        {u"Beep Only<Alarm is active>\r\nDentist", {u"Beep Only"_s, true, u"Dentist"_s}},
        {u"<Alarm is active>\r\n", {{}, true, {}}},
        {u"\r\n", {{}, false, {}}},
        {u"/home/me/wake.mp3\r\nline one\r\nline two\r\n",
         {u"/home/me/wake.mp3"_s, false, u"line one\r\nline two\r\n"_s}},
        // A file name may hold the marker's text; only the trailing marker counts.
        {u"/music/<Alarm is active>.ogg<Alarm is active>\r\nx",
         {u"/music/<Alarm is active>.ogg"_s, true, u"x"_s}},
        {u"/music/<Alarm is active>.ogg\r\nx", {u"/music/<Alarm is active>.ogg"_s, false, u"x"_s}},
        {u"\u65e5\u8a18.wav<Alarm is active>\r\n\u00e4",
         {u"\u65e5\u8a18.wav"_s, true, u"\u00e4"_s}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(AlarmValue::parse(text), c.parts) << text.toStdString();
        EXPECT_EQ(c.parts.text(), text) << text.toStdString();
    }
}

// Text with no CR LF parses as active with empty media and note, even if it holds "Beep Only" or
// the marker; "\n\r" is the wrong order and does not count.
TEST(AlarmValue, ValueWithoutLineBreakIsActiveAndEmpty) {
    for (const char16_t* text : {u"", u"Beep Only", u"Beep Only<Alarm is active>", u"\n\r"})
        EXPECT_EQ(AlarmValue::parse(text), (AlarmValue{{}, true, {}}));
}

// Only the exact text "Beep Only" matches: a different case or a trailing space does not.
TEST(AlarmValue, BeepOnlyIsExactAndCaseSensitive) {
    EXPECT_TRUE((AlarmValue{u"Beep Only"_s, true, {}}.isBeepOnly()));
    EXPECT_FALSE((AlarmValue{u"beep only"_s, true, {}}.isBeepOnly()));
    EXPECT_FALSE((AlarmValue{u"Beep Only "_s, true, {}}.isBeepOnly()));
}

} // namespace orendel
