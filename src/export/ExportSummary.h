// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace orendel {

// What an export did: the days it wrote, in date order, and what it had to
// leave out or could export only in part.
struct ExportSummary {
    struct Note {
        QDate date;
        QString text;
    };

    QList<QDate> exported;
    QList<Note> notes;
};

} // namespace orendel
