#pragma once
// A property-list value: nothing, integer, real, boolean, text, array or dictionary.
// Reading a number of the wrong kind converts it (text is parsed in the C locale); a missing key or a
// value of another kind reads as 0, "" or an empty container, never as an error.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class PlistValue;
using PlistArray = std::vector<PlistValue>;
using PlistDict = std::map<std::string, PlistValue>;

class PlistValue {
public:
    enum class Kind {
        None,
        Integer,
        Real,
        Boolean,
        Text,
        Array,
        Dict
    };

    PlistValue() = default;
    PlistValue(std::int64_t v) : _v(v) {}
    PlistValue(int v) : _v(static_cast<std::int64_t>(v)) {}
    PlistValue(double v) : _v(v) {}
    PlistValue(bool v) : _v(v) {}
    PlistValue(std::string v) : _v(std::move(v)) {}
    PlistValue(const char* v) : _v(std::string(v)) {}
    PlistValue(PlistArray v) : _v(std::make_shared<PlistArray>(std::move(v))) {}
    PlistValue(PlistDict v) : _v(std::make_shared<PlistDict>(std::move(v))) {}

    Kind kind() const { return static_cast<Kind>(_v.index()); }
    bool isNone() const { return kind() == Kind::None; }

    std::int64_t asInt64() const;
    int asInt() const { return static_cast<int>(asInt64()); }
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    bool asBool() const;
    std::string asString() const;
    const PlistArray& asArray() const;
    const PlistDict& asDict() const;

    // Dictionary member, or a None value when this is no dictionary or lacks the key.
    const PlistValue& operator[](const std::string& key) const;
    // Array element, or None when out of range.
    const PlistValue& operator[](std::size_t index) const;

private:
    std::variant<std::monostate, std::int64_t, double, bool, std::string, std::shared_ptr<PlistArray>,
                 std::shared_ptr<PlistDict>>
        _v;
};

// Locale-independent number parsing: "3.5" is 3.5 whatever the process locale says. Leading and trailing
// blanks are allowed; anything else that is not a number gives the fallback.
double parseDouble(const std::string& text, double fallback = 0.0);
std::int64_t parseInt(const std::string& text, std::int64_t fallback = 0);
// "%.3f"-style printing that always uses '.' as the decimal point.
std::string formatFixed(double value, int decimals);

// Point text "{x,y}" and rectangle text "{{x,y},{w,h}}"; false (and zeros) on malformed text.
bool parsePointText(const std::string& text, float& x, float& y);
bool parseRectText(const std::string& text, float& x, float& y, float& w, float& h);

} // namespace eng
