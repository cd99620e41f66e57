#!/usr/bin/env bash
# Resume in the installed player: a film opened from the history list, sought and stopped,
# starts again where it was stopped when its row is clicked again; a short clip and a stop
# in the last 5 % are not remembered. Rows are clicked with real X input, positions are
# read and set over MPRIS (playerctl on a private session bus).
# Usage: resume_test.sh BUILD_DIR SOURCE_DIR SITE_SERVER
if [ -z "${VELLORO_PRIVATE_BUS:-}" ]; then
  VELLORO_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
source "$(dirname "$0")/installed_player_env.sh"

folder="$work/Velloro"
install_player "$folder"
film="$work/media/film.mp4"
clip="$work/media/clip.mp4"
ffmpeg -loglevel error -f lavfi -i "testsrc=size=320x240:rate=25:duration=90" \
  -pix_fmt yuv420p -c:v libx264 -g 25 "$film"
ffmpeg -loglevel error -f lavfi -i "testsrc=size=320x240:rate=25:duration=40" \
  -pix_fmt yuv420p -c:v libx264 -g 25 "$clip"

# The history list (shown at start) with a row for each, as the list writes local rows.
row() {
  printf '<tr><td><a title="%s" href="open://%s">%s</a></td><td style="DISPLAY: none" width="4%%"><a href="delk://%s"><img alt="删除" src="i.gif"></a></td><td>&nbsp;</td></tr>' \
    "$1" "$2" "$1" "$1"
}
python3 - "$folder/p.htm" "$(row film "$film")$(row clip "$clip")" <<'EOF'
import sys
path, rows = sys.argv[1], sys.argv[2]
text = open(path, encoding='utf-8').read()
open(path, 'w', encoding='utf-8', newline='').write(text.replace('<tbody>', '<tbody>' + rows, 1))
EOF
lists_before=$(cat "$folder/p.htm" "$folder/bd.htm" | md5sum)

start_demo_site
start_player "$folder"
sleep 3
eval "$(xdotool getwindowgeometry --shell "$window")"

position_near() {
  local p
  p=$(pc position)
  [ -n "$p" ] && awk -v p="$p" -v t="$1" 'BEGIN { exit !(p >= t - 1 && p <= t + 1.5) }'
}
# Rows of the history pane at the side bar's top right, 25 pixels each.
click_row() {
  xdotool mousemove --sync $((X + WIDTH - 160)) $((Y + 63 + 12 + 25 * $1)) click 1
}
kept() { grep -F "$1" "$folder/resume.txt" 2>/dev/null | cut -f1; }

wait_for 30 sh -c 'playerctl --list-all 2>/dev/null | grep -qx Velloro' ||
  fail "the player is not on the bus"
length_is() { [ "$(pc metadata mpris:length)" = "$1" ]; }
click_row 0
wait_for 30 status_is Playing || fail "the film's row does not play it: $(pc status)"
wait_for 20 length_is 90000000 || fail "no length of the film"
pc position 40
wait_for 10 position_near 40 || fail "the seek did not land: $(pc position)"
sleep 1.2
stopped_at=$(pc position)
pc stop
wait_for 10 status_is Stopped || fail "stop did not stop"
# Positions are noted while the film plays too: wait for the one of the stop.
kept_near_stop() {
  awk -v a="$(kept "$film")" -v s="$stopped_at" 'BEGIN { exit !(a != "" && a >= s - 1 && a <= s + 1) }'
}
wait_for 5 kept_near_stop || fail "kept $(kept "$film") s where it stopped at $stopped_at s"
at=$(kept "$film")

click_row 0
wait_for 30 status_is Playing || fail "the film did not play again"
wait_for 10 position_near "$at" || fail "the film did not go on at $at s: $(pc position)"
shot="$build/tests/gui/resume.png"
import -window root "$shot"

# The last 5 %: the kept position goes, the next start is from the beginning.
pc position 87
wait_for 10 position_near 87 || fail "the seek to the end did not land: $(pc position)"
pc stop
wait_for 10 status_is Stopped || fail "stop did not stop"
wait_for 5 sh -c "! grep -qF '$film' '$folder/resume.txt'" || fail "a stop in the last 5 % was kept"

# A clip shorter than a minute.
click_row 1
wait_for 30 status_is Playing || fail "the clip's row does not play it"
wait_for 20 length_is 40000000 || fail "no length of the clip"
pc position 20
wait_for 10 position_near 20 || fail "the seek in the clip did not land"
sleep 1
pc stop
wait_for 10 status_is Stopped || fail "stop did not stop"
sleep 1
[ -z "$(kept "$clip")" ] || fail "a clip of 40 s was kept"

[ "$(cat "$folder/p.htm" "$folder/bd.htm" | md5sum)" = "$lists_before" ] ||
  fail "the list files changed"
kill -0 "$player" 2>/dev/null || fail "the player ended"
echo "screenshot: $shot"
echo "PASS"
