# Steps for tools/orca_session.sh: cell moves by keyboard, one key every
# twelve seconds, so each move's speech ends before the next key; then the
# first clue of each column. tools/speech_lengths.py reads how long each
# took to hear from the recording.
sleep 6                                   # the window and its first cell
xdotool type N; sleep 4                   # a letter
xdotool key Tab; sleep 12                 # an empty cell
xdotool key shift+Tab; sleep 12           # the filled cell
xdotool key Tab; sleep 12                 # the empty cell again
xdotool key shift+Tab; sleep 12           # the filled cell again
xdotool type n; sleep 4                   # a small letter
xdotool key Tab; sleep 12                 # the empty cell
xdotool key shift+Tab; sleep 12           # the cell with the small letter
click_client 500 305; sleep 4             # the last cell
xdotool key Tab; sleep 12                 # the first clue, in the left column
xdotool key Tab; sleep 12                 # the first clue of the right column
xdotool key Tab; sleep 12                 # the next clue, back in the left one
