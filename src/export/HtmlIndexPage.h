// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportSummary.h"

#include <QSet>
#include <QString>

namespace orendel {

// The index of an HTML export: a calendar of every month that holds an
// exported day, each such day a link to its page, then the days left out or
// exported in part, with the reason.
class HtmlIndexPage {
public:
    static QString of(const ExportSummary& summary);

private:
    static QString month(QDate first, const QSet<QDate>& exported);
    static QString notes(const ExportSummary& summary);
};

} // namespace orendel
