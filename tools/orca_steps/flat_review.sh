# Steps for tools/orca_session.sh: the crossword window reviewed by place,
# line by line, with Orca's flat review (desktop keys, number lock off:
# keypad 8 reads the line where the focus is, keypad 9 the next, keypad 7
# the one before); a letter first, so that a cell holding one is read among
# the empty ones.
sleep 8                                   # the window and its first cell
xdotool type n; sleep 3                   # a small letter
xdotool key KP_Up; sleep 5                 # the focus's line
for _ in $(seq 3); do xdotool key KP_Home; sleep 4; done # up to the grid's top
for _ in $(seq 24); do xdotool key KP_Prior; sleep 5; done # down to the clues
