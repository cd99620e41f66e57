#!/usr/bin/env bash
# The skin's window chrome of the installed player, tried with real X pointer events
# (xdotool) under a light window manager (openbox) with a notification area (trayer),
# both started here: the hover picture of the play button shows and goes; dragging the
# title bar moves the window; dragging the bottom-right corner resizes it and stops at
# 800 x 400; the always-on-top button puts the window above others and takes it out
# again; the maximise button maximises and restores; a double-click on the tray icon
# hides the window and another shows it; once the notification area is gone, the close
# button and the desktop's close (Alt+F4) only minimise the window, and the desktop brings
# it back. Screenshots of the maximised and the restored
# window are kept in the build folder.
# Usage: window_chrome_test.sh BUILD_DIR SOURCE_DIR SITE_SERVER
source "$(dirname "$0")/installed_player_env.sh"

folder="$work/Velloro"
install_player "$folder"
start_demo_site

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
trayer --edge bottom --align right --widthtype pixel --width 64 --heighttype pixel \
  --height 24 --transparent false >"$work/trayer.log" 2>&1 &
trayer=$!
pids+=($trayer)
sleep 1
start_player "$folder"

# The window's place and size in pixels: sets x y w h.
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  x=$X y=$Y w=$WIDTH h=$HEIGHT
}
# A point given in twips of the window (15 to the pixel), on the screen: sets px py.
at() {
  px=$((x + $1 / 15)) py=$((y + $2 / 15))
}
# Pixels of a square of the screen, as text.
pixels() {
  import -window root -crop "$3x$3+$1+$2" rgb:- | od -An -tx1 | tr -d ' \n'
}
size_is() {
  geometry
  [ "$w" -eq "$1" ] && [ "$h" -eq "$2" ]
}
shown() { xdotool search --onlyvisible --name '^Corvina$' >/dev/null 2>&1; }
hidden() { ! shown; }
on_top() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
not_on_top() { ! on_top; }
wide() {
  geometry
  [ "$w" -ge "$1" ]
}

geometry
echo "window: ${w}x${h} at ${x},${y}"

# 1. The play button's hover picture: the pointer over it changes its pixels, the pointer
#    away from it gives the old ones back. (The button is 36 px square at 12,14 of the
#    transport row, which lies 800 - 210 twips above the window's bottom.)
at $((180 + 270)) $((h * 15 - 800 + 210 + 270))
play_x=$((px - 18)) play_y=$((py - 18))
xdotool mousemove $((x + w / 2)) $((y + h / 2))
sleep 0.5
before=$(pixels "$play_x" "$play_y" 36)
xdotool mousemove "$px" "$py"
sleep 0.5
over=$(pixels "$play_x" "$play_y" 36)
[ "$over" != "$before" ] || fail "no hover picture on the play button"
# Leaving it as a hand does: over the row's background (the gap before the stop button),
# then away.
for step in 1 2 3 4 5; do
  xdotool mousemove $((px + step * 5)) "$py"
  sleep 0.05
done
xdotool mousemove $((x + w / 2)) $((y + h / 2))
sleep 0.5
after=$(pixels "$play_x" "$play_y" 36)
[ "$after" = "$before" ] || fail "the play button's hover picture stays after the pointer left"
echo "ok: the play button shows its hover picture and gives it back"

# 2. Dragging the title bar (a free part of topbg) moves the window by the pointer's travel.
geometry
x0=$x y0=$y
xdotool mousemove $((x + 650)) $((y + 20))
sleep 0.3
xdotool mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove $((x0 + 650 + step * 20)) $((y0 + 20 + step * 10))
  sleep 0.1
done
xdotool mouseup 1
# The window manager takes the pointer at the first move: the travel from there on is
# the window's (100,50 of the pointer's 120,60).
moved() {
  geometry
  [ "$x" -eq $((x0 + 100)) ] && [ "$y" -eq $((y0 + 50)) ]
}
wait_for 5 moved || fail "the title-bar drag moved the window to $x,$y from $x0,$y0"
echo "ok: dragging the title bar moves the window with the pointer"

# 3. Dragging the bottom-right corner: larger, then far inwards, where it stops at 800 x 400.
geometry
w0=$w h0=$h
corner_drag() {
  geometry
  xdotool mousemove $((x + w - 1)) $((y + h - 1))
  sleep 0.3
  xdotool mousemove $((x + w - 1)) $((y + h - 2))
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3  # the window manager takes the pointer
  for step in 1 2 3 4 5; do
    xdotool mousemove $((x + w - 1 + step * $1 / 5)) $((y + h - 2 + step * $2 / 5))
    sleep 0.1
  done
  xdotool mouseup 1
}
corner_drag 100 50
wait_for 5 size_is $((w0 + 100)) $((h0 + 50)) ||
  fail "the corner drag made the window ${w}x${h} from ${w0}x${h0}"
echo "ok: dragging the corner outwards resizes the window to ${w}x${h}"
corner_drag -600 -400
wait_for 5 size_is 800 400 || fail "the corner drag inwards ended at ${w}x${h}, not 800x400"
echo "ok: dragging the corner inwards stops at 800x400"

# 4. The always-on-top button: one press puts the window above others, the next takes it out.
geometry
ding() {
  geometry
  at $((w * 15 - 2500 + 480 + 172)) $((90 + 172))
  xdotool mousemove "$px" "$py" click 1
}
ding
wait_for 5 on_top || fail "ding does not set _NET_WM_STATE_ABOVE"
echo "ok: ding puts the window above others"
sleep 1  # a second press this soon would be the second half of a double-click
ding
wait_for 5 not_on_top || fail "a second ding leaves the window above others"
echo "ok: a second ding takes it out again"

# 5. The maximise button: a press maximises, a click on the maximised window restores it
# where it was.
geometry
x0=$x y0=$y
at $((w * 15 - 2500 + 1690 + 172)) $((80 + 172))
xdotool mousemove "$px" "$py" mousedown 1
sleep 0.3
xdotool mouseup 1
wait_for 5 wide 1600 || fail "the maximise button leaves the window ${w}x${h}"
sleep 1
import -window root "$build/tests/gui/window_maximised.png"
geometry
at $((w * 15 - 2500 + 1690 + 172)) $((80 + 172))
xdotool mousemove "$px" "$py" click 1
wait_for 5 size_is 800 400 || fail "the maximised window comes back as ${w}x${h}"
geometry
[ "$x" -eq "$x0" ] && [ "$y" -eq "$y0" ] ||
  fail "the maximised window comes back at ${x},${y}, not where it was (${x0},${y0})"
sleep 1
import -window root "$build/tests/gui/window_restored.png"
echo "ok: the maximise button maximises and restores"

# 6. The tray icon: a double-click hides the window, the next shows it again.
tray=$(xdotool search --onlyvisible --class trayer | head -n 1)
[ -n "$tray" ] || fail "no notification area"
# The icon is the player's window embedded in the panel; xwininfo tells where it lies.
icon=$(xwininfo -tree -id "$tray" | awk '/"Velloro"/ { print $NF; exit }')
[ -n "$icon" ] || fail "no tray icon in the notification area"
IFS=+ read -r _ icon_x icon_y <<<"$icon"
tray_x=$((icon_x + 11)) tray_y=$((icon_y + 11))
xdotool mousemove "$tray_x" "$tray_y" click --repeat 2 --delay 100 1
wait_for 5 hidden || fail "a double-click on the tray icon leaves the window shown"
echo "ok: a double-click on the tray icon hides the window"
sleep 1.5  # well past the double-click interval, so the next two clicks pair up anew
xdotool mousemove "$tray_x" "$tray_y" click --repeat 2 --delay 100 1
wait_for 5 shown || fail "a second double-click on the tray icon does not show the window"
echo "ok: a second double-click shows it again"

# 7. Without a notification area nothing may hide the window beyond the desktop's reach:
#    the close button and Alt+F4 minimise it (iconic, not withdrawn) and activating it
#    from the desktop brings it back.
kill "$trayer"
sleep 1
window=$(xdotool search --onlyvisible --name '^Corvina$' | head -n 1)
echo "window after the tray: $window"
iconic() { xprop -id "$window" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
for way in button alt+F4; do
  geometry
  if [ "$way" = button ]; then
    at $((w * 15 - 2500 + 2060 + 180)) $((75 + 172))
    xdotool mousemove "$px" "$py" click 1
  else
    xdotool windowactivate --sync "$window" key alt+F4
  fi
  wait_for 5 iconic || { xprop -id "$window" WM_STATE; xwininfo -id "$window" | grep -i "map state"; fail "the close ($way) without a notification area does not minimise the window"; }
  xdotool windowactivate "$window"
  wait_for 5 shown || fail "the desktop cannot bring the window back after the close ($way)"
  echo "ok: without a notification area the close ($way) minimises and the desktop brings it back"
  sleep 0.5
done

kill -0 "$player" 2>/dev/null || fail "the player ended"
echo "PASS"
