#!/usr/bin/env bash
# The media library window of the installed player, with drive c: on a folder whose
# "Media" sub-folder holds two generated clips (one of them in a sub-folder): opened from
# the open menu's "打开下载文件(D)", it lists both; the drive selector's drop-down (real
# clicks and keys) switches to drive d:, which has no library and shows the empty
# message, and back; a double-click on each entry plays that file, read back over MPRIS
# (playerctl on a private session bus). Screenshots of the window are kept in the build
# folder.
# Usage: media_library_test.sh BUILD_DIR SOURCE_DIR SITE_SERVER
if [ -z "${VELLORO_PRIVATE_BUS:-}" ]; then
  VELLORO_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
source "$(dirname "$0")/installed_player_env.sh"

folder="$work/Velloro"
install_player "$folder"
drive_c="$work/drive-c"
mkdir -p "$drive_c/Media/sub"
ffmpeg -loglevel error -f lavfi -i "testsrc=size=320x240:rate=25:duration=60" \
  -pix_fmt yuv420p -c:v libx264 -preset ultrafast "$drive_c/Media/one.mp4"
ffmpeg -loglevel error -f lavfi -i "testsrc2=size=320x240:rate=25:duration=60" \
  -pix_fmt yuv420p -c:v libx264 -preset ultrafast "$drive_c/Media/sub/two.mp4"
export VELLORO_DRIVE_C="$drive_c" VELLORO_DRIVE_D="$work/no-drive-d"
start_demo_site
start_player "$folder"
eval "$(xdotool getwindowgeometry --shell "$window")"

plays() { [ "$(pc status)" = Playing ] && pc metadata xesam:url | grep -q "$1"; }
shot() {
  local file="$build/tests/gui/$1.png"
  eval "$(xdotool getwindowgeometry --shell "$library")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$file"
  echo "screenshot: $file"
}

# The site probe has answered once the main page was asked for the second time; what it
# starts must not race the library.
for _ in $(seq 200); do
  [ "$(grep -c 'GET /indexcs.html' "$work/site.log")" -ge 3 ] && break
  sleep 0.1
done
sleep 1

# The open menu: its button (opend) lies 93 px left of the window's right edge, 17 px down.
# The menu opens with its top-left corner at the pointer, its four entries sharing its
# height: the third is "打开下载文件(D)".
xdotool mousemove --window "$window" $((WIDTH - 93)) 17 click 1
sleep 1
click_menu_at_pointer 5/8
library=""
for _ in $(seq 100); do
  library=$(xdotool search --onlyvisible --name '^媒体库$' 2>/dev/null | head -n 1 || true)
  [ -n "$library" ] && break
  sleep 0.1
done
[ -n "$library" ] || fail "the open menu's 打开下载文件(D) showed no library window"
sleep 1
shot media_library_listed
eval "$(xdotool getwindowgeometry --shell "$library")"
lx=$X ly=$Y

# The drive selector: its button drops the list down, a key press and Return choose d:.
xdotool mousemove --sync $((lx + 12 + 150)) $((ly + 47 + 10)) click 1
sleep 0.5
import -window root -crop "480x400+${lx}+${ly}" +repage "$build/tests/gui/media_library_dropped.png"
echo "screenshot: $build/tests/gui/media_library_dropped.png"
xdotool key --delay 100 Down Return
sleep 1
shot media_library_drive_d
# Drive d: has no library: the message stands where the list was.
differing=$(compare -metric AE -crop 456x270+12+76 "$build/tests/gui/media_library_listed.png" \
  "$build/tests/gui/media_library_drive_d.png" null: 2>&1 || true)
[ "${differing%% *}" -gt 1000 ] 2>/dev/null || fail "choosing 媒体库D: in the drop-down left the list as it was ($differing)"
# ... and back to c:.
xdotool mousemove --sync $((lx + 12 + 150)) $((ly + 47 + 10)) click 1
sleep 0.5
xdotool key --delay 100 Up Return
sleep 1

# A double-click on each entry plays its file: entries are 76 px down, rows about 17 px.
row_y() { echo $((ly + 76 + 9 + $1 * "${row_height:-17}")); }
xdotool mousemove --sync $((lx + 60)) "$(row_y 1)" click --repeat 2 --delay 80 1
wait_for 30 plays "sub/two.mp4" || fail "a double-click on the second entry did not play sub/two.mp4 ($(pc metadata xesam:url))"
xdotool mousemove --sync $((lx + 60)) "$(row_y 0)" click --repeat 2 --delay 80 1
wait_for 30 plays "Media/one.mp4" || fail "a double-click on the first entry did not play one.mp4 ($(pc metadata xesam:url))"
import -window root "$build/tests/gui/media_library_playing.png"
echo "screenshot: $build/tests/gui/media_library_playing.png"
kill -0 "$player" 2>/dev/null || fail "the player ended"
echo "PASS"
