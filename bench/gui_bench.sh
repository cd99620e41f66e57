#!/usr/bin/env bash
# The installed player on the demo site, measured next to its peers in the same run; run
# by bench/run under Xvfb. Prints one "key value" line per figure and measures, never
# judges:
#   - the first start until the window shows and until the site gets the first page,
#     next to a window of six bare web views asking for the same page;
#   - CPU of the player (all its processes) while a 720p and a 1080p clip play, next to
#     Debian's mpv playing the same clip in a window of the player's size;
#   - proportional set size of the player and its web processes with the panes loaded and
#     a clip playing, next to six bare web views plus mpv playing the clip.
# Usage: gui_bench.sh BUILD_DIR SOURCE_DIR SITE_SERVER BARE_WEB_VIEWS MEDIA_DIR QUICK(0|1)
bare_views="$4" media="$5" quick="$6"
source "$(dirname "$0")/../tests/gui/installed_player_env.sh" "$1" "$2" "$3"

starts=4 cpu_seconds=12
[ "$quick" = 1 ] && starts=2 cpu_seconds=5

now_ms() { echo $(($(date +%s%N) / 1000000)); }
say() { echo "$1 $2"; }

# Every process of the tree under $1 (itself included).
tree_of() {
  local all
  all=$(ps -e -o pid=,ppid=)
  local found="$1" frontier="$1" next
  while [ -n "$frontier" ]; do
    next=""
    for p in $frontier; do
      next+=" $(awk -v p="$p" '$2 == p { print $1 }' <<<"$all")"
    done
    next=$(echo $next)
    found+=" $next"
    frontier="$next"
  done
  echo $found
}

# CPU ticks (user + system) of the processes given.
ticks_of() {
  local sum=0
  for p in "$@"; do
    [ -r "/proc/$p/stat" ] || continue
    sum=$((sum + $(sed 's/^.*) //' "/proc/$p/stat" | awk '{ print $12 + $13 }')))
  done
  echo "$sum"
}

# Percent of one core that the tree under $1 uses over $2 seconds.
cpu_percent() {
  local pids before after hz
  hz=$(getconf CLK_TCK)
  pids=$(tree_of "$1")
  before=$(ticks_of $pids)
  sleep "$2"
  after=$(ticks_of $pids)
  echo "$(((after - before) * 100 / hz / $2))"
}

# Proportional set size in MiB of the trees under the pids given.
pss_mib() {
  local kib=0 p
  for root in "$@"; do
    for p in $(tree_of "$root"); do
      [ -r "/proc/$p/smaps_rollup" ] || continue
      kib=$((kib + $(awk '/^Pss:/ { print $2 }' "/proc/$p/smaps_rollup")))
    done
  done
  echo "$((kib / 1024))"
}

stop_tree() {
  local pids
  pids=$(tree_of "$1")
  kill $pids 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 $pids 2>/dev/null || return 0
    sleep 0.1
  done
  kill -9 $pids 2>/dev/null || true
}

site_pages() { grep -c 'GET /.*\.html' "$work/site.log" || true; }

# Starts "$@" in the background ($started_pid) and waits for a visible window named
# $window_name and for the site's next page request; sets shown_ms and page_ms.
time_start() {
  local start pages_before window=""
  pages_before=$(site_pages)
  shown_ms="" page_ms=""
  start=$(now_ms)
  "$@" >>"$work/player.log" 2>&1 &
  started_pid=$!
  pids+=("$started_pid")
  for _ in $(seq 3000); do
    if [ -z "$shown_ms" ]; then
      window=$(xdotool search --onlyvisible --name "$window_name" 2>/dev/null | head -n 1 || true)
      [ -n "$window" ] && shown_ms=$(($(now_ms) - start))
    fi
    if [ -z "$page_ms" ] && [ "$(site_pages)" -gt "$pages_before" ]; then
      page_ms=$(($(now_ms) - start))
    fi
    [ -n "$shown_ms" ] && [ -n "$page_ms" ] && return 0
    sleep 0.005
  done
  fail "no window or no page request from $*"
}

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

folder="$work/Velloro"
install_player "$folder"
start_demo_site
main_page="http://127.0.0.1:$port/indexcs.html"

# Start-up. The first run warms the caches and is not counted.
player_shown="" player_page="" bare_shown="" bare_page=""
for run in $(seq 0 "$starts"); do
  window_name='^Corvina$'
  time_start bash -c "cd '$folder' && exec ./Velloro"
  [ "$run" -gt 0 ] && player_shown+=" $shown_ms" player_page+=" $page_ms"
  sleep 2
  stop_tree "$started_pid"
  window_name='^bare web views$'
  time_start "$bare_views" "$main_page" "$main_page" "$main_page" "$main_page" "$main_page" \
    "$main_page"
  [ "$run" -gt 0 ] && bare_shown+=" $shown_ms" bare_page+=" $page_ms"
  stop_tree "$started_pid"
done
say first_start_window_ms "$(echo "$player_shown" | median)"
say first_start_page_ms "$(echo "$player_page" | median)"
say bare_views_window_ms "$(echo "$bare_shown" | median)"
say bare_views_page_ms "$(echo "$bare_page" | median)"

# Playback. The clips are made once and kept in the media folder.
mkdir -p "$media"
for size in 1280x720 1920x1080; do
  clip="$media/clip-$size.mp4"
  if [ ! -s "$clip" ]; then
    ffmpeg -nostdin -loglevel error -f lavfi -i "testsrc2=size=$size:rate=25:duration=60" \
      -pix_fmt yuv420p -c:v libx264 -preset veryfast -an "$clip.part.mp4"
    mv "$clip.part.mp4" "$clip"
  fi
done

start_playing() {  # clip: the installed player, its panes loaded, then handed the clip
  local before
  before=$(grep -c 'GET /indexcs.html' "$work/site.log" || true)
  (cd "$folder" && exec ./Velloro) >>"$work/player.log" 2>&1 &
  player=$!
  pids+=("$player")
  for _ in $(seq 300); do
    [ "$(grep -c 'GET /indexcs.html' "$work/site.log" || true)" -ge $((before + 3)) ] && break
    sleep 0.1
  done
  sleep 2
  # A first start only shows the window; a later one hands its file over to play.
  (cd "$folder" && ./Velloro "$1") >>"$work/player.log" 2>&1
  sleep 4
}

pane_pages=""
for height in 720 1080; do
  clip="$media/clip-$(( height * 16 / 9 ))x$height.mp4"
  start_playing "$clip"
  window=$(xdotool search --onlyvisible --name '^Corvina$' | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  say "player_cpu_${height}p_percent" "$(cpu_percent "$player" "$cpu_seconds")"
  if [ "$height" = 720 ]; then
    say player_pss_mib "$(pss_mib "$player")"
    pane_pages=$(sed -n 's|.*GET \(/[^ ?]*\.html\).*|\1|p' "$work/site.log" | sort -u | head -n 6)
  fi
  stop_tree "$player"
  mpv --no-config --vo=gpu --gpu-sw=yes --ao=null --no-audio --keep-open=yes --no-keepaspect-window \
    --geometry="${WIDTH}x${HEIGHT}" "$clip" >>"$work/player.log" 2>&1 &
  mpv_pid=$!
  pids+=("$mpv_pid")
  sleep 3
  say "mpv_cpu_${height}p_percent" "$(cpu_percent "$mpv_pid" "$cpu_seconds")"
  if [ "$height" = 720 ]; then
    addresses=()
    for page in $pane_pages; do addresses+=("http://127.0.0.1:$port$page"); done
    while [ "${#addresses[@]}" -lt 6 ]; do addresses+=("$main_page"); done
    "$bare_views" "${addresses[@]}" >"$work/bare.out" 2>>"$work/player.log" &
    bare=$!
    pids+=("$bare")
    for _ in $(seq 300); do grep -q loaded "$work/bare.out" && break; sleep 0.1; done
    sleep 3
    say peer_pss_mib "$(pss_mib "$bare" "$mpv_pid")"
    stop_tree "$bare"
  fi
  stop_tree "$mpv_pid"
done
