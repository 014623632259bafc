#!/usr/bin/env bash
# The monkey run: commander.exe under Wine on a virtual display of its own, its panes on fixture
# drives of throwaway files, sent random but valid input for N minutes (tests/monkey/Monkey.cpp).
#   tools/monkey.sh [--minutes N] [--seed S]
# The seed is printed; the same seed repeats the run's choices. Work folder: build/monkey. Fails when the program crashes
# or stops answering, or when anything of the prefix's C: changed. The program cannot write
# there: the run has a mount namespace of its own in which C: and the program's folder are
# read-only, the prefix has no drive but C: and the fixture drives (no Z: onto the Linux root),
# its user folders are plain folders instead of links to the Linux home, and no Linux browser
# or desktop-menu helper can be started from it.
set -uo pipefail
source "$(dirname "$0")/common.sh"

minutes=2 seed=
while [ $# -gt 0 ]; do
    case $1 in
        --minutes) minutes=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        --inside) shift; break ;;
        *) die "unknown option $1 (use --minutes N, --seed S)" ;;
    esac
done
# Runs side by side need folders of their own: TARVO_MONKEY_DIR=build/monkey-long tools/monkey.sh ...
MONKEY=$(realpath -m "${TARVO_MONKEY_DIR:-$BUILD_DIR/monkey}")
PREFIX=$MONKEY/prefix
mon() { echo "[monkey] $*"; }

if [ -z "${TARVO_MONKEY_INSIDE:-}" ]; then
    # Preparing the prefix shows no window; none may open on a display that is not the run's own.
    unset DISPLAY
    [ -n "$seed" ] || seed=$(( $(date +%s) % 1000000 ))
    mon "seed $seed, $minutes minutes (repeat with: tools/monkey.sh --minutes $minutes --seed $seed)"
    if ! unshare -m --propagation private true 2>/dev/null; then
        mon "not run: this machine allows no mount namespace, so C: could not be made read-only"
        exit 2
    fi
    tarvo_utf8_locale
    tarvo_setup
    [ -f "$BUILD_DIR/bin/monkey.exe" ] || tarvo_build
    tarvo_prefix "$PREFIX" N
    # Crashes end the program at once instead of waiting in Wine's debugger.
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d "" /f >/dev/null 2>&1 </dev/null
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 </dev/null
    wineserver -k; wineserver -w

    # Throwaway fixture drives M: and N: (filled inside the run's namespace) and the program on P:.
    rm -rf "$MONKEY/drives" "$MONKEY/program" "$MONKEY/xdg" "$MONKEY/home"
    mkdir -p "$MONKEY/program" "$MONKEY/xdg" "$MONKEY/home" "$MONKEY/drives/m" "$MONKEY/drives/n"
    for f in commander.exe tarvoabout.exe monkey.exe logo.gif tarvoabout.ini; do
        [ -f "$BUILD_DIR/bin/$f" ] && cp "$BUILD_DIR/bin/$f" "$MONKEY/program/"
    done
    # Only C: and the fixture drives: no Z: (the Linux root), no other letters.
    find "$PREFIX/dosdevices" -maxdepth 1 -type l ! -name c: -delete
    ln -s "$MONKEY/drives/m" "$PREFIX/dosdevices/m:"
    ln -s "$MONKEY/drives/n" "$PREFIX/dosdevices/n:"
    ln -s "$MONKEY/program" "$PREFIX/dosdevices/p:"
    # Wine links the user's Desktop, Documents and the like to the Linux home folder.
    find "$PREFIX/drive_c" -type l -print0 | while IFS= read -r -d '' link; do rm -f "$link" && mkdir -p "$link"; done

    list() {
        (cd "$PREFIX/drive_c" && find . \( -type f -o -type l \) -printf '%y %p %l\n' | sort &&
            find . -type f -print0 | sort -z | xargs -0 sha1sum)
    }
    list >"$MONKEY/c-before.txt"
    TARVO_MONKEY_INSIDE=1 unshare -m --propagation private bash "$0" --inside "$seed" "$minutes"
    rc=$?
    list >"$MONKEY/c-after.txt"
    if ! diff -q "$MONKEY/c-before.txt" "$MONKEY/c-after.txt" >/dev/null; then
        mon "FAILED: the prefix's C: changed:"
        diff "$MONKEY/c-before.txt" "$MONKEY/c-after.txt" | head -20
        rc=1
    else
        mon "C: of the prefix unchanged ($(wc -l <"$MONKEY/c-before.txt") entries compared)"
    fi
    [ $rc -eq 0 ] || mon "every action and the program's own output: $MONKEY/monkey.log"
    exit $rc
fi

# Inside the run's own mount namespace.
seed=$1 minutes=$2
# The drives and the Recycle Bin are small memory file systems: a copy of all of C: onto a drive
# fills it instead of the disk, and a full drive is one more case the program meets.
for d in m n; do
    root=$MONKEY/drives/$d
    mount -t tmpfs -o size=64m "tarvo-monkey-$d" "$root" || die "could not make the fixture drive $d"
    mkdir -p "$root/docs" "$root/deep/a/b/c" "$root/empty" "$root/with space" "$root/many" "$root/same"
    for i in 1 2 3 4 5; do echo "text $d $i" >"$root/docs/note$i.txt"; done
    for i in $(seq 1 60); do echo "$i" >"$root/many/file$i.dat"; done
    echo deep >"$root/deep/a/b/c/deep.txt"
    echo "same name on both drives ($d)" >"$root/same/same.txt"
    echo readme >"$root/readme"
done
mount -t tmpfs -o size=256m tarvo-monkey-xdg "$MONKEY/xdg" || die "could not make the Recycle Bin's folder"
mount --bind "$PREFIX/drive_c" "$PREFIX/drive_c" && mount -o remount,bind,ro "$PREFIX/drive_c" \
    || die "could not make C: read-only"
mount --bind "$MONKEY/program" "$MONKEY/program" && mount -o remount,bind,ro "$MONKEY/program" \
    || die "could not make the program's folder read-only"
for b in xdg-open x-www-browser www-browser sensible-browser firefox firefox-esr chromium; do
    path=$(command -v "$b" 2>/dev/null) && mount --bind /bin/true "$path"
done
export WINEPREFIX=$PREFIX WINEARCH=win32 WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
export XDG_DATA_HOME=$MONKEY/xdg XDG_CONFIG_HOME=$MONKEY/xdg HOME=$MONKEY/home
tarvo_display force
mon "virtual display $DISPLAY"
trap tarvo_cleanup EXIT
# This part's own server, which its clean-up ends.
if wineserver -p >/dev/null 2>&1 </dev/null; then TARVO_OWN_SERVER=1; fi
wine cmd /c exit >/dev/null 2>&1 </dev/null
wine 'P:\monkey.exe' --seed "$seed" --minutes "$minutes" --program 'P:\commander.exe' --drives M:,N: \
    >"$MONKEY/monkey.log" 2>&1 </dev/null
rc=$?
grep '^monkey:' "$MONKEY/monkey.log" | sed 's/^/[monkey] /; s/\r$//'
exit $rc
