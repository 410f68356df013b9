/*
 * Converts property-list values between kinds and parses or prints the numbers, points and
 * rectangles they hold as text. The as... readers switch on kind(), which is the index of the
 * variant's active member, so each std::get matches what is stored. Text goes through parseInt and
 * parseDouble, which report failure through a fallback rather than an error. Lookups that find
 * nothing return references to shared static empties, so they can be chained without checks.
 */
#include "engine/plist/PlistValue.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace eng {
namespace {

// Static, because operator[] returns a reference that must outlive the call. Indexing the None
// value yields None again, so a chain such as v["a"]["b"][3] ends in None wherever a step is
// absent.
const PlistValue& noneValue() {
    static const PlistValue none;
    return none;
}

std::string trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

double parseDouble(const std::string& text, double fallback) {
    std::string t = trimmed(text);
    // std::from_chars accepts a leading '-' but no '+'.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    double value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole text must be consumed: "12px" stops at 'p' and gives the fallback, as does
    // "1e999", which is out of range.
    if (ec != std::errc() || end != t.data() + t.size() || t.empty()) return fallback;
    return value;
}

std::int64_t parseInt(const std::string& text, std::int64_t fallback) {
    std::string t = trimmed(text);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec == std::errc() && end == t.data() + t.size() && !t.empty()) return value;
    // "12.0" or "1e3" in an integer field: take the whole part of the real number.
    double real = parseDouble(t, std::nan(""));
    // NaN marks text that is no number. The limit lies just under 2^63 (about 9.22e18), because
    // casting a larger double to int64 is undefined. The cast cuts towards zero: "12.7" gives 12
    // and "-12.7" gives -12.
    if (std::isnan(real) || std::abs(real) > 9.0e18) return fallback;
    return static_cast<std::int64_t>(real);
}

std::string formatFixed(double value, int decimals) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // A value too long for the buffer prints as "0"; 1e70, for instance, needs 71 digits.
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

bool parsePointText(const std::string& text, float& x, float& y) {
    x = y = 0;
    std::string t = trimmed(text);
    // The shortest point, "{1,2}", has five characters.
    if (t.size() < 5 || t.front() != '{' || t.back() != '}') return false;
    std::string inner = t.substr(1, t.size() - 2);
    auto comma = inner.find(',');
    if (comma == std::string::npos || inner.find_first_of("{}") != std::string::npos) return false;
    // NaN as the fallback tells a bad coordinate from a real 0.
    double nan = std::nan("");
    double px = parseDouble(inner.substr(0, comma), nan), py = parseDouble(inner.substr(comma + 1), nan);
    if (std::isnan(px) || std::isnan(py)) return false;
    x = static_cast<float>(px);
    y = static_cast<float>(py);
    return true;
}

bool parseRectText(const std::string& text, float& x, float& y, float& w, float& h) {
    x = y = w = h = 0;
    std::string t = trimmed(text);
    if (t.size() < 2 || t.front() != '{' || t.back() != '}') return false;
    std::string inner = t.substr(1, t.size() - 2);
    // Splits at the brace that closes the first point. For "{{1,2},{3,4}}" the inner text is
    // "{1,2},{3,4}" and the split is at 4, so the halves are "{1,2}" and, from 6 on, "{3,4}".
    // Blanks may follow the comma but not precede it.
    auto split = inner.find("},");
    if (split == std::string::npos) return false;
    float px, py, pw, ph;
    if (!parsePointText(inner.substr(0, split + 1), px, py) ||
        !parsePointText(inner.substr(split + 2), pw, ph))
        return false;
    // Stored only once both halves have parsed, so a failure leaves all four outputs at zero.
    x = px;
    y = py;
    w = pw;
    h = ph;
    return true;
}

std::int64_t PlistValue::asInt64() const {
    switch (kind()) {
    case Kind::Integer:
        return std::get<std::int64_t>(_v);
    case Kind::Real: {
        double d = std::get<double>(_v);
        return std::isfinite(d) && std::abs(d) < 9.0e18 ? static_cast<std::int64_t>(d) : 0;
    }
    case Kind::Boolean:
        return std::get<bool>(_v) ? 1 : 0;
    case Kind::Text:
        return parseInt(std::get<std::string>(_v));
    default:
        return 0;
    }
}

double PlistValue::asDouble() const {
    switch (kind()) {
    case Kind::Integer:
        return static_cast<double>(std::get<std::int64_t>(_v));
    case Kind::Real:
        return std::get<double>(_v);
    case Kind::Boolean:
        return std::get<bool>(_v) ? 1.0 : 0.0;
    case Kind::Text:
        return parseDouble(std::get<std::string>(_v));
    default:
        return 0.0;
    }
}

// Text is matched in exact case, and other text counts by its whole part: "2" is true, "True" and
// "0.5" are false.
bool PlistValue::asBool() const {
    if (kind() == Kind::Text) {
        const auto& s = std::get<std::string>(_v);
        return s == "true" || s == "yes" || asInt64() != 0;
    }
    return asDouble() != 0.0;
}

std::string PlistValue::asString() const {
    switch (kind()) {
    case Kind::Integer:
        return std::to_string(std::get<std::int64_t>(_v));
    case Kind::Real: {
        char buffer[64];
        // Without a precision, to_chars writes the shortest text that parses back to the same
        // double, so 12.0 becomes "12".
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(_v));
        return ec == std::errc() ? std::string(buffer, end) : std::string("0");
    }
    case Kind::Boolean:
        return std::get<bool>(_v) ? "true" : "false";
    case Kind::Text:
        return std::get<std::string>(_v);
    default:
        return {};
    }
}

// The reference points into a container that copies of this value share; it stays valid only while
// one of them still holds it.
const PlistArray& PlistValue::asArray() const {
    static const PlistArray empty;
    return kind() == Kind::Array ? *std::get<std::shared_ptr<PlistArray>>(_v) : empty;
}

const PlistDict& PlistValue::asDict() const {
    static const PlistDict empty;
    return kind() == Kind::Dict ? *std::get<std::shared_ptr<PlistDict>>(_v) : empty;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
    const auto& dict = asDict();
    auto it = dict.find(key);
    return it == dict.end() ? noneValue() : it->second;
}

const PlistValue& PlistValue::operator[](std::size_t index) const {
    const auto& array = asArray();
    return index < array.size() ? array[index] : noneValue();
}

} // namespace eng
