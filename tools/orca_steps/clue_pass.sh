# Steps for tools/orca_session.sh: the twelve clues by Shift+Tab from the
# first cell, last clue first, so the focus alternates between the two
# columns; one key every eleven seconds, so that each clue's speech ends
# before the next key. Read with
#   tools/speech_lengths.py --last 12 build/orca-session/speech.wav
sleep 12                                  # the window and its first cell
for _ in $(seq 12); do xdotool key shift+Tab; sleep 11; done
