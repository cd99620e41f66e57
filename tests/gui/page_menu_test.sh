#!/usr/bin/env bash
# The page menu of the installed player's main pane, as a user meets it: the library tab,
# a right-click on the site's main page, the last entry "刷  新" chosen from the menu that
# pops up. The page must be asked for again (seen in the demo site's log); the browser's
# own menu, whose entries lie elsewhere, must not be the one that showed. A
# screenshot with the menu open is kept in the build folder.
# Usage: page_menu_test.sh BUILD_DIR SOURCE_DIR SITE_SERVER
source "$(dirname "$0")/installed_player_env.sh"

folder="$work/Velloro"
install_player "$folder"
start_demo_site
start_player "$folder"
# The site probe has answered once the main page was asked for the second time.
for _ in $(seq 200); do
  [ "$(grep -c 'GET /indexcs.html' "$work/site.log")" -ge 3 ] && break
  sleep 0.1
done
sleep 2
eval "$(xdotool getwindowgeometry --shell "$window")"

# Tab 1 of the tab bar (the bar starts 184 px from the left of the title bar).
xdotool mousemove --sync $((X + 250)) $((Y + 18)) click 1
sleep 2
before=$(grep -c 'GET /indexcs.html' "$work/site.log")

# A right-click on the page, clear of its links.
px=$((X + WIDTH / 2)) py=$((Y + HEIGHT - 60))
xdotool mousemove --sync "$px" "$py" click 3
sleep 1.5
shot="$build/tests/gui/page_menu.png"
import -window root "$shot"
echo "screenshot: $shot"
# The menu opens at the pointer: four entries of about 22 px, "刷  新" the last.
xdotool mousemove --sync $((px + 30)) $((py + 77)) click 1

for _ in $(seq 100); do
  [ "$(grep -c 'GET /indexcs.html' "$work/site.log")" -gt "$before" ] && break
  sleep 0.1
done
after=$(grep -c 'GET /indexcs.html' "$work/site.log")
[ "$after" -gt "$before" ] ||
  { tail -n 20 "$work/site.log" >&2; fail "choosing 刷  新 did not reload the main page"; }
kill -0 "$player" 2>/dev/null || fail "the player ended"
echo "PASS"
