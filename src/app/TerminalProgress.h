// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orendel {

// The progress of a long command on standard error: a bar redrawn in place
// on a terminal, otherwise a line at every tenth of the work.
class TerminalProgress {
public:
    // `what` names the work ("Exporting"); `unit` the things counted ("days").
    TerminalProgress(QString what, QString unit);

    void update(qsizetype done, qsizetype total);
    // Ends the bar's line on a terminal.
    void finish();

private:
    QString m_what;
    QString m_unit;
    bool m_terminal;
    int m_shown = -1;
};

} // namespace orendel
