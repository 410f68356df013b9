#pragma once
// The phone's small services. On the desktop there is no motor: vibrate only notes the request.
namespace eng {

class Device {
public:
    static void vibrate(float seconds);
    // How many vibrations were asked for (for tests of the game's feedback).
    static int vibrationCount();
};

} // namespace eng
