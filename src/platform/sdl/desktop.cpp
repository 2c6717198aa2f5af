// Temporary until the desktop host lands: the window is being built.
#include "platform/sdl/desktop.h"

#include <iostream>

namespace pellam::sdl {

int runDesktop(const DesktopOptions&) {
    std::cerr << "pellam2: the desktop window is not built yet; use --script\n";
    return 1;
}

}  // namespace pellam::sdl
