#pragma once
// The three stars of a victory page: grey slots side by side, and over the first ones, as many as the
// stage's score, stars that light one after another, each when the one before has landed and only while
// the page still shows. A member of the page, whose children the slots and stars are.

#include <map>

namespace eng {
class Armature;
class Node;
} // namespace eng

class WinStars {
public:
    static constexpr int kMaxStars = 3;
    static constexpr int kSlotZ = 500001;
    static constexpr int kStarZ = 500002;

    // Places the row on the page, its middle at centreX, at height y, and starts the first star.
    void show(eng::Node* page, float centreX, float y, int score);
    int lit() const { return static_cast<int>(_stars.size()); }

private:
    void start(int index);

    eng::Node* _page = nullptr;
    std::map<int, eng::Armature*> _stars;
};
