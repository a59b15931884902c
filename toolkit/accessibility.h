#pragma once

namespace toolkit {

// Tells Qt how screen readers see the toolkit's own controls: text boxes
// are editable texts of the toolkit's own, check boxes are heard with their
// mark or as buttons, image boxes are graphics named by what they show, and
// announced labels are notifications. Idempotent; runs
// before the first window is built.
void installAccessibility();

class TextBox;

// Has a screen reader read a text box's text when a click reaches the box,
// as it does when the keyboard reaches it. After a click a screen reader
// reads what the caret moves over, and a click into an empty box, or where
// the caret already was, moves nothing.
void readTextWhenClicked(TextBox* box);

} // namespace toolkit
