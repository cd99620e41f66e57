#!/usr/bin/env bash
# Crash during list saves: the site's main page clicks a burst of episode links, each of
# which adds a history row and saves p.htm; the player is killed with kill -9 at a random
# moment, started again, and so on until 1,000 rows were saved (100 in the short version).
# After each kill the history must parse, hold every row it held before (old list) plus
# whole new rows (new list), and after the next start no temporary file of a save may be
# left beside it.
#   trials/list_saves.sh [--short] PROGRAM_FOLDER
source "$(dirname "$0")/lib.sh"

target=1000
[ "$short" = 1 ] && target=100
history="$prog/p.htm"
start_server site --history "$history"
for name in SITE TV STATS COMPANY AD HELP; do export "VELLORO_${name}_HOST=127.0.0.1:$server_port"; done

# Reads the history: "rows" and its titles top first, or "damaged" and why.
check_history() {
  python3 - "$history" <<'EOF'
import re, sys
head = ('<html><head><title></title><style type="text/css">*{margin:0;padding:0;border:0px;}'
        'body{overflow:auto;background:#212121;}')
data = open(sys.argv[1], 'rb').read()
try:
    text = data.decode('utf-8')
except UnicodeDecodeError:
    print('damaged not-utf8'); sys.exit()
if not text.startswith(head) or not text.endswith('\r\n') or text.count('\r\n') != 1:
    print('damaged head-or-end'); sys.exit()
if text.count('<TR') + text.count('<tr') != text.count('</TR>') + text.count('</tr>'):
    print('damaged rows-cut'); sys.exit()
titles = re.findall(r'<a title="(T\d{6}X)" href="open://reelnet:///nonexistent/\1\.mp4'
                    r'\$\$\$1\$\$\$\1e\$\$\$0">\1</a>', text, re.I)
if len(titles) != len(set(titles)):
    print('damaged duplicate-rows'); sys.exit()
print('rows', ' '.join(titles))
EOF
}

# Random delays (s) between the first save of a start and the kill.
mapfile -t delays < <(python3 -c 'import random; [print(round(random.uniform(0, 0.6), 3)) for _ in range(500)]')
saves=0
kills=0
temp_after_kill=0
damaged=0
lost=0
temp_left=0
seen=""   # the titles after the last check, top first
while [ "$saves" -lt "$target" ]; do
  touch "$work/start-mark"
  sleep 0.01
  start_player
  # Temporary files of earlier saves must be gone once the player has started.
  left=$(find "$prog" -maxdepth 1 -name '.*.??????' ! -newer "$work/start-mark" | wc -l)
  temp_left=$((temp_left + left))
  # The kill comes at a random moment once the saves have begun.
  for _ in $(seq 200); do
    [ "$history" -nt "$work/start-mark" ] && break
    sleep 0.05
  done
  sleep "${delays[$((kills % ${#delays[@]}))]}"
  stop_player
  kills=$((kills + 1))
  caught=$(find "$prog" -maxdepth 1 -name '.*.??????' -newer "$work/start-mark" | wc -l)
  temp_after_kill=$((temp_after_kill + caught))
  result=$(check_history)
  case "$result" in
    damaged*)
      damaged=$((damaged + 1))
      fault damaged-list "after kill $kills the history is ${result#damaged }"
      cp "$installed/p.htm" "$history"
      seen=""
      continue
      ;;
  esac
  now="${result#rows}"
  now="${now# }"
  # The old rows stay, in their order, below the new ones.
  if [ -n "$seen" ] && [[ " $now" != *" $seen" ]]; then
    lost=$((lost + 1))
    fault lost-rows "after kill $kills rows that were saved are gone"
  fi
  count=$(wc -w <<<"$now")
  saves=$((saves + count - $(wc -w <<<"$seen")))
  seen="$now"
done
# The start after the last kill.
touch "$work/start-mark"
sleep 0.01
start_player
left=$(find "$prog" -maxdepth 1 -name '.*.??????' ! -newer "$work/start-mark" | wc -l)
temp_left=$((temp_left + left))
stop_player
[ "$temp_left" -eq 0 ] || fault stale-temp-files "$temp_left temporary files of saves outlived a start"
figures "saves=$saves kills=$kills damaged=$damaged lost=$lost temp_files_after_kill=$temp_after_kill temp_files_after_start=$temp_left"
