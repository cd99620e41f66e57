#!/usr/bin/env bash
# Generates the demo site's clips: for every series of demo/catalog.tsv, episodes
# s<id>e1.mp4 … s<id>e4.mp4 (10 s, 640x360, H.264 + AAC): a test pattern on the series'
# colour with its title and episode burnt in. Existing clips are kept.
# Usage: scripts/demo-media.sh [output folder]   (default build/demo-media)
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:-build/demo-media}"
episodes=4
seconds=10
mkdir -p "$out"

# A CJK font makes the Chinese titles readable; without one the clips carry plain labels.
font="$(fc-list ':lang=zh' file 2>/dev/null | sed -n 's/: *$//p' | sort | head -n 1 || true)"
latin="$(fc-match -f '%{file}' 'DejaVu Sans:bold' 2>/dev/null || true)"

text_filter() {  # text font size y
  local text="${1//:/\\:}" fontopt=""
  [ -n "$2" ] && fontopt="fontfile='$2':"
  printf "drawtext=%stext='%s':fontsize=%s:fontcolor=white:x=(w-text_w)/2:y=%s:shadowcolor=black@0.6:shadowx=2:shadowy=2" \
    "$fontopt" "$text" "$3" "$4"
}

while IFS=$'\t' read -r id title kind colour summary; do
  [[ -z "$id" || "$id" == \#* ]] && continue
  for ((e = 1; e <= episodes; e++)); do
    file="$out/s${id}e${e}.mp4"
    [ -s "$file" ] && continue
    if [ -n "$font" ]; then
      line1="$(text_filter "$title" "$font" 34 250)"
      line2="$(text_filter "第${e}集" "$font" 22 296)"
    else
      line1="$(text_filter "Series ${id}" "$latin" 34 250)"
      line2="$(text_filter "Episode ${e}" "$latin" 22 296)"
    fi
    clock="drawtext=${latin:+fontfile='$latin':}text='%{pts\\:hms}':fontsize=16:fontcolor=white@0.8:x=w-text_w-16:y=16"
    echo "demo-media: $file"
    ffmpeg -nostdin -hide_banner -loglevel error -y \
      -f lavfi -i "color=c=${colour}:s=640x360:r=25:d=${seconds}" \
      -f lavfi -i "testsrc2=s=352x198:r=25:d=${seconds}" \
      -f lavfi -i "sine=frequency=$((330 + 110 * e)):sample_rate=44100:duration=${seconds}" \
      -filter_complex "[1]drawbox=c=white@0.9:t=2[p];[0][p]overlay=144:30,${line1},${line2},${clock}[v]" \
      -map "[v]" -map 2:a -c:v libx264 -preset veryfast -pix_fmt yuv420p -profile:v main \
      -c:a aac -b:a 96k -ac 2 -movflags +faststart -shortest "$file"
  done
done < demo/catalog.tsv
