#!/usr/bin/env bash
# A site host that accepts every connection and never answers (every host of the
# deployment points at it): the window must still appear, and the hand-over link must
# answer a second start while the site's requests hang.
#   trials/stalled_site.sh [--short] PROGRAM_FOLDER
source "$(dirname "$0")/lib.sh"

start_server stall
for name in SITE TV UPDATE STATS COMPANY AD HELP; do export "VELLORO_${name}_HOST=127.0.0.1:$server_port"; done

second_start() {
  local t
  t=$(now_ms)
  (cd "$prog" && timeout 10 ./Velloro) >/dev/null 2>&1 || true
  echo $(($(now_ms) - t))
}

# A second start while the first one loads, measured beside the wait for its window.
t0=$(now_ms)
(sleep 2 && second_start >"$work/loading_start_ms") &
loader=$!
start_player
window_ms=$(($(now_ms) - t0))
wait "$loader" 2>/dev/null || true
loading_ms=$(cat "$work/loading_start_ms")
first_ms=$(second_start)
rounds=5
[ "$short" = 1 ] && rounds=2
slowest=$first_ms
for _ in $(seq "$rounds"); do
  sleep 1
  ms=$(second_start)
  [ "$ms" -gt "$slowest" ] && slowest=$ms
done
alive=1
kill -0 "$player" 2>/dev/null || alive=0
[ "$alive" = 1 ] || fault player-ended "the player ended"
[ "$window_ms" -le 8000 ] || fault slow-window "the window took $window_ms ms"
# A second start that is not answered gives up after about a second.
[ "$slowest" -le 900 ] || fault link-blocked "a second start waited $slowest ms for the link"
[ "$loading_ms" -le 900 ] || fault link-blocked-while-loading "a second start while the player loaded waited $loading_ms ms"
figures "window_ms=$window_ms start_while_loading_ms=$loading_ms second_starts=$((rounds + 1)) slowest_start_ms=$slowest alive=$alive"
