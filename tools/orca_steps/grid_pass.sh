# Steps for tools/orca_session.sh: the whole grid by Up, as a player goes
# through it: twelve quick presses from the first cell to the first clue,
# then 58 presses, one every eleven seconds, so that each move's speech ends
# before the next key: the last cell, reached from the first clue, then
# every cell back to the first. Of those 58, 42 go to the next cell of a
# line the previous cell lies on (the rest reach a cell from elsewhere:
# the first clue, a jump, the other end of a line). Read with
#   tools/speech_lengths.py --gap 1.5 --last 58 --of $ordinary build/orca-session/speech.wav
# where ordinary=2,3,4,5,6,9,10,11,13,14,15,16,18,19,20,21,24,25,26,28,29,31,32,34,35,36,38,39,40,41,44,45,46,48,49,50,53,54,55,56,57,58
sleep 6                                   # the window and its first cell
for _ in $(seq 12); do xdotool key Up; sleep 0.3; done
sleep 12                                  # the first clue
for _ in $(seq 58); do xdotool key Up; sleep 11; done
