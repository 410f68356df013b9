/*
 * Drives the game window by running xdotool as a child process for each action and waiting for it
 * to end, so actions arrive in the order they are called. A successful attach has to come first:
 * it stores the window id that later commands name and the pixel size that pointer scales by.
 * Presses, moves and releases all go through pointer, which turns design points into window
 * pixels.
 */
#include "XInput.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace drive {

namespace {

constexpr float kDesignWidth = 720, kDesignHeight = 1280;

// Runs xdotool with these arguments (no shell: typed text stays text); its standard output when asked.
bool xdotool(std::vector<std::string> args, std::string* output = nullptr) {
    args.insert(args.begin(), "xdotool");
    // These pointers refer to the strings inside args, so args must not change again before the
    // spawn.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output) {
        if (pipe(pipeFds) != 0) return false;
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    }
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "xdotool", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (output) {
        // The parent's copy of the write end has to go first, or the read below would never see
        // the end of the output.
        close(pipeFds[1]);
        char buf[256];
        ssize_t n;
        // Reading to the end before waitpid keeps a child with much output from blocking on a full
        // pipe.
        while ((n = read(pipeFds[0], buf, sizeof buf)) > 0)
            output->append(buf, static_cast<size_t>(n));
        close(pipeFds[0]);
    }
    if (spawned != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool XInput::attach(int width, int height, std::string& error) {
    std::string found;
    if (!xdotool({"search", "--sync", "--limit", "1", "--name", "Korvane"}, &found) || found.empty()) {
        error = "no game window on the display (xdotool and an X server are needed)";
        return false;
    }
    // Keeps the first line only, since the output ends in a newline that is no part of the id.
    _window = found.substr(0, found.find_first_of("\r\n"));
    _width = width;
    _height = height;
    // No window manager runs under the test's X server: the keyboard goes where it is told.
    xdotool({"windowfocus", "--sync", _window});
    return true;
}

void XInput::pointer(float x, float y, const char* button) {
    const long px = std::lround(x / kDesignWidth * static_cast<float>(_width));
    // Design y runs up and window y runs down: in a 640 pixel high window, y 320 becomes (1280 -
    // 320) / 1280 * 640 = 480.
    const long py = std::lround((kDesignHeight - y) / kDesignHeight * static_cast<float>(_height));
    std::vector<std::string> args{"mousemove", "--window", _window, std::to_string(px), std::to_string(py)};
    // The button action joins the same xdotool run, so it happens after the pointer has arrived.
    if (button) {
        args.emplace_back(button);
        args.emplace_back("1");
    }
    xdotool(args);
}

void XInput::press(float x, float y) {
    pointer(x, y, "mousedown");
}

void XInput::move(float x, float y) {
    pointer(x, y, nullptr);
}

void XInput::release(float x, float y) {
    pointer(x, y, "mouseup");
}

bool XInput::key(const std::string& name) {
    static const std::map<std::string, std::string> keys = {
        {"back", "Escape"}, {"enter", "Return"}, {"space", "space"},
        {"tab", "Tab"},     {"menu", "Menu"},    {"backspace", "BackSpace"},
    };
    auto it = keys.find(name);
    if (it == keys.end()) return false;
    return xdotool({"key", "--window", _window, it->second});
}

void XInput::type(const std::string& text) {
    // The "--" ends the options, so text that starts with a dash is still typed.
    xdotool({"type", "--window", _window, "--", text});
}

} // namespace drive
