// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmValue.h"

namespace orendel {

AlarmValue AlarmValue::parse(QStringView text) {
    AlarmValue value;
    const qsizetype separator = text.indexOf(Separator);
    if (separator < 0) {
        value.active = true;
        return value;
    }
    // The marker is only ever written right before the separator; taking it
    // from there alone keeps a media path that happens to contain its text.
    QStringView head = text.first(separator);
    value.active = head.endsWith(ActiveMarker);
    if (value.active)
        head.chop(ActiveMarker.size());
    value.media = head.toString();
    value.note = text.sliced(separator + Separator.size()).toString();
    return value;
}

QString AlarmValue::text() const {
    QString text = media;
    if (active)
        text.append(ActiveMarker);
    text.append(Separator);
    text.append(note);
    return text;
}

} // namespace orendel
