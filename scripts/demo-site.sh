#!/usr/bin/env bash
# Starts the bundled demo site on 127.0.0.1:8765 in the foreground: generates the demo
# clips when missing, builds the server (and the skin, which the demo update offers) when
# needed. Extra arguments go to the server, e.g. --published-version 2026.12.1.
# Environment: VELLORO_DEMO_BUILD (build folder, default build/demo),
#              VELLORO_DEMO_PORT (default 8765).
set -euo pipefail
cd "$(dirname "$0")/.."

build="${VELLORO_DEMO_BUILD:-build/demo}"
port="${VELLORO_DEMO_PORT:-8765}"
media="build/demo-media"

scripts/demo-media.sh "$media"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DVELLORO_BUILD_GUI=OFF -DVELLORO_BUILD_TESTS=OFF \
    -DVELLORO_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target velloro_demo_site velloro_assets -- -j2 >/dev/null

exec "$build/demo/velloro_demo_site" --port "$port" --root demo/site --media "$media" \
  --skin "$build/assets/skin/Default" --catalog demo/catalog.tsv "$@"
