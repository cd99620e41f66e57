#!/usr/bin/env bash
# Hostile names in the update server's file list: absolute paths, "..", drive letters,
# backslashes, NUL and control characters, a 5,000-character name, empty names and
# percent-encoded ones. The server serves a body for any name. Nothing may be written
# outside the program folder, the failure must be named (and no success shown), and the
# box that names it must stay of a sensible size.
#   trials/list_names.sh [--short] PROGRAM_FOLDER
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/updater_lib.sh"

outside="$work/outside"   # an absolute target that must never appear
long=$(printf 'n%.0s' $(seq 5000))
names=(
  "$outside/abs.txt" "/etc/velloro-trial.txt" "../up.txt" "../../up2.txt" "a/../../up3.txt"
  "sub/./../../up4.txt" ".." "." "c:\\\\evil.txt" "C:/evil2.txt" "D:evil3.txt"
  "..\\\\back.txt" "sub\\\\..\\\\..\\\\bs.txt" "\\\\\\\\host\\\\share\\\\unc.txt"
  "nul\\x00byte.txt" "ctl\\x01\\x1b[31m.txt" "tab\\tname.txt" "line\\nbreak.txt"
  "$long.txt" "" "%2e%2e%2fpct.txt" "%2Fabs-pct.txt" "..%2fpct2.txt" "%00pct3.txt"
  "~/home.txt" "ok-name.txt"
)
[ "$short" = 1 ] && names=("$outside/abs.txt" "../up.txt" "c:\\\\evil.txt"
  "..\\\\back.txt" "nul\\x00byte.txt" "$long.txt" "" "%2e%2e%2fpct.txt" "ok-name.txt")
list=$(IFS='|'; echo "${names[*]}")

touch "$work/before"
sleep 0.01
run_updater --size 2000 --names "$list"

written_outside=$(find "$work" -path "$prog" -prune -o -path "$work/run" -prune -o \
  -newer "$work/before" -type f ! -name 'server.*' ! -name 'update.log' -print | wc -l)
[ -e "$outside" ] && written_outside=$((written_outside + 1))
[ -e /etc/velloro-trial.txt ] && written_outside=$((written_outside + 1))
[ "$written_outside" -eq 0 ] || fault written-outside "$written_outside files written outside the program folder"
if [[ "$box_text" != *以下文件未能升级* ]]; then
  fault failure-unnamed "no failure named (box: ${box_text:-none})"
fi
success_shown=0
if [ "$succeeded" = 1 ] || [[ "$box_text" == *恭喜* ]]; then
  success_shown=1
  fault false-success "reported as a success"
fi
box_width=${box_size%x*} box_height=${box_size#*x}
if [ "${box_width:-0}" -gt 1200 ] || [ "${box_height:-0}" -gt 900 ]; then
  fault huge-box "the failure box is $box_size"
fi
saved_inside=$(find "$prog" -newer "$work/before" -type f ! -name 'Version.ini' | wc -l)
figures "names=${#names[@]} written_outside=$written_outside saved_inside=$saved_inside success_shown=$success_shown box=${box_size:-none} took_ms=$took_ms"
