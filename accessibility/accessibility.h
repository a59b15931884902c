#pragma once

#include "accessibility/cell_speech.h"

class QString;
class QWidget;

namespace controls {
class Frame;
class TextBox;
} // namespace controls

namespace accessibility {

using controls::TextBox;

// Tells Qt how screen readers see the toolkit's own controls: text boxes
// are editable texts of the toolkit's own, or editable table cells where
// they are a grid's cells, check boxes are heard with their mark or as buttons, frames are
// groups that hold their caption as a label, image boxes are graphics named
// by what they show, and announced labels are notifications. Idempotent;
// runs before the first window is built.
void installAccessibility();

// Has a screen reader read a text box's text when a click reaches the box,
// as it does when the keyboard reaches it. After a click a screen reader
// reads what the caret moves over, and a click into an empty box, or where
// the caret already was, moves nothing.
void readTextWhenClicked(TextBox* box);

// Makes a text box a cell of a grid for screen readers, heard by `words`:
// a table cell, whose role a screen reader leaves unsaid, named by what it
// shows, and described by as much of its place as the keyboard's way there
// calls for (cell_speech.h).
void speakAsCell(TextBox* box, CellWords words);

// Has screen readers say the frame's caption, in what they say of a
// control inside it, when the keyboard reaches the control from a control
// of the window outside every frame; not when it goes on from a control of
// another frame, as the order of controls may alternate between frames,
// nor when it comes back from another window.
void sayCaptionOnEntering(controls::Frame* frame);

// Makes `text` what screen readers say of `control` besides its name, and
// what reviewing the window by place reads beside a clue in a frame.
void describe(QWidget* control, const QString& text);

// Has screen readers say `text` as `window` activates, after its title,
// until the player first acts in the window (a key or a click that reaches
// it or a control in it) or leaves it. A description draws nothing, and
// unlike a notification shown as a window is built, it is not lost among
// the many events a new window brings.
void describeOnArrival(QWidget* window, const QString& text);

} // namespace accessibility
