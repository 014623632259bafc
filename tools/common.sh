# Shared by tools/run.sh and tools/test.sh: setup, build, Wine prefix, virtual display.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${TARVO_BUILD_DIR:-$ROOT/build}
export WINEDEBUG=${WINEDEBUG:--all}
XVFB_PID=
TARVO_OWN_SERVER=

# Wine turns file names into Unix names through the locale: without a UTF-8 one (no LANG in a
# bare container or under env -i) names outside ASCII can be neither made nor found. With
# "force" the locale is C.UTF-8 whatever the caller's, so tests see the same locale everywhere.
tarvo_utf8_locale() {
    if [ "${1:-}" = force ] || [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
        export LC_ALL=C.UTF-8 LANG=C.UTF-8
        unset LANGUAGE
    fi
}

say() { echo "[tarvo] $*"; }
die() { echo "[tarvo] error: $*" >&2; exit 1; }

tarvo_setup() {
    bash "$ROOT/tools/setup.sh" || die "the setup failed (see above)"
}

tarvo_build() {
    if [ ! -f "$BUILD_DIR/build.ninja" ]; then
        say "configuring the build in $BUILD_DIR"
        cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >"$BUILD_DIR.configure.log" 2>&1 \
            || { cat "$BUILD_DIR.configure.log"; die "configuring the build failed"; }
    fi
    say "building"
    cmake --build "$BUILD_DIR" -j "$(nproc)" >"$BUILD_DIR/build.log" 2>&1 \
        || { grep -E -B2 -A12 'error|FAILED' "$BUILD_DIR/build.log" | head -120; die "the build failed (full log: $BUILD_DIR/build.log)"; }
}

# tarvo_prefix DIR MANAGED: makes a 32-bit Wine prefix on first use. MANAGED=N lets Wine give
# focus to its windows when no window manager runs.
tarvo_prefix() {
    local prefix=$1 managed=$2
    export WINEPREFIX=$prefix WINEARCH=win32
    if [ ! -f "$prefix/system.reg" ]; then
        say "preparing a Wine prefix in $prefix (first use only)"
        mkdir -p "$prefix"
        # No Mono or Gecko download prompts: this machine has no network.
        WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1 </dev/null || die "wineboot failed in $prefix"
        wineserver -w
    fi
    # Debian's Wine does not load its own fonts (Tahoma, MS Sans Serif, Marlett for the caption
    # buttons) from its data folder: give the prefix a copy.
    if [ -d /usr/share/wine/fonts ] && [ ! -f "$prefix/drive_c/windows/Fonts/marlett.ttf" ]; then
        cp -n /usr/share/wine/fonts/*.ttf "$prefix/drive_c/windows/Fonts/" 2>/dev/null
    fi
    # The bitmap MS Sans Serif takes no linked fonts, so file names in Cyrillic, Greek or Chinese
    # showed as boxes; without it the TrueType MS Sans Serif serves and links like Tahoma.
    rm -f "$prefix"/drive_c/windows/Fonts/sserif*.fon "$prefix"/drive_c/windows/Fonts/sse[ef]*.fon
    # A server already running for this prefix (a program started earlier) is left alone, also
    # at the end: only a server this script started is ended by it.
    if wineserver -p >/dev/null 2>&1 </dev/null; then TARVO_OWN_SERVER=1; else TARVO_OWN_SERVER=; fi
    # Warm up: the first start launches Wine's background services, which keep pipes open.
    wine cmd /c exit >/dev/null 2>&1 </dev/null
    # Chinese, Japanese and Korean captions: link the dialog fonts to WenQuanYi Micro Hei, as
    # Windows links them to its own CJK fonts; otherwise those texts show as empty boxes.
    # DejaVu Sans comes next for Cyrillic, Greek and other scripts the Wine fonts lack.
    local face cjk="wqy-microhei.ttc,WenQuanYi Micro Hei" more="DejaVuSans.ttf,DejaVu Sans"
    if [ -f /usr/share/fonts/truetype/wqy/wqy-microhei.ttc ] && ! grep -q "$more" "$prefix/system.reg"; then
        for face in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "MS Sans Serif" "Microsoft Sans Serif" "Segoe UI"; do
            wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v "$face" \
                /t REG_MULTI_SZ /d "$cjk\\0$more" /f >/dev/null 2>&1 </dev/null
        done
    fi
    if [ -n "$managed" ]; then
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$managed" /f >/dev/null 2>&1 </dev/null
    fi
}

tarvo_display() {
    if [ -n "${DISPLAY:-}" ] && [ "${1:-}" != force ]; then return; fi
    # Xvfb picks a free display number itself, so runs side by side never share one.
    local numfile n
    numfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 </dev/null &
    XVFB_PID=$!
    for _ in $(seq 1 100); do
        n=$(cat "$numfile" 2>/dev/null)
        if [ -n "$n" ]; then
            export DISPLAY=":$n"
            rm -f "$numfile"
            return
        fi
        sleep 0.1
    done
    rm -f "$numfile"
    die "could not start a virtual display (Xvfb)"
}

tarvo_cleanup() {
    [ -n "${WINEPREFIX:-}" ] && [ -n "${TARVO_OWN_SERVER:-}" ] && wineserver -k >/dev/null 2>&1
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    XVFB_PID=
}
