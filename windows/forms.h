#pragma once

#include "form/form.h"

namespace main_window {
class MainWindow;
}
namespace about_window {
class AboutWindow;
}

// The program's window instances, reached by their class names from any
// handler. Each is created the first time it is referred to.
form::Form<main_window::MainWindow>& Form1();
form::Form<about_window::AboutWindow>& Form2();

// Closes every window and lets their widgets go; for the end of main() and
// of tests, before the application object is destroyed.
void releaseForms();
