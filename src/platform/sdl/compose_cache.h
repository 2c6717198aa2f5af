#pragma once
// Xlib reads the locale's compose table (thousands of lines, one character
// at a time) whenever a program opens the display, unless it may keep the
// table parsed in a folder of the user's: the one named by XCOMPOSECACHE, or
// ~/.compose-cache when the player made one. Without either, this program
// lends it a folder in its own cache, which takes some 20 ms off opening the
// display. (Xlib keeps no such cache for root.)
#include <string>

namespace pellam::sdl {

// Sets XCOMPOSECACHE to `folder` (made, readable by its owner alone) unless
// the player has a compose cache of their own. Before any other thread
// starts: it changes the environment.
void lendComposeCache(const std::string& folder);

}  // namespace pellam::sdl
