#pragma once

class QAccessibleInterface;
class QString;
class QWidget;

namespace controls {
class Frame;
}

namespace accessibility {

// What screen readers see of a frame: a group without a name of its own,
// holding its caption and each clue's latest outcome as labels at their
// places, for reviewing the window by place.
QAccessibleInterface* accessibleFrame(controls::Frame* frame);

// The caption of the frame that holds `control`, and a period, while the
// keyboard is in it having entered the frames there (sayCaptionOnEntering);
// empty otherwise.
QString captionOnEntry(const QWidget* control);

} // namespace accessibility
