#!/usr/bin/env bash
# The popup menus, the address dialog and the text advert of the installed player on the
# demo site, driven by real X input (xdotool): a click on the open button shows the open
# menu, whose "打开网络文件(U)" opens the dialog "打开网络文件"; "确定(O)" with no address
# shows the error box "错误!" and the dialog stays; the advert label is empty when the
# window shows and carries the site's first advert about five seconds later. Screenshots
# of the open menu and of the advert are kept in the build folder.
# Usage: menus_test.sh BUILD_DIR SOURCE_DIR SITE_SERVER
source "$(dirname "$0")/installed_player_env.sh"
export LC_ALL=C.UTF-8

folder="$work/Velloro"
install_player "$folder"
start_demo_site
start_player "$folder"
eval "$(xdotool getwindowgeometry --shell "$window")"
shots="$build/tests/gui"
mkdir -p "$shots"

# wait_for_window TITLE SECONDS: the visible window of that title, in $found_window.
wait_for_window() {
  found_window=""
  for _ in $(seq $(($2 * 10))); do
    found_window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$found_window" ] && return 0
    sleep 0.1
  done
  return 1
}

# The advert label (playacad: 300 px from the left, 27 px above the bottom, 290 x 12 px).
label_crop() {
  import -window root -crop "290x12+$((X + 300))+$((Y + HEIGHT - 27))" +repage "$1"
}
sleep 1  # the first paint
label_crop "$work/label_empty.png"
wait_for_site_log 'GET /ad/text.html?textad' 10 "the advert text was not asked for"
sleep 7
label_crop "$work/label_advert.png"
import -window root "$shots/menus_advert.png"
echo "screenshot: $shots/menus_advert.png"
difference=$(compare -metric AE "$work/label_empty.png" "$work/label_advert.png" null: 2>&1 || true)
[ "${difference%% *}" != "0" ] || fail "the advert label shows nothing after the first tick"

# The open button (opend) lies 93 px left of the window's right edge, 17 px down.
xdotool mousemove --window "$window" $((WIDTH - 93)) 17 click 1
sleep 1
import -window root "$shots/menus_open_menu.png"
echo "screenshot: $shots/menus_open_menu.png"
# The menu opens with its top-left corner at the pointer; its four entries share its
# height. A click on the second one, "打开网络文件(U)".
click_menu_at_pointer 3/8
wait_for_window '打开网络文件' 10 || fail "the open menu's second entry did not open the dialog"
dialog="$found_window"

# "确定(O)" with an empty address: the error box, and the dialog stays.
xdotool mousemove --window "$dialog" $(((1620 + 630) / 15)) $(((1140 + 210) / 15)) click 1
wait_for_window '错误!' 10 || fail "an empty address gave no error box"
import -window root "$shots/menus_empty_address.png"
xdotool key Return
sleep 1
xdotool search --onlyvisible --name '^打开网络文件$' >/dev/null || fail "the dialog closed after the error"
echo "menus, dialog and advert as expected"
