#!/bin/sh
# Sets up, builds and starts KESTRAN from its program folder build/program/:
#   scripts/run.sh [--admin] [FILE]
# Without a display (no DISPLAY or WAYLAND_DISPLAY) the program runs under xvfb-run; as root,
# Qt WebEngine's sandbox is turned off, since it refuses to run as root.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target KESTRAN_DB1 KESTRAN_Downloader KESTRAN_Copier \
    kestran_chart_scripts

program="$root/build/program/KESTRAN_DB1"
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x900x24" "$program" "$@"
fi
exec "$program" "$@"
