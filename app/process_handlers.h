#pragma once

// What affects the whole process is installed here and nowhere else: the
// handling and filtering of Qt's messages and the Wayland library's, what
// runs when Xlib finds a connection broken and at exit, and how the program
// ends when it cannot go on. The libraries only report; ending is decided
// here.

// Before the application object exists and before any other thread
// starts, with the program's command line: a display that cannot be opened
// ends the program with status 1 after a Spanish report, and so does a
// fatal error of the form layer after its own.
void installStartHandlers(int argc, char** argv);

// Once the application object exists: the display is open, and losing it
// ends the program with status 1 after a Spanish report.
void installDisplayLossHandlers();
