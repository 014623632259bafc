#!/usr/bin/env bash
# Builds and runs the search benchmark under Wine on a virtual display. Its tree (200,000 files
# in 2,000 folders, mostly text) is made on first use in build/bench-data/search-tree and kept.
# Usage: tools/search-bench.sh [data folder as a Unix path]
set -uo pipefail
source "$(dirname "$0")/common.sh"
command -v python3 >/dev/null || die "the tree maker needs python3 (apt-get install python3)"
tarvo_setup
tarvo_build
tarvo_display force
trap tarvo_cleanup EXIT
tarvo_prefix "$BUILD_DIR/bench-prefix" N
data=${1:-$BUILD_DIR/bench-data}
tree=$data/search-tree
needle=zebrafish-omega
mkdir -p "$data"
if [ ! -f "$tree.ready" ]; then
    rm -rf "$tree"
    say "making the search tree in $tree"
    python3 "$ROOT/bench/make_search_tree.py" "$tree" "$needle" >/dev/null || die "could not make $tree"
    touch "$tree.ready"
fi
bytes=$(du -sb --apparent-size "$tree" | cut -f1)
# grep with a warm cache: one run warms it, the best of three counts.
LC_ALL=C grep -r -F -i -l "$needle" "$tree" >/dev/null
best=
for _ in 1 2 3; do
    t0=$(date +%s.%N)
    LC_ALL=C grep -r -F -i -l "$needle" "$tree" >/dev/null
    t1=$(date +%s.%N)
    best=$(echo "$t0 $t1 ${best:-1e9}" | awk '{ d = $2 - $1; print (d < $3 ? d : $3) }')
done
say "running the search benchmark (grep -r -F -i -l: $best s)"
out="$BUILD_DIR/search-bench.log"
wine "$BUILD_DIR/bin/SearchBench.exe" "$(winepath -w "$tree" 2>/dev/null)" "$needle" "$best" "$bytes" \
    >"$out" 2>"$BUILD_DIR/search-bench.err" </dev/null
rc=$?
cat "$out"
[ $rc -eq 0 ] || say "benchmark exit code $rc (details in $BUILD_DIR/search-bench.err)"
exit $rc
