#pragma once

class QAccessibleInterface;

namespace controls {
class TextBox;
}

namespace accessibility {

using controls::TextBox;

// What screen readers see of a text box: an editable text whose every query
// answers at once, whatever the box holds and whatever offset or unit of
// text it is asked about.
QAccessibleInterface* accessibleTextBox(TextBox* box);

} // namespace accessibility
