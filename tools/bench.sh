#!/usr/bin/env bash
# Builds and runs the file list benchmark under Wine on a virtual display. The folders it
# measures (10,000 and 100,000 entries) are made on first use in build/bench-data and kept.
# Usage: tools/bench.sh [data folder as a Unix path]
set -uo pipefail
source "$(dirname "$0")/common.sh"
tarvo_utf8_locale force
tarvo_setup
tarvo_build
tarvo_display force
trap tarvo_cleanup EXIT
tarvo_prefix "$BUILD_DIR/bench-prefix" N
data=${1:-$BUILD_DIR/bench-data}
mkdir -p "$data"
# Under Wine each new file costs a scan of its folder, so the program's own maker needs half an
# hour for 100,000 entries; made here, the same kind of folder takes seconds.
make_folder() {
    local dir=$1 n=$2
    [ -f "$dir.ready" ] && return
    rm -rf "$dir"
    say "making $n entries in $dir"
    perl -e '
        my ($dir, $n) = @ARGV;
        mkdir $dir or die "mkdir $dir: $!";
        my $s = 12345;
        sub nx { $s = ($s * 1664525 + 1013904223) % 4294967296; return $s >> 8; }
        my @w = qw(Report budget Photo notes Invoice draft Scan zeta);
        my @e = (".txt", ".doc", ".jpg", ".cpp", ".h", ".exe", ".zip", ".pdf", ".xls", "");
        for my $i (0 .. $n - 1) {
            my $r = nx();
            my $p = sprintf("%s/%d %s %06u %s%s", $dir, $i, $w[$r % 8], nx() % 1000000, $w[($r >> 3) % 8], $e[($r >> 6) % 10]);
            my $t = 946684800 + nx() % (25 * 365 * 86400);
            if ($i % 50 == 7) { mkdir $p or die; next; }
            open(my $f, ">", $p) or die "$p: $!";
            truncate($f, nx() % (8 * 1024 * 1024));
            close $f;
            utime($t, $t, $p);
            chmod(0444, $p) if $i % 20 == 3;
        }' "$dir" "$n" || die "could not make $dir"
    touch "$dir.ready"
}
make_folder "$data/entries-10000" 10000
make_folder "$data/entries-100000" 100000
say "running the benchmark (data in $data)"
out="$BUILD_DIR/bench.log"
wine "$BUILD_DIR/bin/FileListBench.exe" "$(winepath -w "$data" 2>/dev/null)" >"$out" 2>"$BUILD_DIR/bench.err" </dev/null
rc=$?
cat "$out"
[ $rc -eq 0 ] || say "benchmark exit code $rc (details in $BUILD_DIR/bench.err)"
exit $rc
