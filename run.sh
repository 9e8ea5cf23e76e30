#!/usr/bin/env bash
# Builds Ostrakon (Release) into build/ and opens the window on FILE, or on
# the bundled sample raid log. Without a display it prints the analysis of
# that file by the command-line program instead.
set -euo pipefail
cd "$(dirname "$0")"
. tools/deps.sh
osk_install_deps

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build

file="${1:-}"
if [ -z "$file" ] && [ -f build/samples/sample-raid.txt ]; then
    file="build/samples/sample-raid.txt"
fi

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: printing 'osk analyze' of ${file:-nothing} instead of opening the window."
    if [ -n "$file" ]; then
        exec build/bin/osk analyze "$file"
    fi
    exec build/bin/osk --version
fi
if [ -n "$file" ]; then
    exec build/bin/ostrakon "$file"
fi
exec build/bin/ostrakon
