#pragma once
// Opening a window of a feature that is not built yet: the player is told, the screen stays usable,
// and the log names the class that was asked for. The only stand-in the client has.

#include <string_view>

// True when the notice was shown.
bool notAvailableYet(std::string_view className);
