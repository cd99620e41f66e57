# Shared set-up of the GUI tests that run the installed player on the demo site; sourced,
# with the test's BUILD_DIR SOURCE_DIR SITE_SERVER arguments. It gives:
#   work                 a scratch folder removed at the end, with media/ and run/ in it
#   fail TEXT            ends the test with a message
#   install_player DIR   lays out a program folder with `cmake --install`
#   start_demo_site      the demo site on a free loopback port, serving work/media; every
#                        deployment host points at it ($port)
#   start_player DIR     the installed player, waited for until its window shows
#                        ($player, $window)
#   wait_for_site_log PATTERN SECONDS TEXT
#                        waits until a line of the site's log matches PATTERN (grep) and
#                        leaves it in $found; otherwise shows the log and fails with TEXT
#   wait_for SECONDS COMMAND...
#                        polls until the command succeeds; status 1 after SECONDS
#   pc ARGS...           playerctl on the player's MPRIS name (empty where it cannot answer)
#   status_is STATUS     the player's MPRIS playback status is STATUS
#   click_menu_at_pointer FRACTION
#                        clicks the entry at FRACTION (say 3/8) of the height of the popup
#                        menu that has just opened with its top-left corner at the pointer
set -euo pipefail
build="$1" source="$2" site_server="$3"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  if [ -s "$work/player.log" ]; then
    echo "--- player output (last lines) ---" >&2
    grep -v -e '^ALSA lib' -e 'pw.conf' "$work/player.log" | tail -n 40 >&2 || true
  fi
  exit 1
}

mkdir -p "$work/media" "$work/run"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" QTWEBENGINE_DISABLE_SANDBOX=1

install_player() {
  cmake --install "$build" --prefix "$1" >/dev/null
}

start_demo_site() {
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  "$site_server" --port "$port" --root "$source/demo/site" --media "$work/media" \
    --catalog "$source/demo/catalog.tsv" >"$work/site.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do curl -fs "http://127.0.0.1:$port/indexcs.html" >/dev/null && break; sleep 0.1; done
  for name in SITE TV UPDATE STATS COMPANY AD HELP; do export "VELLORO_${name}_HOST=127.0.0.1:$port"; done
}

start_player() {
  (cd "$1" && exec ./Velloro) >"$work/player.log" 2>&1 &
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
}

wait_for_site_log() {
  found=""
  for _ in $(seq $(($2 * 10))); do
    found=$(grep -m 1 -e "$1" "$work/site.log" || true)
    [ -n "$found" ] && return 0
    sleep 0.1
  done
  cat "$work/site.log" >&2
  fail "$3"
}

wait_for() {
  local seconds="$1"
  shift
  for _ in $(seq $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

pc() { playerctl --player=Velloro "$@" 2>/dev/null || true; }
status_is() { [ "$(pc status)" = "$1" ]; }

click_menu_at_pointer() {
  local id geometry height=""
  eval "$(xdotool getmouselocation --shell)"
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null || true)
    if grep -qx "X=$X" <<<"$geometry" && grep -qx "Y=$Y" <<<"$geometry"; then
      height=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
    fi
  done
  [ -n "$height" ] || fail "no open menu at the pointer"
  xdotool mousemove $((X + 40)) $((Y + height * $1)) click 1
}
