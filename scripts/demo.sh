#!/usr/bin/env bash
# Runs the player on the bundled demo site: installs what is missing, builds, lays out a
# program folder, generates the demo clips, starts the demo site on 127.0.0.1:8765 and
# then the player with every deployment host pointed at it. Without a display it runs
# under Xvfb, takes a screenshot after a while and says where it is.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
folder="$PWD/build/dev/install"
cmake --install build/dev --prefix "$folder" >/dev/null
scripts/demo-media.sh build/demo-media

port="${VELLORO_DEMO_PORT:-8765}"
host="127.0.0.1:$port"
build/dev/demo/velloro_demo_site --port "$port" --root demo/site --media build/demo-media \
  --skin build/dev/assets/skin/Default --catalog demo/catalog.tsv >build/demo-site.log 2>&1 &
site=$!
trap 'kill "$site" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  curl -fs "http://$host/indexcs.html" >/dev/null && break
  sleep 0.1
done
echo "Demo site: http://$host/indexcs.html (log: build/demo-site.log)"

for name in SITE TV UPDATE STATS COMPANY AD HELP; do
  export "VELLORO_${name}_HOST=$host"
done
# The web engine refuses to run as root with its sandbox on.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  (cd "$folder" && ./Velloro)
else
  shot="$PWD/build/demo-screenshot.png"
  xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
    cd "$1" && { ./Velloro & player=$!; }
    sleep 15
    import -window root "$2"
    kill "$player" 2>/dev/null || true
    wait "$player" 2>/dev/null || true' _ "$folder" "$shot"
  echo "No display: the player ran under Xvfb. Screenshot: $shot"
fi
