#pragma once

#include <QProcessEnvironment>

namespace desktop {

// Started outside a desktop session (su, ssh, a bare window manager), the
// program finds no session bus, and the bus library would start one for the
// display the first time Qt asks for it: two processes and a file in the
// home folder that outlive the program, at every start. Called before the
// application object exists, this tells the library there is none to start.
// Inside a session, which has a session bus address, it changes nothing.
void keepOutOfMissingSession();

// The environment the program was started with, for the programs it starts
// in turn.
QProcessEnvironment startingEnvironment();

} // namespace desktop
