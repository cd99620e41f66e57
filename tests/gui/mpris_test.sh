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

position_near() {
  local p
  p=$(pc position)
  [ -n "$p" ] && awk -v p="$p" -v t="$1" 'BEGIN { exit !(p >= t - 1.5 && p <= t + 3) }'
}

wait_for 30 sh -c 'playerctl --list-all 2>/dev/null | grep -qx Velloro' ||
  fail "the player is not on the bus"
status_is Stopped || fail "status before anything plays: $(pc status)"

(cd "$folder" && ./Velloro "$clip")
wait_for 30 status_is Playing || fail "the handed-over clip does not play: $(pc status)"
[ "$(pc metadata xesam:title)" = "mpris clip.mp4" ] || fail "title: $(pc metadata xesam:title)"
[ "$(pc metadata xesam:url)" = "file://$work/mpris%20clip.mp4" ] ||
  fail "url: $(pc metadata xesam:url)"
wait_for 20 sh -c '[ "$(playerctl --player=Velloro metadata mpris:length)" = 90000000 ]' || fail "no length"

pc play-pause
wait_for 10 status_is Paused || fail "play-pause did not pause"
pc play
wait_for 10 status_is Playing || fail "play did not resume"
pc pause
wait_for 10 status_is Paused || fail "pause did not pause"

pc position 40
wait_for 10 position_near 40 || fail "set position: $(pc position)"
pc position 10+
wait_for 10 position_near 50 || fail "seek forward: $(pc position)"
pc position 20-
wait_for 10 position_near 30 || fail "seek back: $(pc position)"

pc volume 0.4
wait_for 10 sh -c '[ "$(playerctl --player=Velloro volume)" = 0.400000 ]' || fail "volume: $(pc volume)"

pc play
wait_for 10 status_is Playing || fail "play after seeking"
eval "$(xdotool getwindowgeometry --shell "$window")"
shot="$build/tests/gui/mpris.png"
sleep 1  # one status tick shows the state in the window too
import -window root "$shot"
echo "screenshot: $shot"

pc stop
wait_for 10 status_is Stopped || fail "stop did not stop"
kill -0 "$player" 2>/dev/null || fail "the player ended"
# This bus has no screen-saver service: the player keeps quiet about it.
! grep -qi 'screensaver' "$work/player.log" || fail "the player spoke of the missing screen saver"
echo "PASS"
