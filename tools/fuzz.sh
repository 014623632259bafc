#!/usr/bin/env bash
# Builds the fuzz targets natively with clang's libFuzzer and runs each of them.
#   tools/fuzz.sh               short run: each target a fixed number of inputs from a fixed seed
#   tools/fuzz.sh --minutes N   long run: each target N minutes, growing its corpus in build/fuzz
#   tools/fuzz.sh --runs N      short run with N inputs per target
# Further arguments name the targets to run (default: all). Exits non-zero on any finding; the
# input that caused it is kept in build/fuzz/findings.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${TARVO_BUILD_DIR:-$ROOT/build}/fuzz
say() { echo "[fuzz] $*"; }

runs=10000 minutes=
targets=()
while [ $# -gt 0 ]; do
    case $1 in
        --minutes) minutes=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        *) targets+=("$1"); shift ;;
    esac
done

bash "$ROOT/tools/setup.sh" || { say "the setup failed"; exit 1; }
if [ ! -f "$BUILD/build.ninja" ]; then
    mkdir -p "$BUILD"
    CXX=clang++ cmake -S "$ROOT/fuzz" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug >"$BUILD/configure.log" 2>&1 \
        || { cat "$BUILD/configure.log"; say "configuring the fuzz targets failed"; exit 1; }
fi
cmake --build "$BUILD" -j "$(nproc)" >"$BUILD/build.log" 2>&1 \
    || { grep -E -A8 'error' "$BUILD/build.log" | head -80; say "building the fuzz targets failed"; exit 1; }
if [ ${#targets[@]} -eq 0 ]; then
    for f in "$ROOT"/fuzz/*Fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

mkdir -p "$BUILD/findings"
failed=0
for t in "${targets[@]}"; do
    seeds=$ROOT/fuzz/corpus/$t
    args=(-artifact_prefix="$BUILD/findings/$t-" -print_final_stats=1 -max_len=8192 -rss_limit_mb=2048)
    [ -f "$ROOT/fuzz/$t.dict" ] && args+=(-dict="$ROOT/fuzz/$t.dict")
    if [ -n "$minutes" ]; then
        # The long run keeps what it learns, so the next one starts further on.
        work=$BUILD/corpus/$t
        mkdir -p "$work"
        args+=(-max_total_time=$((minutes * 60)) -timeout=10)
    else
        # The short run starts from the checked-in seeds alone with a fixed seed, so it does the
        # same inputs every time and cannot find something new by luck on one machine only.
        work=$BUILD/short/$t
        rm -rf "$work"
        mkdir -p "$work"
        args+=(-runs="$runs" -seed=1 -timeout=60)
    fi
    log=$work.log
    "$BUILD/$t" "${args[@]}" "$work" "$seeds" >"$log" 2>&1 </dev/null
    rc=$?
    executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ $rc -eq 0 ]; then
        say "$t: ${executed:-?} inputs, no finding"
    else
        failed=1
        say "$t: FINDING after ${executed:-?} inputs (exit $rc); log: $log"
        grep -E -A25 'ERROR:|runtime error|broken promise|Test unit written' "$log" | head -60
    fi
done
exit $failed
