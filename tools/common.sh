# Shared by tools/run.sh and tools/test.sh: setup, build, Wine prefix, virtual display.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${TARVO_BUILD_DIR:-$ROOT/build}
export WINEDEBUG=${WINEDEBUG:--all}
XVFB_PID=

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
    wineserver -p >/dev/null 2>&1 </dev/null
    # Warm up: the first start launches Wine's background services, which keep pipes open.
    wine cmd /c exit >/dev/null 2>&1 </dev/null
    if [ -n "$managed" ]; then
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$managed" /f >/dev/null 2>&1 </dev/null
    fi
}

tarvo_display() {
    if [ -n "${DISPLAY:-}" ] && [ "${1:-}" != force ]; then return; fi
    local n
    for n in $(seq 91 130); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 </dev/null &
        XVFB_PID=$!
        export DISPLAY=":$n"
        for _ in $(seq 1 50); do
            xdpyinfo >/dev/null 2>&1 && return
            sleep 0.1
        done
        kill "$XVFB_PID" 2>/dev/null
    done
    die "could not start a virtual display (Xvfb)"
}

tarvo_cleanup() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    XVFB_PID=
}
