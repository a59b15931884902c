#!/usr/bin/env bash
# Plays one scripted session of the program with the Orca screen reader, on
# a virtual screen, bus and speech server of its own, and prints what Orca
# said, one utterance a line. Nothing of the desktop it runs on is used or
# touched, so it works without a desktop and beside a running Orca.
#
#   tools/orca_session.sh [program] [steps] [folder]
#
# program  the program to play (build/app/vastrelo)
# steps    a bash file of xdotool steps to play instead of the built-in ones;
#          it sees $window, the program's window, and click_client X Y, a
#          click at a point of the window's client area
# folder   where Orca's whole debug log (orca.log) and the speech as sound
#          (speech.wav, when pulseaudio and parecord are installed) are kept
#          (build/orca-session)
#
# Orca and the program run in Spanish (es_ES.UTF-8), as a Spanish player
# hears them: where the system has no such locale, one is made for the
# session from the locales package's sources. The last line names the voice
# that spoke.
#
# Needs orca, speech-dispatcher, at-spi2-core, dbus-daemon, xvfb, openbox,
# xdotool, util-linux's script and unshare, and locales.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."

program=$(realpath "${1:-build/app/vastrelo}")
steps=${2:+$(realpath "$2")}
folder=$(realpath -m "${3:-build/orca-session}")

# Orca refuses to start beside another Orca of the same user, and stopping
# one by name would stop the user's own: a process namespace of its own
# keeps them apart, and ends all that was started in it. A session bus of
# its own keeps the desktop's away. The shell first in the namespace takes
# in the daemons that leave their parents.
if [ -z "${ORCA_SESSION_INSIDE:-}" ]; then
  export ORCA_SESSION_INSIDE=1
  inside=(sh -c 'dbus-run-session -- "$@"; exit $?' sh "$self" "$program" "$steps" "$folder")
  if unshare --pid --fork --mount-proc true 2>/dev/null; then
    exec unshare --pid --fork --mount-proc "${inside[@]}"
  fi
  exec unshare --user --map-root-user --pid --fork --mount-proc "${inside[@]}"
fi

mkdir -p "$folder"
work=$(mktemp -d)
pids=()
cleanup() {
  exec 2>/dev/null # a speech server stopped mid-sentence says so
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Sockets, settings and caches of its own: no leftover speech server or
# screen reader settings of the user's can answer in their place.
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
export XDG_DATA_HOME=$work/data HOME=$work/home
mkdir -p "$XDG_RUNTIME_DIR" "$HOME" && chmod 700 "$XDG_RUNTIME_DIR"
unset SPEECHD_ADDRESS

# Orca takes its texts from LANGUAGE and its voice's language from the
# locale; a locale the C library cannot load would leave it speaking the
# Spanish texts with the English voice. Set for Orca and the program only,
# as this shell cannot load a locale made here.
if ! locale -a 2>/dev/null | grep -qix 'es_ES.utf-\?8'; then
  mkdir -p "$work/locale"
  localedef -i es_ES -f UTF-8 "$work/locale/es_ES.UTF-8" >/dev/null 2>&1 || true
  export LOCPATH=$work/locale
fi
unset LC_ALL LC_MESSAGES LC_CTYPE
spanish=(env LANG=es_ES.UTF-8 LANGUAGE=es)

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
openbox >/dev/null 2>&1 &
pids+=($!)
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)

# A speech server started here, on this session's socket, never one that
# autospawns elsewhere. Its sound goes to a silent sink that keeps time,
# recorded, where pulseaudio is installed; to nowhere otherwise.
cp -r /etc/speech-dispatcher "$work/speechd"
if command -v pulseaudio >/dev/null && command -v parecord >/dev/null; then
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=speech" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && break; sleep 0.1; done
  parecord --device=speech.monitor --file-format=wav "$folder/speech.wav" &
  pids+=($!)
  echo 'AudioOutputMethod "pulse"' >>"$work/speechd/speechd.conf"
else
  echo 'AudioOutputMethod "libao"' >>"$work/speechd/speechd.conf"
  echo "default_driver=null" >"$HOME/.libao"
fi
# The synthesizer Debian's Orca depends on, named so the figures say which
# voice they were measured with.
if [ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ]; then
  echo 'DefaultModule espeak-ng' >>"$work/speechd/speechd.conf"
fi
speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" >/dev/null 2>&1 &
pids+=($!)
sleep 1

# Orca writes its debug log through a buffer that a file fills only in
# blocks, and loses when Orca is stopped; a terminal gets it line by line.
"${spanish[@]}" script --quiet --flush --return \
  --command "orca --user-prefs $work/orca --disable braille --debug-file=/dev/stdout" "$folder/orca.log" \
  >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q "Startup complete" "$folder/orca.log" 2>/dev/null && break; sleep 0.1; done

"${spanish[@]}" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" >"$folder/program.log" 2>&1 &
pids+=($!)
program_pid=$!
window=
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --name '^VASTRELO' 2>/dev/null | head -n1) && [ -n "$window" ] && break
  if ! kill -0 "$program_pid" 2>/dev/null; then
    echo "orca_session: the program ended before showing its window:" >&2
    cat "$folder/program.log" >&2
    exit 1
  fi
  sleep 0.1
done
xdotool windowactivate --sync "$window"

# A point of the client area, below the menu bar, at 96 dots per inch.
click_client() {
  local bar
  bar=$(($(xdotool getwindowgeometry --shell "$window" | sed -n 's/^HEIGHT=//p') - 473))
  xdotool mousemove --window "$window" "$1" $(($2 + bar)) click 1
}

if [ -n "$steps" ]; then
  # shellcheck source=/dev/null
  source "$steps"
else
  sleep 4                                   # the window and its first cell
  xdotool type N; sleep 1.5                 # a letter
  xdotool key ctrl+Left; sleep 2            # the word at the caret
  xdotool key Tab; sleep 2.5                # the next cell, by keyboard
  xdotool key shift+Tab; sleep 3            # back to the letter, by keyboard
  click_client 308 41; sleep 2              # the next cell, by mouse
  click_client 276 41; sleep 2              # the letter, by mouse
  click_client 500 305; sleep 2             # the last cell
  xdotool key Tab; sleep 4                  # the first clue
  xdotool key space; sleep 2.5              # its check
  xdotool key F10; sleep 1.5                # the menu bar
  xdotool key Right; sleep 1.5              # "AUTOR"
  xdotool key Return; sleep 14              # the About window, and back
  xdotool key Tab; sleep 2.5                # the next cell
fi

# What Orca said, one utterance a line, without the voice settings that
# follow it (a dictionary, a list of them, or None). Say-all reaches the
# speech server without an utterance line of its own, so a text sent to the
# server that no utterance announced just before is printed too; a single
# character spelt out goes to the server by another call, and announces
# nothing there.
awk '
  function unescape(s) {
    gsub(/<[^>]*>/, "", s)
    gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s); gsub(/&apos;/, "\047", s)
    gsub(/&amp;/, "\\&", s)
    return s
  }
  { sub(/\r$/, "") } # the terminal Orca writes to ends its lines so
  /SPEECH OUTPUT: \047/ {
    text = $0
    sub(/^.*SPEECH OUTPUT: \047/, "", text)
    spelt = match(text, /^.\047 /) && length(text) > 2
    if (!sub(/\047( voice=[A-Za-z_]+)?(None|\[\{.*\}\]|\{.*\})$/, "", text))
      sub(/\047 .*$/, "", text)
    print text
    announced = !spelt
    next
  }
  /SPEECH DISPATCHER: Speaking \047/ {
    text = $0
    sub(/^.*SPEECH DISPATCHER: Speaking \047/, "", text)
    sub(/\047 *$/, "", text)
    if (!announced) print unescape(text)
    announced = 0
  }
' "$folder/orca.log"

# Which voice spoke: the language Orca set on the speech server, and the
# server's synthesizer.
language=$(sed -n 's/.*SD rate .*language \([A-Za-z_-]*\).*/\1/p' "$folder/orca.log" | tail -n1)
module=$(sed -n 's/^DefaultModule *"\?\([^" ]*\).*/\1/p' "$work/speechd/speechd.conf" | tail -n1)
echo "voz: ${module:-el módulo por omisión del servidor}, idioma ${language:-desconocido}"
