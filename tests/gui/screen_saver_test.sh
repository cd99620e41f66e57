#!/usr/bin/env bash
# The screen stays awake while a video plays in the installed player, and only then: on a
# private session bus a screen-saver service of the test's own records the player's
# Inhibit and UnInhibit calls while the player plays a clip (held), is paused (released),
# plays on (held), is stopped (released), plays a clip to its end (released), plays sound
# alone (never held) and quits while a clip plays (the service drops the hold as the
# player leaves the bus).
# Usage: screen_saver_test.sh BUILD_DIR SOURCE_DIR SITE_SERVER FAKE_SCREEN_SAVER
if [ -z "${VELLORO_PRIVATE_BUS:-}" ]; then
  VELLORO_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
fake_screen_saver="$4"
source "$(dirname "$0")/installed_player_env.sh"

"$fake_screen_saver" >"$work/saver.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q '^ready' "$work/saver.log" && break; sleep 0.1; done
grep -q '^ready' "$work/saver.log" || fail "the test's screen-saver service did not start"

# This machine may have no sound card: ALSA's default device of the player's home takes
# the sound and drops it, so sound alone really plays.
export HOME="$work/home"
mkdir -p "$HOME"
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"

folder="$work/Velloro"
install_player "$folder"
ffmpeg -loglevel error -f lavfi -i "testsrc=size=320x240:rate=25:duration=60" \
  -pix_fmt yuv420p -c:v libx264 "$work/film.mp4"
ffmpeg -loglevel error -f lavfi -i "testsrc=size=320x240:rate=25:duration=4" \
  -pix_fmt yuv420p -c:v libx264 "$work/short.mp4"
ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=30" "$work/sound.mp3"
start_demo_site
start_player "$folder"

held() { [ "$(grep '^held' "$work/saver.log" | tail -n 1)" = "held $1" ]; }
# expect_held N SECONDS WHAT: waits until the service holds N inhibits.
expect_held() {
  for _ in $(seq $(($2 * 10))); do
    held "$1" && { echo "ok: $3"; return 0; }
    sleep 0.1
  done
  cat "$work/saver.log" >&2
  fail "$3 (status $(pc status))"
}
hand_over() { (cd "$folder" && ./Velloro "$1"); }

hand_over "$work/film.mp4"
expect_held 1 30 "a playing video holds the screen awake"
grep -q '^inhibit [0-9]* Corvina ' "$work/saver.log" || fail "the inhibit does not name the player"
shot="$build/tests/gui/screen_saver.png"
import -window root "$shot"
echo "screenshot: $shot"
pc pause
expect_held 0 10 "pause releases it"
pc play
expect_held 1 10 "playing on holds it again"
pc stop
expect_held 0 10 "stop releases it"
hand_over "$work/short.mp4"
expect_held 1 30 "the next video holds it"
expect_held 0 30 "the end of the video releases it"

hand_over "$work/sound.mp3"
for _ in $(seq 100); do [ "$(pc status)" = Playing ] && break; sleep 0.1; done
[ "$(pc status)" = Playing ] || fail "the sound does not play: $(pc status)"
sleep 2
held 0 || fail "sound alone holds the screen awake"
echo "ok: sound alone does not hold it"

hand_over "$work/film.mp4"
expect_held 1 30 "a video holds it once more"
kill -9 "$player"
expect_held 0 10 "quitting releases it"
grep -q '^uninhibit' "$work/saver.log" || fail "no UnInhibit call was seen"
echo "PASS"
