#!/usr/bin/env bash
# A flood on the hand-over link of a running player: 1,000 rapid second starts (100 in the
# short version), in turn without a file, with a media file and with a file the player
# does not take; then garbage frames, oversized frames and silent connections on the
# link's socket. The player must stay alive, a second start must still get through while
# silent connections hang on the link, and its descriptors and memory must stay flat.
#   trials/link_flood.sh [--short] PROGRAM_FOLDER
source "$(dirname "$0")/lib.sh"

starts=1002
[ "$short" = 1 ] && starts=99
: >"$work/clip.mp4"
: >"$work/bad.xyz"

start_player
# The player's memory settles over the first hundred or so films it is handed (about
# 120 MB more, measured: 277, 395, 414, 426, 416 MB after each hundred): the figures start
# from a player that has been handed a hundred.
for _ in $(seq 100); do
  (cd "$prog" && exec timeout 10 ./Velloro "$work/clip.mp4") >/dev/null 2>&1 || true
done
sleep 3
fd_before=$(fd_count "$player")
rss_before=$(rss_kb "$player")
socket=$(find "$work/run" -type s | head -n 1)
if [ -z "$socket" ]; then
  fault no-link "no link socket"
  figures "socket=none"
  exit 1
fi

# One second start; prints how long it took (ms).
second_start() {
  local t0
  t0=$(now_ms)
  (cd "$prog" && timeout 10 ./Velloro "$@") >/dev/null 2>&1 || true
  echo $(($(now_ms) - t0))
}

# Waits for the second starts that are under way.
wait_jobs() {
  local j
  for j in $(jobs -p); do
    [ "$j" = "$player" ] || wait "$j" 2>/dev/null || true
  done
}

# Rapid second starts with the given arguments, ten at a time; then the player's figures.
flood() {
  local i
  for i in $(seq $((starts / 3))); do
    (cd "$prog" && exec timeout 10 ./Velloro "$@") >/dev/null 2>&1 &
    [ $((i % 10)) -ne 0 ] || wait_jobs
  done
  wait_jobs
  sleep 1
  echo "$(fd_count "$player")/$(($(rss_kb "$player") / 1024))"
}

t0=$(now_ms)
after_plain=$(flood)
after_media=$(flood "$work/clip.mp4")
after_refused=$(flood "$work/bad.xyz")
starts_ms=$(($(now_ms) - t0))

# Garbage, oversized frames and silent connections.
python3 - "$socket" <<'EOF' &
import os, socket, sys, time, random
path = sys.argv[1]
def connect():
    s = socket.socket(socket.AF_UNIX)
    s.settimeout(5)
    s.connect(path)
    return s
random.seed(7)
for i in range(200):  # garbage
    try:
        s = connect(); s.sendall(os.urandom(random.randint(1, 4096))); s.close()
    except OSError:
        pass
for i in range(20):  # a frame that announces 2 GB and sends 1 MB of it
    try:
        s = connect(); s.sendall(b"\x7f\xff\xff\xff" + b"EXEC\0" + b"x" * (1 << 20)); s.close()
    except OSError:
        pass
silent = []
for i in range(50):  # connections that never say anything
    try:
        silent.append(connect())
    except OSError:
        pass
time.sleep(4)
for s in silent:
    s.close()
EOF
abuse=$!
sleep 1.5
during_silent_ms=$(second_start)
wait "$abuse" 2>/dev/null || true
sleep 3
after_ms=$(second_start)

alive=1
kill -0 "$player" 2>/dev/null || alive=0
fd_after=$(fd_count "$player")
rss_after=$(rss_kb "$player")
boxes=$(xdotool search --onlyvisible --pid "$player" --name '^错误!$' 2>/dev/null | wc -l || true)
[ "$alive" = 1 ] || fault player-ended "the player ended"
[ $((fd_after - fd_before)) -le 10 ] || fault link-descriptors "descriptors grew from $fd_before to $fd_after"
[ $((rss_after - rss_before)) -le 65536 ] || fault memory-growth "memory grew from $((rss_before / 1024)) MB to $((rss_after / 1024)) MB"
[ "$during_silent_ms" -le 2000 ] || fault link-blocked "a second start took $during_silent_ms ms while silent connections hung on the link"
[ "$after_ms" -le 2000 ] || fault link-blocked "a second start took $after_ms ms after the flood"
figures "starts=$starts in_ms=$starts_ms fds/rss_mb: start=$fd_before/$((rss_before / 1024)) no_file=$after_plain media=$after_media refused_file=$after_refused end=$fd_after/$((rss_after / 1024)) alive=$alive start_during_silent_ms=$during_silent_ms start_after_ms=$after_ms error_boxes=$boxes"
