/*
 * Works out how a message is shown by scanning it for markers and newlines. In layoutOf a field
 * split settles the matter alone; otherwise the counted newlines choose between one field and the
 * scrolling view, and line length sets the alignment. battleLines cuts the battle dialog's text on
 * its own, and lineBreaks counts every newline, however close.
 */
#include "ui/MessageText.h"

#include "ui/UIText.h"

#include <algorithm>

namespace msgtext {
namespace {

const std::string kFieldSplit = "^!^";
constexpr std::string_view kLineBreak = uitext::kLineBreakMark;
// A line longer than this is left-aligned rather than centred.
constexpr std::size_t kCentredLineLength = 29;
// Counting resumes this far after a break, so breaks closer than that count once.
constexpr std::size_t kBreakSkip = 4;

// In "a\nb\nc" the first break is at 1 and the search resumes at 5, so the one at 3 is not
// visited. A resume point past the end finds nothing.
template <class F> void eachCountedBreak(const std::string& text, F&& visit) {
    for (std::size_t p = text.find('\n'); p != std::string::npos; p = text.find('\n', p + kBreakSkip))
        visit(p);
}

} // namespace

Layout layoutOf(const std::string& text) {
    Layout layout;
    if (const std::size_t split = text.find(kFieldSplit); split != std::string::npos) {
        layout.mode = Layout::TwoFields;
        layout.first = text.substr(0, split);
        layout.second = text.substr(split + kFieldSplit.size());
        layout.leftAligned = true;
        return layout;
    }
    int counted = 0;
    eachCountedBreak(text, [&](std::size_t) { ++counted; });

    std::string shown = text;
    if (const std::size_t e = shown.find(kLineBreak); e != std::string::npos) {
        // The count above comes from the raw text, so "^~^" by itself adds nothing towards
        // Scrolling.
        shown = uitext::withFirstLineBreak(text);
        layout.leftAligned = e > kCentredLineLength;
    } else if (counted <= 1) {
        std::size_t previous = 0;
        eachCountedBreak(text, [&](std::size_t p) {
            if (p - previous > kCentredLineLength) layout.leftAligned = true;
            previous = p;
        });
    }
    layout.mode = counted <= 1 ? Layout::OneField : Layout::Scrolling;
    layout.first = std::move(shown);
    return layout;
}

// Cuts twice at most: "a^~^b^~^c^~^d" gives "a", "b" and "c^~^d". Text without a mark, even empty,
// comes back as one line.
std::vector<std::string> battleLines(const std::string& text) {
    std::vector<std::string> lines;
    const std::size_t a = text.find(kLineBreak);
    if (a == std::string::npos) return {text};
    lines.push_back(text.substr(0, a));
    const std::size_t b = text.find(kLineBreak, a + kLineBreak.size());
    if (b == std::string::npos) {
        lines.push_back(text.substr(a + kLineBreak.size()));
        return lines;
    }
    lines.push_back(text.substr(a + kLineBreak.size(), b - a - kLineBreak.size()));
    lines.push_back(text.substr(b + kLineBreak.size()));
    return lines;
}

int lineBreaks(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace msgtext
