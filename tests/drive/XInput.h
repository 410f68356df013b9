#pragma once
// Real input for a game in a real window: touches become mouse presses and moves, keys become key
// presses, sent through the X server (xdotool), so they reach the game exactly as a player's would.
// Points are design points (720 x 1280, y up); the window shows the whole design area.
#include <string>

namespace drive {

class XInput {
public:
    // The game's window (titled "Korvane") on $DISPLAY, `width` x `height` pixels; false with `error` when
    // there is no such window or no xdotool.
    bool attach(int width, int height, std::string& error);
    void press(float x, float y);
    void move(float x, float y);
    void release(float x, float y);
    // A key by the runner's name (back, enter, space, tab, backspace, menu); false for another name.
    bool key(const std::string& name);
    void type(const std::string& text);

private:
    void pointer(float x, float y, const char* button);

    std::string _window; // the X window id
    int _width = 0, _height = 0;
};

} // namespace drive
