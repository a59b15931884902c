#!/usr/bin/env bash
# Starts the program with ./scripts/run, the README's first command, on a
# private virtual screen; checks that its window shows, with its title and
# its contents drawn, then ends it. Every wait has a limit, so a slow machine
# passes and a broken start fails instead of hanging.
set -euo pipefail
cd "$(dirname "$0")/.."

title='VASTRELO # 1 KESTIA, LUVEN Y GRISOL'
orange='srgb(255,192,128)' # the window's background

# The server must not reset when the look-ups below disconnect: it would
# drop the program if it connected just then.
if [ "${1:-}" != "--on-this-display" ]; then
  exec timeout --kill-after=10 420 \
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$0" --on-this-display
fi

log=$(mktemp)
shot=$(mktemp --suffix=.png)
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
  rm -f "$log" "$shot"
}
trap cleanup EXIT
fail() {
  echo "run script test: $*" >&2
  echo "--- what ./scripts/run printed:" >&2
  cat "$log" >&2
  exit 1
}

# As a user starts it from a desktop session: the toolkit picks its own
# platform, not the offscreen one the other tests use.
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY ./scripts/run >"$log" 2>&1 &
pid=$!

window=""
deadline=$((SECONDS + 300)) # it may have to build first
while [ -z "$window" ]; do
  if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    pid=""
    fail "it ended with status $status before its window showed"
  fi
  ((SECONDS < deadline)) || fail "no window showed within 300 seconds"
  window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1 || true)
  [ -n "$window" ] || sleep 0.5
done

shown=$(xdotool getwindowname "$window")
[ "$shown" = "$title" ] || fail "the window is titled '$shown'"

# Mapped is not yet painted: look again until the background and the
# photographs are there.
deadline=$((SECONDS + 60))
while :; do
  import -window "$window" "$shot" 2>/dev/null || true
  height=$(identify -format '%h' "$shot" 2>/dev/null || echo 0)
  corner=$(identify -format "%[pixel:p{3,$((height - 4))}]" "$shot" 2>/dev/null || true)
  colours=$(identify -format '%k' "$shot" 2>/dev/null || echo 0)
  [ "$corner" = "$orange" ] && ((colours > 1000)) && break
  kill -0 "$pid" 2>/dev/null || fail "it ended while its window was being drawn"
  ((SECONDS < deadline)) || fail "the window stays blank: corner $corner, $colours colours"
  sleep 0.5
done

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "run script test: the window showed, titled and drawn"
