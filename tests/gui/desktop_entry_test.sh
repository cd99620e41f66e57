#!/usr/bin/env bash
# The player on the desktop, as a user installs and opens it: the program folder laid out
# by `cmake --install` carries a valid desktop entry, the icon in every hicolor size and a
# MIME package; install-desktop-entry.sh puts them into the user's data folder; every
# extension the player takes (but "dat") resolves to a type the entry lists; and opening
# files through the desktop's opener (gio open) first starts the player, then hands the
# next file to it, which plays it where it can be seen. A screenshot is kept in the build
# folder.
# Usage: desktop_entry_test.sh BUILD_DIR SOURCE_DIR SITE_SERVER
source "$(dirname "$0")/installed_player_env.sh"

folder="$work/Velloro folder"
install_player "$folder"
share="$folder/share"
entry="$share/applications/velloro.desktop"

desktop-file-validate "$entry" || fail "the desktop entry does not validate"
grep -qxF "Exec=\"$folder/Velloro\" %f" "$entry" || fail "the entry does not start the installed launcher: $(grep ^Exec "$entry")"
grep -qxF "Name=Corvina" "$entry" || fail "the entry is not named Corvina"
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$share/icons/hicolor/${size}x${size}/apps/velloro.png"
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "no ${size}x${size} icon"
done
[ -s "$share/icons/hicolor/scalable/apps/velloro.svg" ] || fail "no scalable icon"

# The documented command installs it for the current user only.
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
export XDG_DATA_DIRS="/usr/local/share:/usr/share"
mkdir -p "$HOME"
"$folder/install-desktop-entry.sh" || fail "install-desktop-entry.sh failed"
cmp -s "$entry" "$XDG_DATA_HOME/applications/velloro.desktop" || fail "the entry is not in the user's applications"
[ -s "$XDG_DATA_HOME/icons/hicolor/48x48/apps/velloro.png" ] || fail "the icons are not in the user's theme"

# Each extension the player takes, through the desktop's type guess, lands on a type the
# entry handles.
types=";$(sed -n 's/^MimeType=//p' "$entry")"
mkdir -p "$work/typed"
for ext in mp3 wma rm mid wav rmvb mpg avi mp4 ape swf mpeg vob mpe m4p aif amr 3gp mov asf mpa flv '!mv' qsed torrent; do
  head -c 512 /dev/urandom >"$work/typed/x.$ext"
  type=$(gio info -a standard::content-type "$work/typed/x.$ext" | sed -n 's/.*content-type: //p')
  [[ "$types" == *";$type;"* ]] || fail "a .$ext file is $type, which the entry does not list"
done

# The opener starts the player when none runs (the first start plays nothing: it never
# reads its own command line), then hands the next file to the running one.
start_demo_site
ffmpeg -loglevel error -f lavfi -i "testsrc=size=320x240:rate=25:duration=20" \
  -pix_fmt yuv420p -c:v libx264 "$work/first clip.mp4"
cp "$work/first clip.mp4" "$work/second clip.mp4"
gio mime video/mp4 velloro.desktop >/dev/null || fail "cannot make the entry the handler of video/mp4"
gio open "$work/first clip.mp4" >"$work/player.log" 2>&1 || fail "gio open failed"
window=""
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^Corvina$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "gio open did not start the player"
player=$(xdotool getwindowpid "$window")
pids+=("$player")
[ "$(readlink "/proc/$player/cwd")" = "$folder" ] || fail "the player does not run in its program folder"

gio open "$work/second clip.mp4" || fail "gio open of a second file failed"
eval "$(xdotool getwindowgeometry --shell "$window")"
shot="$build/tests/gui/desktop_entry.png"
spread=0
for _ in $(seq 60); do
  sleep 0.5
  import -window root "$shot"
  spread=$(convert "$shot" -crop "600x300+$((X + 40))+$((Y + 80))" \
    -format '%[fx:int(1000*standard_deviation)]' info:)
  [ "$spread" -gt 100 ] && break
done
echo "screenshot: $shot (spread $spread)"
[ "$spread" -gt 100 ] || fail "the file opened through the desktop is not seen playing"
[ "$(xdotool search --onlyvisible --name '^Corvina$' | wc -l)" -eq 1 ] || fail "a second window"
kill -0 "$player" 2>/dev/null || fail "the first player ended"
echo "PASS"
