#!/usr/bin/env bash
# The updater against a server that drops the connection: the GET of a 1,000,000-byte file
# ends after 0, 1, 409599, 409600, 409601 and 999999 bytes, with and without
# Content-Length (the HEAD and the range requests of the progress pass tell the length),
# and a server that stops sending after 1,000 bytes. Each must end in a named failure
# within the time-outs (stall 15 s), with no success shown, the installed file as it was
# and nothing staged left. A whole file, served once, must succeed (the trial works).
# The short version tries 0, 409600 and 999999 without Content-Length, 1 with it, the
# stall and the whole file.
#   trials/update_drops.sh [--short] PROGRAM_FOLDER
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/updater_lib.sh"

size=1000000
cases=()
if [ "$short" = 1 ]; then
  cases=("--drop 0 --no-length" "--drop 409600 --no-length" "--drop $((size - 1)) --no-length"
         "--drop 1")
else
  for drop in 0 1 409599 409600 409601 $((size - 1)); do
    cases+=("--drop $drop" "--drop $drop --no-length")
  done
fi
cases+=("--stall-after 1000" "")

old="the file as installed before the trial"
tried=0 named=0 success_shown=0 damaged=0 slowest=0
for args in "${cases[@]}"; do
  printf '%s\n' "$old" >"$prog/trial.bin"
  # shellcheck disable=SC2086 # the case's arguments are words
  run_updater --size "$size" $args
  whole=0
  [ -z "$args" ] && whole=1
  if [ "$whole" = 1 ]; then
    python3 -c "import sys; sys.path.insert(0, '$trial_dir'); import trial_server as t; sys.stdout.buffer.write(t.body_of($size))" >"$work/whole.bin"
    if [ "$succeeded" != 1 ] || ! cmp -s "$prog/trial.bin" "$work/whole.bin"; then
      fault whole-file-refused "the whole file was not installed (box: ${box_text:-none})"
    fi
    continue
  fi
  tried=$((tried + 1))
  [ "$took_ms" -gt "$slowest" ] && slowest=$took_ms
  if [[ "$box_text" == *以下文件未能升级* && "$box_text" == *trial.bin* ]]; then
    named=$((named + 1))
  else
    fault failure-unnamed "[$args] no failure named (box: ${box_text:-none})"
  fi
  if [ "$succeeded" = 1 ] || [[ "$box_text" == *恭喜* ]]; then
    success_shown=$((success_shown + 1))
    fault false-success "[$args] reported as a success"
  fi
  if [ "$(cat "$prog/trial.bin")" != "$old" ] || [ -e "$prog/.update-staging" ]; then
    damaged=$((damaged + 1))
    fault files-changed "[$args] the installed file changed or staged files were left"
  fi
  # The stall time-out is 15 s; connecting may take 5 s more.
  [ "$took_ms" -le 25000 ] || fault slow-failure "[$args] took $took_ms ms to end"
done
figures "cuts_tried=$tried failures_named=$named success_shown=$success_shown files_changed=$damaged slowest_ms=$slowest"
