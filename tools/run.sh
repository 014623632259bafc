#!/usr/bin/env bash
# Builds and starts TARVO Commander under Wine. Without a display it starts a virtual one and
# saves a screenshot of the window. Usage: tools/run.sh [--about] [--keep]
set -euo pipefail
source "$(dirname "$0")/common.sh"
tarvo_utf8_locale
program=commander.exe caption="TARVO Commander" keep=
for a in "$@"; do
    case $a in
        --about) program=tarvoabout.exe caption="TARVO Commander" ;;
        --keep) keep=1 ;;
        *) die "unknown option $a (use --about, --keep)" ;;
    esac
done
tarvo_setup
tarvo_build
virtual=
if [ -z "${DISPLAY:-}" ]; then
    virtual=1
    tarvo_display
    say "no DISPLAY: started a virtual display $DISPLAY"
fi
trap tarvo_cleanup EXIT
tarvo_prefix "${WINEPREFIX:-${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}/.local/share/tarvo-commander/prefix}" "$([ -n "$virtual" ] && echo N)"
say "starting $program"
log="$BUILD_DIR/run.log"
wine "$BUILD_DIR/bin/$program" >"$log" 2>&1 </dev/null &
pid=$!
if [ -z "$virtual" ]; then
    wait "$pid" || true
    exit 0
fi
shot="$BUILD_DIR/screenshot-${program%.exe}.png"
for _ in $(seq 1 100); do
    xdotool search --name "^$caption" >/dev/null 2>&1 && break
    sleep 0.2
done
sleep 3
/usr/bin/import -window root "$shot" 2>/dev/null || die "taking the screenshot failed"
say "screenshot of the window saved to $shot"
if [ -n "$keep" ]; then
    say "the program runs on $DISPLAY until it is closed (Ctrl+C ends it)"
    wait "$pid" || true
fi
