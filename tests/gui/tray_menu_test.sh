#!/usr/bin/env bash
# The notification-area icon's main menu in the installed player, in a real notification
# area (Debian's trayer, started first): a right press on the icon opens the menu, and
# "升级更新" against the demo site, which publishes a version other than the installed
# one, starts Update from the program folder and ends the player. A screenshot of the
# open menu is kept in the build folder.
# Beware: the hand-over ends every process named Velloro, as it does for the user.
# Usage: tray_menu_test.sh BUILD_DIR SOURCE_DIR SITE_SERVER
source "$(dirname "$0")/installed_player_env.sh"
export LC_ALL=C.UTF-8

folder="$work/Velloro"
install_player "$folder"
grep -q '^Version=2026.12.1' "$folder/Version.ini" || fail "the installed version is not the one this test expects"

trayer --edge top --align right --widthtype pixel --width 60 --heighttype pixel --height 24 \
  --SetDockType false --expand false >"$work/trayer.log" 2>&1 &
pids+=($!)
panel=""
for _ in $(seq 100); do
  panel=$(xdotool search --onlyvisible --name '^panel$' 2>/dev/null | head -n 1 || true)
  [ -n "$panel" ] && break
  sleep 0.1
done
[ -n "$panel" ] || fail "no notification area"

start_demo_site
start_player "$folder"
shots="$build/tests/gui"
mkdir -p "$shots"

# The icon is the panel's only child window once the player has docked it.
icon=""
for _ in $(seq 100); do
  icon=$(xwininfo -children -id "$panel" 2>/dev/null | awk '/^ +0x/ { print $1; exit }')
  [ -n "$icon" ] && break
  sleep 0.1
done
[ -n "$icon" ] || fail "the player put no icon into the notification area"
eval "$(xwininfo -id "$icon" | awk '/Absolute upper-left X/ { print "ix=" $4 } /Absolute upper-left Y/ { print "iy=" $4 } /Width/ { print "iw=" $2 } /Height/ { print "ih=" $2 }')"
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 3

# The menu opens with its top-left corner at the pointer; its six entries share its height.
eval "$(xdotool getmouselocation --shell)"
menu_height=""
for _ in $(seq 50); do
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null || true)
    if grep -qx "HEIGHT=[0-9]*" <<<"$geometry" && grep -q "^Y=$((Y))$" <<<"$geometry" &&
      [ "$(sed -n 's/^HEIGHT=//p' <<<"$geometry")" -gt 60 ]; then
      menu_height=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
      menu_x=$(sed -n 's/^X=//p' <<<"$geometry")
    fi
  done
  [ -n "$menu_height" ] && break
  sleep 0.1
done
import -window root "$shots/tray_main_menu.png"
echo "screenshot: $shots/tray_main_menu.png"
[ -n "$menu_height" ] || fail "the icon's right button opened no menu"

# "升级更新", the second of six entries.
xdotool mousemove $((menu_x + 30)) $((Y + menu_height * 3 / 12)) click 1
for _ in $(seq 200); do
  kill -0 "$player" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$player" 2>/dev/null && fail "the player still runs after the update check found a new version"
updater=""
for _ in $(seq 100); do
  updater=$(pgrep -x Update | while read -r pid; do
    [ "$(readlink "/proc/$pid/exe")" = "$folder/Update" ] && echo "$pid"; done | head -n 1)
  [ -n "$updater" ] && break
  sleep 0.1
done
[ -n "$updater" ] || fail "Update did not start from the program folder"
pids+=("$updater")
wait_for_site_log 'GET /player/update/Version.html?' 5 "the version was not asked for"
echo "tray menu and hand-over to Update as expected ($found)"
