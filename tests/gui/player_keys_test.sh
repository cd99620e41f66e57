#!/usr/bin/env bash
# The keys of the main window, pressed as real X key events (xdotool) on the installed
# player while it plays a handed-over clip; what each did is read back from the player's
# MPRIS service (playerctl, on a private session bus) and, for full screen, from the
# windows on the screen. A screenshot is kept in the build folder.
# Usage: player_keys_test.sh BUILD_DIR SOURCE_DIR SITE_SERVER
if [ -z "${VELLORO_PRIVATE_BUS:-}" ]; then
  VELLORO_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
source "$(dirname "$0")/installed_player_env.sh"

folder="$work/Velloro"
install_player "$folder"
clip="$work/keys.mp4"
ffmpeg -loglevel error -f lavfi -i "testsrc=size=320x240:rate=25:duration=120" \
  -pix_fmt yuv420p -c:v libx264 "$clip"
start_demo_site
start_player "$folder"

volume_is() { [ "$(pc volume)" = "$1" ]; }
position_near() {
  awk -v p="$(pc position)" -v t="$1" 'BEGIN { exit !(p != "" && p >= t - 1.5 && p <= t + 3) }'
}
# Visible windows as large as the screen (Xvfb's screen is 1600x1000); some of the web
# engine's own count too, so the test compares with the count before full screen.
screen_sized_windows() {
  xdotool search --onlyvisible --name '' getwindowgeometry %@ 2>/dev/null |
    grep -c 'Geometry: 1600x1000' || true
}
full_screen_is() {
  local count
  count=$(screen_sized_windows)
  if [ "$1" = on ]; then [ "$count" -gt "$windowed" ]; else [ "$count" -eq "$windowed" ]; fi
}

(cd "$folder" && ./Velloro "$clip")
wait_for 30 status_is Playing || fail "the clip does not play"
pc pause
wait_for 10 status_is Paused || fail "the clip does not pause"
pc position 60
wait_for 10 position_near 60 || fail "cannot set the position"
pc volume 0.5
wait_for 10 volume_is 0.500000 || fail "cannot set the volume"

windowed=$(screen_sized_windows)

# key | check | its argument | what the key should have done
table=(
  "space|status_is|Playing|Space plays"
  "space|status_is|Paused|Space pauses"
  "Right|position_near|65|Right moves 5 s on"
  "Left|position_near|60|Left moves 5 s back"
  "Left|position_near|55|Left moves 5 s back again"
  "Up|volume_is|0.600000|Up raises the volume a step"
  "Down|volume_is|0.500000|Down lowers it a step"
  "Down|volume_is|0.400000|Down lowers it another step"
  "m|volume_is|0.000000|M mutes"
  "m|volume_is|0.400000|M gives the sound back"
  "f|full_screen_is|on|F shows the video full screen"
  "Escape|full_screen_is|off|Escape leaves full screen"
  "Return|full_screen_is|on|Enter shows the video full screen"
  "Escape|full_screen_is|off|Escape leaves it again"
)
for row in "${table[@]}"; do
  IFS='|' read -r key check argument what <<<"$row"
  # The key goes to whichever window has the focus: the main window, or the full-screen one.
  xdotool key "$key"
  wait_for 10 "$check" "$argument" || fail "$what (after $key: status $(pc status), position $(pc position), volume $(pc volume))"
  echo "ok: $what"
done

# A key with Ctrl held is not the player's.
xdotool key ctrl+space
sleep 1
status_is Paused || fail "Ctrl+Space played"

xdotool key space
wait_for 10 status_is Playing || fail "Space does not play after full screen"
shot="$build/tests/gui/player_keys.png"
sleep 1
import -window root "$shot"
echo "screenshot: $shot"
kill -0 "$player" 2>/dev/null || fail "the player ended"
echo "PASS"
