#pragma once

#include "toolkit/window.h"

#include <array>

class QTimer;

namespace toolkit {
class ImageBox;
class Label;
} // namespace toolkit

namespace about_window {

// Who made the program. It shows for five seconds after "AUTOR", then hands
// back to a fresh crossword window.
class AboutWindow : public toolkit::Window {
    Q_OBJECT
public:
    AboutWindow();

    QTimer* Timer1() const { return timer1_; }
    toolkit::ImageBox* imgSalir() const { return imgSalir_; }
    toolkit::ImageBox* Image9() const { return image9_; }
    toolkit::Label* Label(int n) const { return label_[n - 1]; }
    float startTime() const { return startTime_; }

    void Form_Load() override;
    void Timer1_Timer();
    void Form_KeyPress(std::int16_t& keyAscii) override;
    void imgSalir_Click();
    void Label4_Click();
    void Label5_Click();

    // What screen readers say of the window as it activates: its text, the
    // title, credits, makers, web address and notice.
    QString contentsSaid() const;

private:
    QTimer* timer1_ = nullptr;
    toolkit::ImageBox* imgSalir_ = nullptr;
    toolkit::ImageBox* image9_ = nullptr;
    std::array<toolkit::Label*, 5> label_{};
    float startTime_ = 0; // seconds since midnight when the window opened
};

} // namespace about_window
