/*
 * Fills in the ${...} parts of a text. substitute finds each part, resolves the parts nested in
 * it, and then tries the content as a colour function, as a plain name and last as arithmetic for
 * Parser. Names get their values through the caller's lookup, and nothing is kept between calls. A
 * fault gives an empty result and a message in the caller's error string.
 */
#include "Expr.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bake {

namespace {

// The dot counts as a name character, so a dotted name is looked up whole.
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

// Recursive descent over one expression; stops at the first fault.
class Parser {
public:
    // Only references are kept, so the text and the lookup must outlive the parser. It serves for
    // one parse, since the position and the error are not reset.
    Parser(const std::string& text, const Lookup& lookup) : _text(text), _lookup(lookup) {}

    std::optional<double> parse(std::string& error) {
        auto value = sum();
        skipSpace();
        // A complete value followed by more text is a fault: in "2 3" the sum ends after 2 and the
        // 3 is reported.
        if (value && _pos != _text.size()) fail("unexpected '" + _text.substr(_pos) + "'");
        if (!_error.empty()) {
            error = _error;
            return std::nullopt;
        }
        return value;
    }

private:
    void skipSpace() {
        while (_pos < _text.size() && std::isspace(static_cast<unsigned char>(_text[_pos])))
            ++_pos;
    }
    // The first fault wins, so a later one cannot hide the cause.
    void fail(const std::string& why) {
        if (_error.empty()) _error = why + " in '" + _text + "'";
    }
    bool eat(char c) {
        skipSpace();
        if (_pos < _text.size() && _text[_pos] == c) {
            ++_pos;
            return true;
        }
        return false;
    }
    // The loop groups from the left, so 10 - 4 - 3 is 3. Operands come from product(), which makes
    // * / % bind tighter: 2 + 3 * 4 is 14.
    std::optional<double> sum() {
        auto left = product();
        while (left) {
            if (eat('+')) {
                auto right = product();
                if (!right) return std::nullopt;
                *left += *right;
            } else if (eat('-')) {
                auto right = product();
                if (!right) return std::nullopt;
                *left -= *right;
            } else {
                break;
            }
        }
        return left;
    }
    // The remainder is fmod, which works on fractions and takes the sign of the left side: -7 % 3
    // is -1.
    std::optional<double> product() {
        auto left = factor();
        while (left) {
            char op = 0;
            if (eat('*'))
                op = '*';
            else if (eat('/'))
                op = '/';
            else if (eat('%'))
                op = '%';
            else
                break;
            auto right = factor();
            if (!right) return std::nullopt;
            // Multiplication is handled before the zero test, so only / and % refuse a zero on the
            // right.
            if (op == '*') {
                *left *= *right;
            } else if (*right == 0) {
                fail("division by zero");
                return std::nullopt;
            } else if (op == '/') {
                *left /= *right;
            } else {
                *left = std::fmod(*left, *right);
            }
        }
        return left;
    }
    std::optional<double> factor() {
        skipSpace();
        // The minus applies to the next factor only, and calling factor() again allows repeated
        // signs and a minus before a bracket.
        if (eat('-')) {
            auto v = factor();
            if (v) *v = -*v;
            return v;
        }
        if (eat('(')) {
            auto v = sum();
            if (v && !eat(')')) {
                fail("missing ')'");
                return std::nullopt;
            }
            return v;
        }
        if (_pos >= _text.size()) {
            fail("expression ends early");
            return std::nullopt;
        }
        char c = _text[_pos];
        // Numbers are tried before names, so within arithmetic a name cannot start with a digit or
        // a dot.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            char* end = nullptr;
            double v = std::strtod(_text.c_str() + _pos, &end);
            _pos = static_cast<size_t>(end - _text.c_str());
            return v;
        }
        if (isNameChar(c)) {
            size_t start = _pos;
            while (_pos < _text.size() && isNameChar(_text[_pos]))
                ++_pos;
            std::string name = _text.substr(start, _pos - start);
            auto value = _lookup(name);
            if (!value) {
                fail("unknown name '" + name + "'");
                return std::nullopt;
            }
            // The value must itself be a plain number. A name that stands for "2*3" is refused,
            // not evaluated.
            auto number = parseNumber(*value);
            if (!number) {
                fail("'" + name + "' is not a number");
                return std::nullopt;
            }
            return number;
        }
        fail(std::string("unexpected '") + c + "'");
        return std::nullopt;
    }

    const std::string& _text;
    const Lookup& _lookup;
    size_t _pos = 0;
    std::string _error;
};

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\n");
    return s.substr(b, e - b + 1);
}

// Takes only '#' with six digits; a short form such as #abc gives nothing.
std::optional<std::array<int, 3>> rgb(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::array<int, 3> c{};
    for (int i = 0; i < 3; ++i) {
        char* end = nullptr;
        std::string part = text.substr(1 + 2 * static_cast<size_t>(i), 2);
        c[static_cast<size_t>(i)] = static_cast<int>(std::strtol(part.c_str(), &end, 16));
        if (*end) return std::nullopt;
    }
    return c;
}

// lighten(c, t), darken(c, t), mix(a, b, t): colours for templates that follow the palette. Colour
// arguments may be functions themselves; the amount is arithmetic.
std::optional<std::string> colourFunction(const std::string& expr, const Lookup& lookup, std::string& error) {
    size_t open = expr.find('(');
    // An empty result has two meanings. With error untouched the text is no colour function and
    // the caller tries other readings; with error set it is one, but faulty.
    if (open == std::string::npos || expr.back() != ')') return std::nullopt;
    std::string fn = trim(expr.substr(0, open));
    if (fn != "lighten" && fn != "darken" && fn != "mix") return std::nullopt;
    std::vector<std::string> args;
    std::string inner = expr.substr(open + 1, expr.size() - open - 2);
    size_t start = 0;
    int depth = 0;
    // Only commas at depth 0 split, so mix(lighten(#102030, 0.5), #000000, 0.2) has three
    // arguments. The loop runs one step past the end to store the last one.
    for (size_t i = 0; i <= inner.size(); ++i) {
        if (i < inner.size() && inner[i] == '(') ++depth;
        if (i < inner.size() && inner[i] == ')') --depth;
        if (i == inner.size() || (inner[i] == ',' && depth == 0)) {
            args.push_back(trim(inner.substr(start, i - start)));
            start = i + 1;
        }
    }
    // A colour is a literal, a nested function or a name whose value is a literal, tried in that
    // order.
    auto colourOf = [&](const std::string& a) -> std::optional<std::array<int, 3>> {
        if (auto c = rgb(a)) return c;
        std::string nested;
        if (auto f = colourFunction(a, lookup, nested)) return rgb(*f);
        if (auto v = lookup(a)) return rgb(*v);
        return std::nullopt;
    };
    size_t want = fn == "mix" ? 3 : 2;
    if (args.size() != want) {
        error = fn + " takes " + std::to_string(want) + " arguments in '" + expr + "'";
        return std::nullopt;
    }
    auto a = colourOf(args[0]);
    // lighten and darken are mixes towards white and black, so one formula serves all three
    // functions.
    auto b = fn == "mix"
                 ? colourOf(args[1])
                 : std::optional<std::array<int, 3>>(fn == "lighten" ? std::array<int, 3>{255, 255, 255}
                                                                     : std::array<int, 3>{0, 0, 0});
    std::string numberError;
    Parser parser(args.back(), lookup);
    auto t = parser.parse(numberError);
    if (!a || !b || !t) {
        error = "bad colour arguments in '" + expr + "'";
        return std::nullopt;
    }
    // Holds '#', six digits and the terminator. That is enough because each channel is clamped to
    // 0..255, even when the amount lies outside 0..1.
    char buf[8];
    int c[3];
    // For lighten(#204060, 0.5) red goes from 32 to 32 + 223 * 0.5 = 143.5, rounded to 144, and
    // the result is #90a0b0.
    for (size_t i = 0; i < 3; ++i)
        c[i] = std::clamp(static_cast<int>(std::lround((*a)[i] + ((*b)[i] - (*a)[i]) * *t)), 0, 255);
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c[0], c[1], c[2]);
    return std::string(buf);
}

} // namespace

// The whole trimmed text must be a number: " 12 " passes, "12px" and an empty text do not.
std::optional<double> parseNumber(const std::string& text) {
    std::string t = trim(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size()) return std::nullopt;
    return v;
}

std::string formatNumber(double value) {
    double rounded = std::round(value);
    // Values within a millionth of a whole number print without decimals, which hides small
    // rounding errors of the arithmetic.
    if (std::fabs(value - rounded) < 1e-6) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(rounded));
        return buf;
    }
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", value);
    std::string s = buf;
    // 2.5 is printed as "2.500" and cut back to "2.5". The point stops the loop, so zeros before
    // it stay.
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The error string must be empty on entry, because text in it is taken as a fault after the colour
// attempt.
std::optional<std::string> substitute(const std::string& text, const Lookup& lookup, std::string& error) {
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t open = text.find("${", pos);
        if (open == std::string::npos) break;
        // Find the matching brace, so that `${grade${n}}` first resolves the inner name.
        size_t close = open + 2;
        int depth = 1;
        // In ${grade${n}} the depth rises to 2 at the inner "${", falls to 1 at the first brace
        // and to 0 at the second. A lone '{' is not counted.
        for (; close < text.size(); ++close) {
            if (text.compare(close, 2, "${") == 0) {
                ++depth;
                ++close;
            } else if (text[close] == '}' && --depth == 0) {
                break;
            }
        }
        if (depth != 0) {
            error = "'${' without '}' in '" + text + "'";
            return std::nullopt;
        }
        out.append(text, pos, open - pos);
        // With n as 2, grade${n} becomes grade2 here and is then looked up as a name.
        auto inner = substitute(text.substr(open + 2, close - open - 2), lookup, error);
        if (!inner) return std::nullopt;
        std::string expr = trim(*inner);
        if (auto colour = colourFunction(expr, lookup, error)) {
            out += *colour;
            pos = close + 1;
            continue;
        }
        if (!error.empty()) return std::nullopt;
        bool plainName = !expr.empty();
        for (char c : expr)
            plainName = plainName && isNameChar(c);
        // A plain name is inserted as text, so its value need not be a number. An empty ${} goes
        // to the parser, which reports it.
        if (plainName && !std::isdigit(static_cast<unsigned char>(expr[0]))) {
            auto value = lookup(expr);
            if (!value) {
                error = "unknown name '" + expr + "'";
                return std::nullopt;
            }
            // The value is added as it is; a "${" inside it is not expanded here.
            out += *value;
        } else {
            Parser parser(expr, lookup);
            auto value = parser.parse(error);
            if (!value) return std::nullopt;
            out += formatNumber(*value);
        }
        pos = close + 1;
    }
    // Adds what follows the last closing brace, or the whole text when it has no "${".
    out.append(text, pos, std::string::npos);
    return out;
}

} // namespace bake
