#pragma once
// How the login and role handlers reach the player: a message box with a tip of the tips table or a free
// text, ensure button only, or a notice that closes by itself. The window layer installs the showers at
// start; handler tests install their own.

#include <functional>
#include <string>

struct LoginPrompt {
    std::function<void(int tip)> tip;
    std::function<void(const std::string& text)> text;
    std::function<void(const std::string& text)> notice; // no buttons: it closes after a moment
};

LoginPrompt& loginPrompt();
void showLoginTip(int tip);
void showLoginText(const std::string& text);
void showLoginNotice(const std::string& text);
