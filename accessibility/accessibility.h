#pragma once

#include <functional>

class QString;
class QWidget;

namespace controls {
class TextBox;
}

namespace accessibility {

using controls::TextBox;

// Tells Qt how screen readers see the toolkit's own controls: text boxes
// are editable texts of the toolkit's own, check boxes are heard with their
// mark or as buttons, frames are groups named by their caption, image boxes
// are graphics named by what they show, and announced labels are
// notifications. Idempotent; runs before the first window is built.
void installAccessibility();

// Has a screen reader read a text box's text when a click reaches the box,
// as it does when the keyboard reaches it. After a click a screen reader
// reads what the caret moves over, and a click into an empty box, or where
// the caret already was, moves nothing.
void readTextWhenClicked(TextBox* box);

// Makes a text box's description what `describe` makes of its text, asked
// afresh each time. A screen reader reads the description as the keyboard
// reaches the box, and says it again whenever it hears that it changed
// while the box has the keyboard; so news of a change made while the
// player types in the box waits until the keyboard leaves it, and each
// letter typed is heard alone.
void describeByText(TextBox* box, std::function<QString(const QString& text)> describe);

// Has screen readers say `text` as `window` activates, after its title,
// until the player first acts in the window or leaves it. A description
// draws nothing, and unlike a notification shown as a window is built, it
// is not lost among the many events a new window brings.
void describeOnArrival(QWidget* window, const QString& text);

} // namespace accessibility
