#!/usr/bin/env bash
# The installed player on the demo site, as a user starts it: a program folder laid out
# by `cmake --install`, the demo site on a loopback port, the player started, then
# started again with a clip whose path holds a blank. The second start must hand over
# and end at once, the running player must play the clip where it can be seen, and the
# statistics request must reach the site. A screenshot is kept in the build folder.
# Usage: installed_player_test.sh BUILD_DIR SOURCE_DIR SITE_SERVER
source "$(dirname "$0")/installed_player_env.sh"

folder="$work/Velloro folder"
install_player "$folder"
mkdir -p "$work/clips with blanks"
clip="$work/clips with blanks/demo clip.mp4"
ffmpeg -loglevel error -f lavfi -i "testsrc=size=320x240:rate=25:duration=20" \
  -pix_fmt yuv420p -c:v libx264 "$clip"
start_demo_site
start_player "$folder"

# A later start hands its command line over and ends without a window of its own.
started=$(date +%s%N)
(cd "$folder" && timeout 5 ./Velloro "$clip") || fail "the second start did not end by itself"
elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
echo "second start ended after ${elapsed_ms} ms"
[ "$(xdotool search --onlyvisible --name '^Corvina$' | wc -l)" -eq 1 ] || fail "a second window"
kill -0 "$player" 2>/dev/null || fail "the first player ended"

# The clip plays in the video area: its test pattern is far from the dark of an empty one.
eval "$(xdotool getwindowgeometry --shell "$window")"
shot="$build/tests/gui/installed_player.png"
spread=0
for _ in $(seq 30); do
  sleep 0.5
  import -window root "$shot"
  spread=$(convert "$shot" -crop "600x300+$((X + 40))+$((Y + 80))" \
    -format '%[fx:int(1000*standard_deviation)]' info:)
  [ "$spread" -gt 100 ] && break
done
echo "screenshot: $shot (spread $spread)"
[ "$spread" -gt 100 ] || fail "the handed-over clip is not seen playing"

# The hidden statistics pane sends its request when the web engine gets to it (its first
# start may be slow on a busy machine).
wait_for_site_log '\[beacon\] cms=tideglen key=-\?[0-9]\+' 30 "no statistics request"
echo "$found"
echo "PASS"
