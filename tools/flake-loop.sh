#!/usr/bin/env bash
# Runs the whole suite again and again with every test program run once (no repeat of a failed
# one), to find the tests that fail now and then, and the fixture folders a run leaves behind.
# Usage: tools/flake-loop.sh [runs (default 20)] [ctest arguments]
# Each run's log is kept in build/flake-logs/; the summary at the end gives the measured rate.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${TARVO_BUILD_DIR:-$ROOT/build}
runs=${1:-20}
[ $# -gt 0 ] && shift
# Any ctest argument leaves out the fuzz run of tools/test.sh; "-R ." still runs every test.
[ $# -eq 0 ] && set -- -R .
logs="$BUILD_DIR/flake-logs"
rm -rf "$logs"
mkdir -p "$logs"
failed_runs=0 leftover_runs=0
for i in $(seq 1 "$runs"); do
    log="$logs/run-$i.log"
    TARVO_TEST_TRIES=1 bash "$ROOT/tools/test.sh" "$@" >"$log" 2>&1
    rc=$?
    [ $rc -eq 0 ] || failed_runs=$((failed_runs + 1))
    # tools/test.sh removes what an earlier run left behind, so this run's leftovers are seen here.
    left=$(ls -d "$BUILD_DIR"/test-prefix/drive_c/users/*/Temp/tarvo-test-* 2>/dev/null | wc -l)
    [ "$left" -eq 0 ] || leftover_runs=$((leftover_runs + 1))
    cases=$(sed -n 's/^\[  FAILED  \] \([^ ]*\) (.*/\1/p' "$log" | sort -u | tr '\n' ' ')
    echo "run $i: exit $rc, $left fixture folders left${cases:+, failed: $cases}"
done
echo "summary: $failed_runs of $runs runs failed; $leftover_runs runs left fixture folders behind"
cat "$logs"/run-*.log | sed -n 's/^\[  FAILED  \] \([^ ]*\) (.*/\1/p' | sort | uniq -c | sort -rn
[ $failed_runs -eq 0 ]
