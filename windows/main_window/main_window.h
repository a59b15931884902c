#pragma once

#include "accessibility/cell_speech.h"
#include "controls/label.h"
#include "controls/text_box.h"
#include "form/window.h"
#include "windows/main_window/main_layout.h"

#include <array>

class QAction;

namespace controls {
class CheckBox;
class Frame;
class ImageBox;
} // namespace controls

namespace main_window {

// The crossword window: the grid, the clue frames, the feedback labels, the
// status images and their hidden picture sources, and the menu bar.
class MainWindow : public form::Window {
    Q_OBJECT
public:
    MainWindow();

    controls::TextBox* Text(int cell) const { return text_[cell - 1]; }
    controls::CheckBox* Check(int word) const { return check_[word - 1]; }
    controls::ImageBox* Image(int n) const { return image_[n - 1]; }
    controls::Frame* Frame(int n) const { return frame_[n - 1]; }
    controls::Label* Label(int n) const { return label_[n - 1]; }
    QAction* SAL() const { return menu_[0]; }
    QAction* mnuautor() const { return menu_[1]; }

    // Checks word `word` against the puzzle and shows the outcome.
    void Check_Click(int word);
    // Enter and Down move to the next control in tab order, Up to the previous.
    void Form_KeyPress(std::int16_t& keyAscii) override;
    void Form_KeyDown(std::int16_t& keyCode, int shift) override;
    // "SALIR" ends the program; "AUTOR" hands over to the About window.
    void SAL_Click();
    void mnuautor_Click();

    // Tells screen readers, and no one else, that this window came back new
    // and empty: nothing on the screen says so.
    void sayNewCrossword();

private:
    // Tells screen readers the word's latest outcome, on its clue and status image.
    void sayOutcome(int word, const char* outcome);
    // What a screen reader adds to a cell's name as the keyboard arrives.
    QString describeCell(int cell, const QString& text, const accessibility::Arrival& arrival) const;
    // The number of the cell `box` is, or 0.
    int cellNumber(const QObject* box) const;

    std::array<controls::TextBox*, puzzle::cellCount> text_{};
    std::array<controls::CheckBox*, puzzle::wordCount> check_{};
    std::array<controls::ImageBox*, imageCount> image_{};
    std::array<controls::Frame*, 2> frame_{};
    std::array<controls::Label*, 2> label_{};
    std::array<QAction*, 2> menu_{};
};

} // namespace main_window
