#!/usr/bin/env bash
# Builds the game into build/ and runs it. Arguments pass through to build/restaurant.
# With no arguments: the window where there is a display, otherwise the headless
# autoplay for ten game minutes.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/ensure-packages.sh
ensure_packages
build_tree restaurant
if [ "$#" -gt 0 ]; then
  exec build/restaurant "$@"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/restaurant
fi
echo "No display found: running the headless autoplay for ten game minutes."
exec build/restaurant --headless --autoplay --seconds 600
