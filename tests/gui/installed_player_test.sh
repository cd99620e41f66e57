#!/usr/bin/env bash
# The installed player on the demo site, as a user starts it: a program folder laid out
# by `cmake --install`, the demo site on a loopback port, the player started, then
# started again with a clip whose path holds a blank. The second start must hand over
# and end at once, the running player must play the clip where it can be seen, and the
# statistics request must reach the site. A screenshot is kept in the build folder.
# Usage: installed_player_test.sh BUILD_DIR SOURCE_DIR SITE_SERVER
set -euo pipefail
build="$1" source="$2" site_server="$3"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

folder="$work/Velloro folder"
cmake --install "$build" --prefix "$folder" >/dev/null
mkdir -p "$work/media" "$work/clips with blanks" "$work/run"
chmod 700 "$work/run"
clip="$work/clips with blanks/demo clip.mp4"
ffmpeg -loglevel error -f lavfi -i "testsrc=size=320x240:rate=25:duration=20" \
  -pix_fmt yuv420p -c:v libx264 "$clip"

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
"$site_server" --port "$port" --root "$source/demo/site" --media "$work/media" \
  --catalog "$source/demo/catalog.tsv" >"$work/site.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do curl -fs "http://127.0.0.1:$port/indexcs.html" >/dev/null && break; sleep 0.1; done

export XDG_RUNTIME_DIR="$work/run" QTWEBENGINE_DISABLE_SANDBOX=1
for name in SITE TV UPDATE STATS COMPANY AD HELP; do export "VELLORO_${name}_HOST=127.0.0.1:$port"; done

(cd "$folder" && exec ./Velloro) >"$work/player.log" 2>&1 &
player=$!
pids+=($player)
window=""
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^Corvina$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$player" 2>/dev/null || { cat "$work/player.log" >&2; fail "the player ended"; }
  sleep 0.1
done
[ -n "$window" ] || fail "no player window"

# A later start hands its command line over and ends without a window of its own.
started=$(date +%s%N)
(cd "$folder" && timeout 5 ./Velloro "$clip") || fail "the second start did not end by itself"
elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
echo "second start ended after ${elapsed_ms} ms"
[ "$(xdotool search --onlyvisible --name '^Corvina$' | wc -l)" -eq 1 ] || fail "a second window"
kill -0 "$player" 2>/dev/null || fail "the first player ended"

# The clip plays in the video area: its test pattern is far from the dark of an empty one.
eval "$(xdotool getwindowgeometry --shell "$window")"
shot="$build/tests/gui/installed_player.png"
spread=0
for _ in $(seq 30); do
  sleep 0.5
  import -window root "$shot"
  spread=$(convert "$shot" -crop "600x300+$((X + 40))+$((Y + 80))" \
    -format '%[fx:int(1000*standard_deviation)]' info:)
  [ "$spread" -gt 100 ] && break
done
echo "screenshot: $shot (spread $spread)"
[ "$spread" -gt 100 ] || fail "the handed-over clip is not seen playing"

# The hidden statistics pane sends its request when the web engine gets to it.
beacon=""
for _ in $(seq 100); do
  beacon=$(grep -m 1 '\[beacon\] cms=tideglen key=-\?[0-9]\+' "$work/site.log" || true)
  [ -n "$beacon" ] && break
  sleep 0.1
done
[ -n "$beacon" ] || { cat "$work/site.log" >&2; fail "no statistics request"; }
echo "$beacon"
echo "PASS"
