#!/usr/bin/env bash
# Builds and runs the file list benchmark under Wine on a virtual display. The folders it
# measures (10,000 and 100,000 entries) are made on first use in build/bench-data and kept.
# Usage: tools/bench.sh [data folder as a Unix path]
set -uo pipefail
source "$(dirname "$0")/common.sh"
tarvo_setup
tarvo_build
tarvo_display force
trap tarvo_cleanup EXIT
tarvo_prefix "$BUILD_DIR/bench-prefix" N
data=${1:-$BUILD_DIR/bench-data}
mkdir -p "$data"
say "running the benchmark (data in $data)"
out="$BUILD_DIR/bench.log"
wine "$BUILD_DIR/bin/FileListBench.exe" "$(winepath -w "$data" 2>/dev/null)" >"$out" 2>"$BUILD_DIR/bench.err" </dev/null
rc=$?
cat "$out"
[ $rc -eq 0 ] || say "benchmark exit code $rc (details in $BUILD_DIR/bench.err)"
exit $rc
