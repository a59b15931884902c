#pragma once

#include "form/window.h"

#include <array>

class QTimer;

namespace controls {
class ImageBox;
class Label;
} // namespace controls

namespace about_window {

// Who made the program. It shows for five seconds after "AUTOR", then hands
// back to a fresh crossword window.
class AboutWindow : public form::Window {
    Q_OBJECT
public:
    AboutWindow();

    QTimer* Timer1() const { return timer1_; }
    controls::ImageBox* imgSalir() const { return imgSalir_; }
    controls::ImageBox* Image9() const { return image9_; }
    controls::Label* Label(int n) const { return label_[n - 1]; }
    float startTime() const { return startTime_; }

    void Form_Load() override;
    void Timer1_Timer();
    void Form_KeyPress(std::int16_t& keyAscii) override;
    void imgSalir_Click();
    void Label4_Click();
    void Label5_Click();

    // What screen readers say of the window as it activates, after its
    // title: the program, its version, who made it and when.
    QString contentsSaid() const;

private:
    QTimer* timer1_ = nullptr;
    controls::ImageBox* imgSalir_ = nullptr;
    controls::ImageBox* image9_ = nullptr;
    std::array<controls::Label*, 5> label_{};
    float startTime_ = 0; // seconds since midnight when the window opened
};

} // namespace about_window
