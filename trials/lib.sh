# Shared set-up of the trials; sourced by each trial with its arguments:
#   [--short] PROGRAM_FOLDER
# PROGRAM_FOLDER is an installed program folder (cmake --install build/dev --prefix DIR).
# A trial never touches it: it works on a copy in a scratch folder, with a private
# $XDG_RUNTIME_DIR, and under Xvfb when no display is set. It gives:
#   short                1 for the short version (the test command), else 0
#   work, prog           the scratch folder and the program folder copied into it
#   figures TEXT         prints the trial's one line: its name, TEXT and the verdict, and
#                        ends with 1 when any `fault` was noted
#   fault TAG TEXT       notes a fault (printed on stderr); TAG names its kind
#   start_server ARGS    trial_server.py with ARGS ($server_port, $server_pid)
#   start_player         the player in $prog, waited for until its window shows
#                        ($player, $window); fails the trial when it does not come
#   stop_player          kill -9 of the player, waited for
#   fd_count PID, rss_kb PID
set -euo pipefail

trial_name="$(basename "$0" .sh)"
trial_dir="$(cd "$(dirname "$0")" && pwd)"
short=0
if [ "${1:-}" = "--short" ]; then
  short=1
  shift
fi
if [ $# -ne 1 ] || [ ! -x "$1/Velloro" ]; then
  echo "usage: $0 [--short] PROGRAM_FOLDER (an installed program folder)" >&2
  exit 2
fi
installed="$(cd "$1" && pwd)"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" $([ "$short" = 1 ] && echo --short) "$installed"
fi

work="$(mktemp -d)"
prog="$work/prog"
pids=()
faults=0
trial_cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap trial_cleanup EXIT

cp -a "$installed" "$prog"
mkdir -p "$work/run"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" QTWEBENGINE_DISABLE_SANDBOX=1
# Every host of the deployment points at a closed port until a trial serves one.
closed_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
for name in SITE TV UPDATE STATS COMPANY AD HELP; do export "VELLORO_${name}_HOST=127.0.0.1:$closed_port"; done

# A fault's tag named in $VELLORO_TRIAL_PENDING (blank-separated) is a known fault whose
# fix is under way: it is printed and counted, but does not fail the trial.
pending=""
fault() {
  local tag="$1"
  shift
  if [[ " ${VELLORO_TRIAL_PENDING:-} " == *" $tag "* ]]; then
    echo "$trial_name: known fault [$tag]: $*" >&2
    [[ " $pending " == *" $tag "* ]] || pending="${pending:+$pending }$tag"
    return 0
  fi
  echo "$trial_name: FAULT [$tag]: $*" >&2
  faults=$((faults + 1))
}

figures() {
  local verdict=ok
  [ -z "$pending" ] || verdict="ok except known faults ($pending)"
  [ "$faults" -eq 0 ] || verdict="FAULTS=$faults"
  echo "$trial_name: $* => $verdict"
  [ "$faults" -eq 0 ]
}

start_server() {
  python3 "$trial_dir/trial_server.py" "$@" >"$work/server.port" 2>>"$work/server.log" &
  server_pid=$!
  pids+=("$server_pid")
  server_port=""
  for _ in $(seq 300); do
    server_port=$(head -n 1 "$work/server.port" 2>/dev/null || true)
    [ -n "$server_port" ] && return 0
    sleep 0.05
  done
  echo "$trial_name: the trial server did not start" >&2
  exit 2
}

stop_server() {
  kill -9 "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
}

start_player() {
  (cd "$prog" && exec ./Velloro) >>"$work/player.log" 2>&1 &
  player=$!
  pids+=("$player")
  window=""
  for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --pid "$player" --name '^Corvina$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && return 0
    kill -0 "$player" 2>/dev/null || break
    sleep 0.05
  done
  echo "$trial_name: the player did not show its window" >&2
  tail -n 20 "$work/player.log" >&2
  exit 2
}

stop_player() {
  kill -9 "$player" 2>/dev/null || true
  wait "$player" 2>/dev/null || true
}

fd_count() { ls "/proc/$1/fd" 2>/dev/null | wc -l; }
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
now_ms() { date +%s%3N; }
