#!/usr/bin/env bash
# Drives a program's window on the X server xvfb-run started for this test:
#   drive-window.sh SCENARIO WINDOW_TITLE PROGRAM [ARGS...]
# Input is sent only after the program logged "Window ready" and xdotool found its
# window (the battle-leaves scenario sends none: the program ends by itself). The scenario passes when the program logs what it expects and then, asked
# to quit with SIGTERM (SDL turns it into a window close), exits with status 0.
set -euo pipefail
scenario=$1
title=$2
shift 2

work=$(mktemp -d)
log=$work/stderr.log
"$@" 2>"$log" &
pid=$!
trap 'kill -TERM "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() {
  echo "FAIL ($scenario): $1"
  echo "--- program log ---"
  cat "$log"
  exit 1
}

# Waits up to 20 s (or the seconds given) for a log line holding the text.
wait_for() {
  local seconds=${2:-20}
  for _ in $(seq $((seconds * 10))); do
    if grep -qF "$1" "$log"; then return 0; fi
    kill -0 "$pid" 2>/dev/null || fail "the program ended before logging \"$1\""
    sleep 0.1
  done
  fail "no \"$1\" in the log after $seconds s"
}

# Waits up to 20 s for a log line matching the extended regular expression.
wait_for_match() {
  for _ in $(seq 200); do
    if grep -qE "$1" "$log"; then return 0; fi
    kill -0 "$pid" 2>/dev/null || fail "the program ended before logging $2"
    sleep 0.1
  done
  fail "no $2 in the log after 20 s"
}

wait_for "Window ready"

# A battle that cannot be set up leaves by itself, with the run's error status.
if [ "$scenario" = battle-leaves ]; then
  wait_for "the run ends"
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 2 ] || fail "the program exited with status $status, not 2"
  trap 'rm -rf "$work"' EXIT
  echo "PASS ($scenario)"
  exit 0
fi

window=$(xdotool search --sync --onlyvisible --name "^${title}\$" | head -n 1)

case $scenario in
  click)
    # Window pixels count from the top left.
    xdotool mousemove --window "$window" 180 170
    xdotool click 1
    wait_for "Button clicked"
    ;;
  key)
    xdotool mousemove --window "$window" 10 10
    xdotool windowfocus --sync "$window"
    xdotool key d
    wait_for "Key touch began at 90, 100"
    ;;
  screenshot)
    wait_for "Screenshot written to"
    shot=$(grep -o 'Screenshot written to .*' "$log" | head -n 1 | sed 's/^Screenshot written to //')
    [ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$shot is not a PNG file"
    ;;
  battle-shot)
    # Autoplay taps every player note; the shot is checked against the scene's layout. A
    # sanitized build draws slowly, so the shot's frame may come late.
    wait_for "Screenshot written to" 60
    shot=$(grep -o 'Screenshot written to .*' "$log" | head -n 1 | sed 's/^Screenshot written to //')
    "$BATTLE_SHOT_CHECK" "$shot" "$BATTLE_CONTENT" || fail "the screenshot $shot does not show the battle"
    wait_for_match '^\[info\] Lane [0-3]: PERFECT$' "a hit line"
    ;;
  battle-key)
    # Nobody else touches: D is lane 0's key, pressed until the battle judges it.
    wait_for "SongAudioLoadFinished"
    xdotool mousemove --window "$window" 10 10
    xdotool windowfocus --sync "$window"
    for _ in $(seq 100); do
      grep -qE '^\[info\] Lane 0: ' "$log" && break
      kill -0 "$pid" 2>/dev/null || fail "the program ended before a judged tap"
      xdotool key d
      sleep 0.2
    done
    wait_for_match '^\[info\] Lane 0: (PERFECT|GOOD|COOL|BAD|wrong tap)$' "a judged tap in lane 0"
    ! grep -qE '^\[info\] Lane [1-3]: ' "$log" || fail "D was judged in another lane"
    echo "judged: $(grep -m 1 -E '^\[info\] Lane 0: ' "$log")"
    ;;
  *)
    fail "unknown scenario $scenario"
    ;;
esac

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the program exited with status $status"
trap 'rm -rf "$work"' EXIT
echo "PASS ($scenario)"
