#pragma once

class QApplication;

// Everything the program sets up before its first window: the Spanish locale
// and toolkit texts, the application title, the end-of-program rule, and how
// screen readers see the controls.
void prepareApplication(QApplication& app);

// Shows the crossword window with the program's icon, which window managers
// read as a window maps. The icon is read on another thread while the window
// is built, and waited for only then.
void showFirstWindow();
