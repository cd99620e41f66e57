#!/usr/bin/env bash
# An episode started from the demo site in the installed player, as a user does it: the
# library tab, then the play button of the featured series on the site's main page. The
# link must be caught (the page stays), the episode must play in the player frame where it
# can be seen, the now-playing pane must load the series page and the history must gain
# the series' row. Then continuous play, switched on from the site, must start the next
# episode when the first one ends. The play button is found on the screen by its accent
# colour. A screenshot is kept in the build folder.
# Usage: site_episode_test.sh BUILD_DIR SOURCE_DIR SITE_SERVER
source "$(dirname "$0")/installed_player_env.sh"

folder="$work/Velloro"
install_player "$folder"
# Every first episode is a plain magenta picture: easy to tell from any page.
for id in 1 2 3; do
  ffmpeg -loglevel error -f lavfi -i "color=c=magenta:size=320x240:rate=25:duration=15" \
    -pix_fmt yuv420p -c:v libx264 "$work/media/s${id}e1.mp4"
done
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

# Continuous play on, from the site's switch (the player says so in a message box,
# answered here), so that the next episode follows the first by itself. Leaving the
# player tab would pause the episode, so this comes first.
xdotool mousemove --sync $((X + WIDTH - 112)) $((Y + 59)) click 1
box=""
for _ in $(seq 50); do
  box=$(xdotool search --onlyvisible --name '^连播信息提示!$' 2>/dev/null | head -n 1 || true)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "switching continuous play on said nothing"
xdotool windowfocus --sync "$box" key Return
sleep 1

# The featured series' play button: the largest patch of the accent colour below the
# site's navigation bar.
shot="$build/tests/gui/site_episode.png"
target=""
for _ in $(seq 20); do
  import -window root "$shot"
  convert "$shot" -crop "$((WIDTH - 40))x$((HEIGHT - 160))+$((X + 20))+$((Y + 100))" +repage \
    txt:- | awk -F'[,: ]+' '/#3EA6FF/ { print $1, $2 }' >"$work/accent.txt"
  count=$(wc -l <"$work/accent.txt")
  if [ "$count" -gt 200 ]; then
    middle=$((count / 2 + 1))
    target="$(cut -d' ' -f1 "$work/accent.txt" | sort -n | sed -n "${middle}p") $(
      cut -d' ' -f2 "$work/accent.txt" | sort -n | sed -n "${middle}p")"
  fi
  [ -n "$target" ] && break
  sleep 0.5
done
[ -n "$target" ] || fail "no play button on the site's main page (screenshot $shot)"
read -r bx by <<<"$target"
xdotool mousemove --sync $((X + 20 + bx)) $((Y + 100 + by)) click 1

# The clip plays where the player frame shows the video: magenta across the video area.
seen=0
for _ in $(seq 40); do
  sleep 0.5
  import -window root "$shot"
  colour=$(convert "$shot" -crop "300x200+$((X + 100))+$((Y + 120))" -resize 1x1\! \
    -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:)
  read -r r g b <<<"$colour"
  if [ "$r" -gt 180 ] && [ "$g" -lt 90 ] && [ "$b" -gt 180 ]; then seen=1; break; fi
done
echo "screenshot: $shot (video area colour $colour)"
[ "$seen" -eq 1 ] || { cat "$work/site.log" >&2; fail "the episode is not seen playing"; }

grep -q 'GET /media/s1e1.mp4' "$work/site.log" || fail "the episode's clip was not asked for"
# The hidden now-playing pane may ask a moment after the clip.
wait_for_site_log 'GET /CsplayList.asp?name_id=1 ' 10 \
  "the now-playing pane did not load the series page"
# The history gained the series' row, with the link as the site wrote it.
grep -qF "open://reelnet://http://127.0.0.1:$port/media/s1e1.mp4\$\$\$1\$\$\$" "$folder/p.htm" ||
  { cat "$folder/p.htm" >&2; fail "no history row in p.htm"; }
# The link was caught: no request of the site ever carried the private scheme.
! grep -qi 'reelnet' "$work/site.log" || fail "a reelnet link reached the site"

# The first episode ends; continuous play starts the second.
wait_for_site_log 'GET /media/s1e2.mp4' 40 "continuous play did not start the next episode"
kill -0 "$player" 2>/dev/null || fail "the player ended"
echo "PASS"
