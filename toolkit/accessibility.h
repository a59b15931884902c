#pragma once

namespace toolkit {

// Tells Qt how screen readers see the toolkit's own controls: text boxes
// are editable texts of the toolkit's own, image boxes are graphics named by
// what they show, and announced labels are notifications. Idempotent; runs
// before the first window is built.
void installAccessibility();

} // namespace toolkit
