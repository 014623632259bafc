#!/usr/bin/env bash
# Runs one Windows executable under Wine for ctest, in the prefix that tools/env.sh prepared.
# Output goes to a file first: Wine's background processes inherit pipes and can keep them open.
set -u
# File names outside ASCII need a UTF-8 locale under Wine (tools/common.sh says why).
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then export LC_ALL=C.UTF-8 LANG=C.UTF-8; fi
exe="$1"; shift
log=$(mktemp "${TMPDIR:-/tmp}/tarvo-run.XXXXXX")
WINEDEBUG=${WINEDEBUG:--all} wine "$exe" "$@" >"$log" 2>&1 </dev/null
rc=$?
grep -v -e 'Read access denied for device' -e '^[0-9a-f]*:fixme:' -e '^[0-9a-f]*:err:' "$log"
rm -f "$log"
exit $rc
