#!/usr/bin/env bash
# Builds and runs the benchmarks under Wine on a virtual display: the file list on its own, and
# the real main window (start-up, opening large folders, a folder made beside the shown one).
# The folders they measure are made on first use in build/bench-data and kept.
# Usage: tools/bench.sh [list|start|open|beside] [data folder as a Unix path]
#   with a part named, only that part runs (list: the file list alone; the others: the main window)
set -uo pipefail
source "$(dirname "$0")/common.sh"
tarvo_utf8_locale force
tarvo_setup
tarvo_build
tarvo_display force
trap tarvo_cleanup EXIT
tarvo_prefix "$BUILD_DIR/bench-prefix" N
part=
case "${1:-}" in list|start|open|beside) part=$1; shift ;; esac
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
# A real-looking tree of mostly folders, as /usr/share/doc: 803 folders of a few small files
# each (some with a folder of their own) beside 55 files.
make_doc_folder() {
    local dir=$1
    [ -f "$dir.ready" ] && return
    rm -rf "$dir"
    say "making a folder of folders in $dir"
    perl -e '
        my ($dir) = @ARGV;
        mkdir $dir or die "mkdir $dir: $!";
        my @f = qw(copyright changelog.Debian.gz README NEWS.gz TODO);
        for my $i (0 .. 802) {
            my $p = sprintf("%s/lib%s-%d", $dir, (qw(alpha beta gamma delta))[$i % 4], $i);
            mkdir $p or die;
            for my $k (0 .. $i % 5) { open(my $h, ">", "$p/$f[$k]") or die; print $h "x" x (100 * $k); close $h; }
            mkdir "$p/examples" if $i % 7 == 0;
        }
        for my $i (0 .. 54) { open(my $h, ">", sprintf("%s/notes-%02d.txt", $dir, $i)) or die; close $h; }' "$dir" \
        || die "could not make $dir"
    touch "$dir.ready"
}
make_folder "$data/entries-10000" 10000
make_folder "$data/entries-100000" 100000
make_doc_folder "$data/folders-858"
say "running the benchmarks (data in $data)"
out="$BUILD_DIR/bench.log"
winedata=$(winepath -w "$data" 2>/dev/null)
rc=0
{
    if [ -z "$part" ] || [ "$part" = list ]; then
        wine "$BUILD_DIR/bin/FileListBench.exe" "$winedata" </dev/null || rc=$?
        echo
    fi
    if [ "$part" != list ]; then
        wine "$BUILD_DIR/bin/MainWindowBench.exe" "$winedata" $part </dev/null || rc=$?
    fi
} >"$out" 2>"$BUILD_DIR/bench.err"
cat "$out"
[ $rc -eq 0 ] || say "a benchmark missed a target or failed (exit code $rc, details in $BUILD_DIR/bench.err)"
exit $rc
