#!/usr/bin/env bash
# Builds everything and runs the whole test suite through ctest under Wine on a virtual display.
# Extra arguments go to ctest, e.g. tools/test.sh -R explorer.PathHelpersTest
set -uo pipefail
source "$(dirname "$0")/common.sh"
tarvo_utf8_locale force
tarvo_setup
tarvo_build
# The whole suite also gives every parser of outside data a short fuzz run, natively and before
# ctest, so ctest's summary stays the last line.
fuzz_rc=0
if [ $# -eq 0 ]; then
    say "fuzzing the parsers (tools/fuzz.sh)"
    bash "$ROOT/tools/fuzz.sh" || fuzz_rc=$?
fi
tarvo_display force
trap tarvo_cleanup EXIT
tarvo_prefix "$BUILD_DIR/test-prefix" N
export XDG_DATA_HOME="$BUILD_DIR/test-xdg"
export TARVO_SCREENSHOT_DIR="$BUILD_DIR/screenshots"
mkdir -p "$XDG_DATA_HOME" "$TARVO_SCREENSHOT_DIR"
# Fixture folders a crashed or timed-out test left behind: they would slow the tree tests, which
# look through the temporary folder.
rm -rf "$WINEPREFIX"/drive_c/users/*/Temp/tarvo-test-* 2>/dev/null
# Drive letters left behind by an interrupted run.
for d in "$WINEPREFIX"/dosdevices/[d-y]:; do [ -L "$d" ] && rm -f "$d"; done
say "running the tests (screenshots in $TARVO_SCREENSHOT_DIR)"
cd "$BUILD_DIR" || die "no build folder"
# A test program that fails is run once more: GUI tests on one shared Wine desktop now and then
# lose the foreground to another. Its first failure stays in the log above the summary.
ctest --output-on-failure -j "${TARVO_TEST_JOBS:-6}" --repeat until-pass:"${TARVO_TEST_TRIES:-2}" "$@"
rc=$?
[ $rc -eq 0 ] || say "some tests failed (exit $rc)"
[ $fuzz_rc -eq 0 ] || { say "the fuzz run found a fault (above)"; rc=1; }
exit $rc
