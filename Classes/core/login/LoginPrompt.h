#pragma once
// How the login handlers reach the player: a message box with a tip of the tips table or a free
// text, ensure button only. The window layer installs the shower at start; handler tests install
// their own.

#include <functional>
#include <string>

struct LoginPrompt {
    std::function<void(int tip)> tip;
    std::function<void(const std::string& text)> text;
};

LoginPrompt& loginPrompt();
void showLoginTip(int tip);
void showLoginText(const std::string& text);
