#!/usr/bin/env bash
# The whole picture shows in the installed player: a clip whose top and bottom tenths are
# coloured bands (red above, blue below, green between), opened with the open-file button
# of the transport row, must show both bands at the same height and the letterbox shared
# above and below, in the default window and again after the window was resized. Read
# along the middle column of the video area in a screenshot of each; both screenshots are
# kept in the build folder.
# Usage: video_fit_test.sh BUILD_DIR SOURCE_DIR SITE_SERVER
source "$(dirname "$0")/installed_player_env.sh"

folder="$work/Velloro"
install_player "$folder"
clip="$work/media/bands.mp4"
ffmpeg -loglevel error -f lavfi -i "color=c=0x00C000:size=640x360:rate=25:duration=60" \
  -vf "drawbox=x=0:y=0:w=640:h=36:color=0xFF0000:t=fill,drawbox=x=0:y=324:w=640:h=36:color=0x0000FF:t=fill" \
  -pix_fmt yuv420p -c:v libx264 -preset ultrafast "$clip"
start_demo_site
start_player "$folder"
eval "$(xdotool getwindowgeometry --shell "$window")"

# The site probe has answered once the main page was asked for the second time; what it
# starts must not race the clip.
for _ in $(seq 200); do
  [ "$(grep -c 'GET /indexcs.html' "$work/site.log")" -ge 3 ] && break
  sleep 0.1
done
sleep 2

# The open-file button (right of the transport row), then the clip's path typed into the
# file dialog.
xdotool mousemove --sync $((X + WIDTH - 50)) $((Y + HEIGHT - 21)) click 1
dialog=""
for _ in $(seq 100); do
  dialog=$(xdotool search --onlyvisible --pid "$player" --name . 2>/dev/null | grep -vx "$window" | head -n 1 || true)
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || fail "the open-file button showed no dialog"
sleep 1
xdotool windowfocus --sync "$dialog" type --delay 10 "$clip"
xdotool key --delay 50 Return

# Runs of one kind of pixel along column x of the window, from the title bar (the video
# area starts 37 px below the window's top) down to the bottom of the window:
# k = black, r = red, g = green, b = blue, o = anything else (the title bar, the strip).
runs_of_column() {
  local shot="$1" x="$2" top="$3" height="$4"
  convert "$shot" -crop "1x${height}+${x}+${top}" +repage txt:- |
    awk -F'[(),]+' 'NR > 1 {
      r = $3 + 0; g = $4 + 0; b = $5 + 0
      if (r < 12 && g < 12 && b < 12) k = "k"
      else if (r > 180 && g < 70 && b < 70) k = "r"
      else if (g > 140 && r < 70 && b < 70) k = "g"
      else if (b > 180 && r < 70 && g < 70) k = "b"
      else k = "o"
      if (k == last) n++; else { if (last != "") printf "%s%d ", last, n; last = k; n = 1 }
    } END { printf "%s%d\n", last, n }'
}

# Checks one screenshot of the window: after the title bar, "k<top> r<band> g<..> b<band>
# k<bottom>" must come first, bands within a pixel, bars within two.
check_bands() {
  local name="$1" shot="$build/tests/gui/$1.png" runs="" verdict=""
  eval "$(xdotool getwindowgeometry --shell "$window")"
  for _ in $(seq 60); do
    sleep 0.5
    import -window root "$shot"
    # The middle of the video area: the window less the side bar (206 px) is its width.
    runs=$(runs_of_column "$shot" $((X + (WIDTH - 206) / 2)) $((Y + 30)) $((HEIGHT - 30)))
    # The edges between bands blend two colours over a row or so: leave out runs of 2.
    verdict=$(echo "$runs" | tr ' ' '\n' | awk '
      NR == 1 && /^o/ { next } /^o[12]$/ { next } { kind = substr($0, 1, 1); n = substr($0, 2) + 0
        if (kind == last) { len[i] += n; next } i++; k[i] = kind; len[i] = n; last = kind }
      END {
        if (k[1] != "k" || k[2] != "r" || k[3] != "g" || k[4] != "b" || k[5] != "k") { print "order"; exit }
        d1 = len[2] - len[4]; d2 = len[1] - len[5]
        if (d1 < 0) d1 = -d1; if (d2 < 0) d2 = -d2
        printf "bar above %d, red %d, green %d, blue %d, bar below %d: ", len[1], len[2], len[3], len[4], len[5]
        print (d1 <= 1 && d2 <= 2 && len[2] > 20) ? "ok" : "uneven"
      }')
    case "$verdict" in *ok) break ;; esac
  done
  echo "screenshot: $shot ($WIDTH x $HEIGHT window; $verdict; runs $runs)"
  case "$verdict" in *ok) ;; *) fail "the picture is not shown whole and centred in $name" ;; esac
}

check_bands video_fit_default
xdotool windowsize --sync "$window" 1200 760 || xdotool windowsize "$window" 1200 760
sleep 1
check_bands video_fit_resized
kill -0 "$player" 2>/dev/null || fail "the player ended"
echo "PASS"
