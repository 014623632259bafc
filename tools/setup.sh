#!/usr/bin/env bash
# Installs what the build, the program and the tests need on Debian 12.
# Quick when everything is already there: it only checks.
set -euo pipefail

PKGS=(g++-mingw-w64-i686-posix mingw-w64-i686-dev cmake make ninja-build googletest
      wine wine32:i386 xvfb xdotool imagemagick tango-icon-theme x11-utils python3 fonts-dejavu-core fonts-wine
      fonts-wqy-microhei clang libclang-rt-14-dev openssl osslsigncode)

missing=()
if ! dpkg --print-foreign-architectures 2>/dev/null | grep -qx i386; then missing+=(i386-architecture); fi
for p in "${PKGS[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing: ${missing[*]}"
if ! command -v apt-get >/dev/null 2>&1; then
    echo "setup: apt-get not found. Install these packages by hand: ${PKGS[*]} (with the i386 architecture enabled)" >&2
    exit 1
fi
SUDO=
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then SUDO=sudo
    else
        echo "setup: root or sudo is needed to install: ${missing[*]}" >&2
        echo "setup: run as root, or install them by hand: sudo dpkg --add-architecture i386 && sudo apt-get install ${PKGS[*]}" >&2
        exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then $SUDO dpkg --add-architecture i386; fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${PKGS[@]}" >/dev/null
echo "setup: done"
