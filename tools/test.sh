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
# And a monkey run of the real program, on a display, prefix and fixture drives of its own, at the
# same time as the tests; its result is told after theirs.
monkey_pid=
monkey_log="$BUILD_DIR/monkey.out"
if [ $# -eq 0 ] && [ "${TARVO_MONKEY_MINUTES:-2}" != 0 ]; then
    say "monkey run of ${TARVO_MONKEY_MINUTES:-2} minutes beside the tests (tools/monkey.sh)"
    bash "$ROOT/tools/monkey.sh" --minutes "${TARVO_MONKEY_MINUTES:-2}" --seed "${TARVO_MONKEY_SEED:-1}" \
        >"$monkey_log" 2>&1 </dev/null &
    monkey_pid=$!
fi
tarvo_display force
# Two small file systems for the tests of a nearly full and of a write-protected target drive.
# Where this machine allows no mounts, those tests are skipped and say why.
FIXTURE_MOUNTS="$BUILD_DIR/fixture-mounts"
MOUNTED=()
mount_fixture() {  # name mount-options variable
    local dir="$FIXTURE_MOUNTS/$1"
    mkdir -p "$dir" 2>/dev/null || return 0
    if ! mountpoint -q "$dir"; then
        local sudo=()
        [ "$(id -u)" -eq 0 ] || sudo=(sudo -n)
        "${sudo[@]}" mount -t tmpfs -o "$2" "tarvo-$1" "$dir" 2>/dev/null || return 0
        MOUNTED+=("$dir")
    fi
    export "$3=$dir"
}
unmount_fixtures() {
    local dir sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo -n)
    for dir in "${MOUNTED[@]}"; do "${sudo[@]}" umount "$dir" 2>/dev/null; done
}
mount_fixture small-drive size=1m,mode=0777 TARVO_SMALL_DRIVE
mount_fixture readonly-drive size=64k,mode=0777,ro TARVO_READONLY_DRIVE
trap 'tarvo_cleanup; unmount_fixtures; [ -n "$monkey_pid" ] && kill "$monkey_pid" 2>/dev/null' EXIT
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
ctest_log="$BUILD_DIR/ctest.out"
ctest --output-on-failure -j "${TARVO_TEST_JOBS:-6}" --repeat until-pass:"${TARVO_TEST_TRIES:-2}" "$@" \
    | tee "$ctest_log"
rc=${PIPESTATUS[0]}
[ $rc -eq 0 ] || say "some tests failed (exit $rc)"
[ $fuzz_rc -eq 0 ] || { say "the fuzz run found a fault (above)"; rc=1; }
if [ -n "$monkey_pid" ]; then
    wait "$monkey_pid"
    monkey_rc=$?
    monkey_pid=
    cat "$monkey_log"
    case $monkey_rc in
        0) ;;
        2) say "the monkey run could not run here (above)" ;;
        *) say "the monkey run failed (above)"; rc=1 ;;
    esac
    # ctest's summary closes the output, as it does without the monkey run.
    echo
    grep -E '^[0-9]+% tests passed|^Total Test time' "$ctest_log"
fi
exit $rc
