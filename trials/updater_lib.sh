# The updater driven as a user would, for the updater trials (sourced after lib.sh):
#   run_updater SERVER_ARGS...
# starts trial_server.py update SERVER_ARGS, points Version.ini at it, starts Update,
# answers "yes" to its question, clicks "开始升级", and waits (at most 60 s) for the box at
# the end. It sets:
#   box_text     the text of that box (selected with the mouse), "" when none came
#   box_size     its size in pixels ("WxH")
#   took_ms      from the click to the box
#   succeeded    1 when the updater went on to start the program ("Orlenta")
export LC_ALL=C.UTF-8

# The program the updater starts at the end only leaves a mark.
printf '#!/bin/sh\ntouch "$(dirname "$0")/orlenta.ran"\n' >"$prog/Orlenta"
chmod +x "$prog/Orlenta"

# The first visible window of `pid` whose name matches `pattern`, waited for `tenths`.
window_of() {
  local pid="$1" pattern="$2" tenths="$3" w name
  for _ in $(seq "$tenths"); do
    for w in $(xdotool search --onlyvisible --pid "$pid" '' 2>/dev/null || true); do
      name=$(xdotool getwindowname "$w" 2>/dev/null || true)
      if [[ "$name" =~ $pattern ]]; then
        echo "$w"
        return 0
      fi
    done
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# The text of a message box, selected with the mouse as a user would (from the first
# character, right of the icon, to past the end) and read from the X selection.
box_text_of() {
  local box="$1" width height y text
  width=$(xdotool getwindowgeometry "$box" | awk '/Geometry/ {split($2, s, "x"); print s[1]}')
  height=$(xdotool getwindowgeometry "$box" | awk '/Geometry/ {split($2, s, "x"); print s[2]}')
  for y in 14 24 34; do
    printf '' | xclip -selection primary
    xdotool mousemove --window "$box" 62 "$y" mousedown 1 sleep 0.1 \
      mousemove --window "$box" $((width / 2)) $((height / 2)) sleep 0.1 \
      mousemove --window "$box" $((width - 8)) $((height - 48)) sleep 0.1 mouseup 1
    sleep 0.2
    text=$(xclip -o -selection primary 2>/dev/null || true)
    [ -n "$text" ] && break
  done
  printf '%s' "$text"
}

run_updater() {
  start_server update "$@"
  printf '[Version1]\r\nVersion=2026.12.1\r\nupdate=http://127.0.0.1:%s\r\n' "$server_port" \
    >"$prog/Version.ini"
  rm -f "$prog/orlenta.ran"
  box_text="" box_size="" took_ms=0 succeeded=0
  (cd "$prog" && exec ./Update) >>"$work/update.log" 2>&1 &
  local update=$! question main box
  pids+=("$update")
  if question=$(window_of "$update" '^update\.player$' 100); then
    xdotool windowfocus --sync "$question" key Return
  fi
  if main=$(window_of "$update" '升级程序\.\.\.$' 100); then
    xdotool mousemove --window "$main" 366 191 click 1
  fi
  local start
  start=$(now_ms)
  if box=$(window_of "$update" '^播放器升级程序$' 600); then
    took_ms=$(($(now_ms) - start))
    box_size=$(xdotool getwindowgeometry "$box" | awk '/Geometry/ {print $2}')
    box_text=$(box_text_of "$box")
    xdotool windowfocus --sync "$box" key Return
  else
    took_ms=$(($(now_ms) - start))
  fi
  for _ in $(seq 30); do
    [ -e "$prog/orlenta.ran" ] && break
    kill -0 "$update" 2>/dev/null || break
    sleep 0.1
  done
  [ -e "$prog/orlenta.ran" ] && succeeded=1
  kill -9 "$update" 2>/dev/null || true
  wait "$update" 2>/dev/null || true
  stop_server
}
