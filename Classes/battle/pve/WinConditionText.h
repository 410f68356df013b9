#pragma once
// How the condition panel splits a scene's condition text: a leading number stands out, then two
// characters, then the rest; a text that does not begin with a number is shown whole. Cuts fall on
// character bounds, so a short text or a one-digit number never splits a character.

#include <string>

struct WinConditionText {
    std::string number;
    std::string middle;
    std::string rest; // the whole text when there is no number
    bool hasNumber() const { return !number.empty(); }

    static WinConditionText split(const std::string& text);
};
