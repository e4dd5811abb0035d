#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills the save driver with SIGKILL at random moments of its saves, round
# after round. After every kill the driver starts again in check mode, as the
# next start of Orendel would: every file must be one whole version (the old
# or the new one) and no temporary may be left.
#
# Usage: kill_during_saves.sh DRIVER KILLS [LONGEST_DELAY_MS]
set -u

driver=$1
kills=$2
longest_delay=${3:-250}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
store="$work/User"

failures=0
temporaries=0
for ((round = 1; round <= kills; round++)); do
    coproc saver { exec "$driver" save "$store"; }
    pid=$saver_PID
    if ! read -r line <&"${saver[0]}" || [ "$line" != ready ]; then
        echo "round $round: the driver did not start"
        exit 1
    fi
    sleep "$(printf '0.%03d' $((RANDOM % longest_delay)))"
    kill -KILL "$pid" 2>/dev/null
    { wait "$pid"; } 2>/dev/null
    status=$?
    if [ "$status" -ne 137 ]; then
        echo "round $round: the driver ended before it was killed (exit $status)"
        failures=$((failures + 1))
    fi
    if ! report=$("$driver" check "$store" 2>&1); then
        echo "round $round: $report"
        failures=$((failures + 1))
    fi
    left=$(sed -n 's/^temporaries \([0-9]*\) .*/\1/p' <<<"$report")
    temporaries=$((temporaries + ${left:-0}))
done

echo "kills: $kills, kills that left a temporary: $temporaries, rounds that failed: $failures"
if [ "$temporaries" -eq 0 ]; then
    echo "no kill landed inside a save, so the rounds prove nothing"
    exit 1
fi
[ "$failures" -eq 0 ]
