#pragma once

#include <thread>

namespace desktop {

// The font configuration read while the platform starts up. Fontconfig
// reads its configuration files and font caches the first time a font is
// asked for, which the first window does only once the platform is up; on
// a thread of its own it overlaps that start-up instead of following it.
class FontSetUp {
public:
    FontSetUp();
    ~FontSetUp() { wait(); }
    FontSetUp(const FontSetUp&) = delete;
    FontSetUp& operator=(const FontSetUp&) = delete;

    // Returns once the configuration is read, so that the first font asked
    // for finds it rather than reading it a second time alongside.
    void wait();

private:
    std::thread reading_;
};

} // namespace desktop
