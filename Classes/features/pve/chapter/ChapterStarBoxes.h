#pragma once
// The three star boxes of a chapter's window, with their star counts and progress panel. A box opens only
// once it is marked openable; the server keeps no box record that the game can ask for, so no box is
// marked and all three stay hidden. Owned by the chapter window, which binds the widgets and forwards
// the touches and replies.

#include <array>

namespace eng {
class Widget;
}

class ChapterStarBoxes {
public:
    static constexpr int kBoxes = 3;

    struct Widgets {
        std::array<eng::Widget*, kBoxes> boxes{};  // by box level 1 to 3
        std::array<eng::Widget*, kBoxes> counts{}; // stars each box asks for
        eng::Widget* panel = nullptr;              // the progress bar and the marks of the three boxes
    };

    void bind(const Widgets& widgets);
    // Hides the boxes and the panel and forgets every openable mark.
    void loadBoxInfo();
    bool isOpenable(int level) const;
    // A touch on a box: an openable one asks the server to open it, and the boxes wait for the answer.
    // True when the widget is one of the boxes.
    bool onTouchBox(const eng::Widget* widget, int chapter);
    // The server's answer, or its refusal: the boxes take touches again.
    void enableTouches();
    // The reward of an opened box, as the gain record holds it: listed in the goods window.
    void onOpened();

private:
    Widgets _widgets;
    std::array<bool, kBoxes> _openable{};
};
