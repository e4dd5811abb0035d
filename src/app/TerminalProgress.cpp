// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminalProgress.h"

#include <unistd.h>

#include <cstdio>

namespace orendel {

namespace {

// The number of characters between the bar's brackets.
constexpr int BarWidth = 30;

} // namespace

TerminalProgress::TerminalProgress(QString what, QString unit)
    : m_what(std::move(what)), m_unit(std::move(unit)), m_terminal(::isatty(STDERR_FILENO) == 1) {}

void TerminalProgress::update(qsizetype done, qsizetype total) {
    // Without a total there is no percentage to show, and the division below would be by zero.
    if (total <= 0)
        return;
    // For example, 7 done of 40 gives 700 / 40 = 17 percent, which a log rounds down to step 10.
    const int percent = static_cast<int>(done * 100 / total);
    // A terminal's bar moves with every percent, a log's line with every tenth.
    const int step = m_terminal ? percent : percent / 10 * 10;
    // m_shown starts at -1, so the first update always prints, even at 0 percent; later calls with
    // an unchanged step print nothing.
    if (step == m_shown)
        return;
    m_shown = step;
    const QString counts = QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(m_unit);
    if (m_terminal) {
        // For example, 17 percent fills 17 * 30 / 100 = 5 characters with '#' and the other 25
        // with '.'.
        const int filled = percent * BarWidth / 100;
        const QString bar =
            QString(filled, QLatin1Char('#')) + QString(BarWidth - filled, QLatin1Char('.'));
        // The "\r" returns to the start of the line so each drawing overwrites the last; no
        // newline is written until finish().
        std::fprintf(stderr, "\r%s [%s] %s", qPrintable(m_what), qPrintable(bar),
                     qPrintable(counts));
    } else {
        std::fprintf(stderr, "%s: %d%% (%s)\n", qPrintable(m_what), step, qPrintable(counts));
    }
    std::fflush(stderr);
}

void TerminalProgress::finish() {
    // Only a drawn bar leaves the cursor at the end of its line; log lines already end in a
    // newline.
    if (m_terminal && m_shown >= 0)
        std::fputs("\n", stderr);
}

} // namespace orendel
