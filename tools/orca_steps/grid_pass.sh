# Steps for tools/orca_session.sh: the whole grid by Up, as a player goes
# through it: twelve quick presses from the first cell to the first clue,
# then 58 presses, one every eleven seconds, so that each move's speech ends
# before the next key: the last cell, reached from the first clue, then
# every cell back to the first. Read with
#   tools/speech_lengths.py --last 58 build/orca-session/speech.wav
sleep 6                                   # the window and its first cell
for _ in $(seq 12); do xdotool key Up; sleep 0.3; done
sleep 12                                  # the first clue
for _ in $(seq 58); do xdotool key Up; sleep 11; done
