/*
 * Turns a formula with names and random groups into plain arithmetic by editing the string in
 * place. Names are replaced by printed numbers, and groups are found one at a time, drawn and
 * overwritten with their result until none is left. The chance pass expects the interval pass to
 * have run already when the two notations are nested. Reading and printing use from_chars and
 * to_chars, which ignore the process locale.
 */
#include "cscommon/formula/FormulaText.h"

#include "cscommon/battle/Random.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace cscommon {
namespace {

// Matching is by plain substring, so a name is also replaced inside a longer word. The empty name
// is refused because it would match at every position and the loop would never end.
void replaceName(std::string& text, std::string_view name, const std::string& printed) {
    if (name.empty()) return;
    // The values are digits, so no replacement can make a new occurrence; searching on after it keeps a
    // name that appears in its own value from looping.
    std::size_t at = text.find(name);
    while (at != std::string::npos) {
        text.replace(at, name.size(), printed);
        at = text.find(name, at + printed.size());
    }
}

// strtod's reading, in the C locale: leading blanks skipped, anything unreadable is 0.
float readNumber(std::string_view piece) {
    // from_chars accepts neither leading blanks nor a plus sign, so both are removed by hand. It
    // stops at the first character that is not part of the number: "12abc" reads as 12.
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t'))
        piece.remove_prefix(1);
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (ec != std::errc() || !std::isfinite(value)) return 0.f;
    return static_cast<float>(value);
}

// Drawn values keep six decimals, where substituted variables keep three: 1.5 becomes "1.500000".
std::string printDrawn(float value) {
    std::string printed = formatFixed(value, 6);
    if (!printed.empty() && printed.back() == '.') printed.pop_back();
    return printed;
}

// The first group opened by `open` and closed by `close`, split on ","; false when it is malformed.
enum class Group {
    None,
    Found,
    Malformed
};
// On Found, begin and end are the positions of the two brackets themselves. The first closing
// bracket in the whole text is taken, so one standing before the opening bracket counts as
// malformed, and groups of the same kind cannot be nested.
Group findGroup(const std::string& text, char open, char close, std::size_t& begin, std::size_t& end,
                std::vector<std::string>& pieces) {
    begin = text.find(open);
    if (begin == std::string::npos) return Group::None;
    end = text.find(close);
    if (end == std::string::npos || end < begin) return Group::Malformed;
    pieces.clear();
    // split() drops empty pieces, so "[,5]" yields one piece and fails the caller's count check.
    split(text.substr(begin + 1, end - begin - 1), ",", pieces);
    return Group::Found;
}

} // namespace

// The largest float has 39 integer digits, so the buffer is ample for the three and six decimals
// used here. The "0" covers a request too long for it.
std::string formatFixed(float value, int decimals) {
    char buffer[128];
    const auto [ptr, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return "0";
    return std::string(buffer, ptr);
}

// Digits past the third decimal are lost before evaluation: 0.0004 goes in as "0.000".
void replace_all(std::string& text, std::string_view name, float value) {
    replaceName(text, name, formatFixed(value, 3));
}

void replace_all(std::string& text, std::string_view name, int value) {
    replaceName(text, name, std::to_string(value));
}

void split(const std::string& text, std::string_view delimiter, std::vector<std::string>& out) {
    if (delimiter.empty()) {
        if (!text.empty()) out.push_back(text);
        return;
    }
    std::size_t start = 0;
    std::size_t at = text.find(delimiter);
    while (at != std::string::npos) {
        if (at > start) out.push_back(text.substr(start, at - start));
        start = at + 1;
        at = text.find(delimiter, start);
    }
    if (start < text.size()) out.push_back(text.substr(start));
}

void cacule_all_interval_val(std::string& text) {
    std::vector<std::string> pieces;
    std::size_t begin = 0;
    std::size_t end = 0;
    for (;;) {
        const Group g = findGroup(text, '[', ']', begin, end, pieces);
        if (g == Group::None) return;
        if (g == Group::Malformed || pieces.size() != 2) {
            text.clear();
            return;
        }
        const float drawn = RANDOM(readNumber(pieces[0]), readNumber(pieces[1]));
        text.replace(begin, end - begin + 1, printDrawn(drawn));
    }
}

bool cacule_all_random_chance_val(std::string& text) {
    bool first = false;
    std::vector<std::string> pieces;
    std::size_t begin = 0;
    std::size_t end = 0;
    for (;;) {
        const Group g = findGroup(text, '{', '}', begin, end, pieces);
        if (g == Group::None) return first;
        if (g == Group::Malformed || pieces.size() != 4) {
            text.clear();
            return false;
        }
        const float r = RANDOM(0.f, readNumber(pieces[1]));
        // For {20,100,2,1} a draw of 15 picks 2 and a draw of 60 picks 1; a draw of exactly 20
        // still takes the first value.
        const bool takeFirst = r <= readNumber(pieces[0]);
        if (takeFirst) first = true;
        // The chosen piece is read as a single number, not as an expression: "3*2" counts as 3.
        text.replace(begin, end - begin + 1, printDrawn(readNumber(pieces[takeFirst ? 2 : 3])));
    }
}

} // namespace cscommon
