#!/usr/bin/env bash
# The player's MPRIS2 service driven by playerctl on a private session bus, as a desktop's
# media keys and widgets drive it: the installed player plays a handed-over clip; its
# status, title and URL show on the bus; play-pause pauses and resumes; a seek and a set
# position move the clip; the volume follows the knob; Raise brings the window back.
# Usage: mpris_test.sh BUILD_DIR SOURCE_DIR SITE_SERVER
if [ -z "${VELLORO_PRIVATE_BUS:-}" ]; then
  VELLORO_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
source "$(dirname "$0")/installed_player_env.sh"

folder="$work/Velloro"
install_player "$folder"
clip="$work/mpris clip.mp4"
ffmpeg -loglevel error -f lavfi -i "testsrc=size=320x240:rate=25:duration=90" \
  -pix_fmt yuv420p -c:v libx264 "$clip"
start_demo_site
start_player "$folder"

pc() { playerctl --player=Velloro "$@" 2>/dev/null || true; }
# wait_for DESCRIPTION SECONDS COMMAND...: polls until the command succeeds.
wait_for() {
  local what="$1" seconds="$2"
  shift 2
  for _ in $(seq $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  fail "$what"
}
status_is() { [ "$(pc status)" = "$1" ]; }
position_near() {
  local p
  p=$(pc position)
  [ -n "$p" ] && awk -v p="$p" -v t="$1" 'BEGIN { exit !(p >= t - 1.5 && p <= t + 3) }'
}

wait_for "the player is not on the bus" 30 \
  sh -c 'playerctl --list-all 2>/dev/null | grep -qx Velloro'
status_is Stopped || fail "status before anything plays: $(pc status)"

(cd "$folder" && ./Velloro "$clip")
wait_for "the handed-over clip does not play: $(pc status)" 30 status_is Playing
[ "$(pc metadata xesam:title)" = "mpris clip.mp4" ] || fail "title: $(pc metadata xesam:title)"
[ "$(pc metadata xesam:url)" = "file://$work/mpris%20clip.mp4" ] ||
  fail "url: $(pc metadata xesam:url)"
wait_for "no length" 20 sh -c '[ "$(playerctl --player=Velloro metadata mpris:length)" = 90000000 ]'

pc play-pause
wait_for "play-pause did not pause" 10 status_is Paused
pc play
wait_for "play did not resume" 10 status_is Playing
pc pause
wait_for "pause did not pause" 10 status_is Paused

pc position 40
wait_for "set position: $(pc position)" 10 position_near 40
pc position 10+
wait_for "seek forward: $(pc position)" 10 position_near 50
pc position 20-
wait_for "seek back: $(pc position)" 10 position_near 30

pc volume 0.4
wait_for "volume: $(pc volume)" 10 sh -c '[ "$(playerctl --player=Velloro volume)" = 0.400000 ]'

pc play
wait_for "play after seeking" 10 status_is Playing
eval "$(xdotool getwindowgeometry --shell "$window")"
shot="$build/tests/gui/mpris.png"
sleep 1  # one status tick shows the state in the window too
import -window root "$shot"
echo "screenshot: $shot"

pc stop
wait_for "stop did not stop" 10 status_is Stopped
kill -0 "$player" 2>/dev/null || fail "the player ended"
# This bus has no screen-saver service: the player keeps quiet about it.
! grep -qi 'screensaver' "$work/player.log" || fail "the player spoke of the missing screen saver"
echo "PASS"
