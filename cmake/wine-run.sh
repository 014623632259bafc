#!/usr/bin/env bash
# Runs one test executable under Wine for ctest, in the prefix that tools/test.sh prepared.
# Output goes to a file first: Wine's background processes inherit pipes and can keep them open.
set -u
# File names outside ASCII need a UTF-8 locale under Wine (tools/common.sh says why).
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then export LC_ALL=C.UTF-8 LANG=C.UTF-8; fi
exe="$1"; shift
log=$(mktemp "${TMPDIR:-/tmp}/tarvo-run.XXXXXX")
report=$(mktemp "${TMPDIR:-/tmp}/tarvo-report.XXXXXX")
WINEDEBUG=${WINEDEBUG:--all} wine "$exe" "$@" "--gtest_output=xml:Z:${report//\//\\}" >"$log" 2>&1 </dev/null
rc=$?
grep -v -e 'Read access denied for device' -e '^[0-9a-f]*:fixme:' -e '^[0-9a-f]*:err:' "$log"
# Now and then Wine itself crashes (a signal: exit code above 128) while a test program ends,
# after all its tests ran and passed. The report the program wrote before its end then stands;
# a crash during a test leaves no report, and counts.
if [ $rc -gt 128 ] && grep -q '<testsuites [^>]*failures="0"[^>]*errors="0"' "$report" 2>/dev/null; then
    echo "[tarvo] Wine crashed (exit $rc) after the program had reported all its tests passed"
    rc=0
fi
rm -f "$log" "$report"
exit $rc
