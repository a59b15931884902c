# Steps for tools/orca_session.sh: each kind of move once, by keyboard, with
# room for its speech to end before the next key: along a line, back, a jump
# to another line, "where am I" (Orca's keypad Enter), the menu bar and back,
# the clues from the grid and from the other column, a check, the last
# clue's check and its box, and "AUTOR" with the way back.
sleep 6                                   # the window and its first cell
xdotool key Tab; sleep 8                  # along the row, to an empty cell
xdotool type N; sleep 3                   # a letter
xdotool key shift+Tab; sleep 8            # back along the row
xdotool key Tab; sleep 8                  # on to the filled cell
xdotool key KP_Enter; sleep 8             # where am I
for _ in 1 2 3 4 5; do xdotool key Tab; sleep 8; done # along the row to its end
xdotool key Tab; sleep 8                  # a jump to another line
xdotool key F10; sleep 4                  # the menu bar
xdotool key Escape; sleep 6               # back to the cell
for _ in $(seq 7); do xdotool key Up; sleep 0.4; done; sleep 8 # back to the first cell
xdotool key Up; sleep 8                   # the last clue, from the grid
xdotool key Up; sleep 8                   # a clue of the other column
xdotool key space; sleep 8                # its check
xdotool key Down; sleep 8                 # the last clue again
xdotool key space; sleep 8                # its check, and the box
xdotool key Return; sleep 10              # back from the box
xdotool key F10; sleep 3                  # the menu bar
xdotool key Right; sleep 3                # "AUTOR"
xdotool key Return; sleep 16              # the About window, and back
