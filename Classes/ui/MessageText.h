#pragma once
// How a message box lays out its text: the markers of the tips table ("^!^" splits into two fields,
// "^~^" is a line break) and when a text needs the scrolling view.

#include <string>
#include <vector>

namespace msgtext {

struct Layout {
    enum Mode {
        OneField,  // all of it in the first text field
        TwoFields, // before and after "^!^"
        Scrolling, // more than one counted line break: a scrolling text view
    };
    Mode mode = OneField;
    std::string first;
    std::string second;
    bool leftAligned = false; // long lines read better from the left
};

Layout layoutOf(const std::string& text);

// The battle dialog's lines: cut at "^~^" into at most three.
std::vector<std::string> battleLines(const std::string& text);

// Number of "\n" in a text.
int lineBreaks(const std::string& text);

} // namespace msgtext
