/*
 * Parses XML content into a document and hands out light rows that point into it. Table and rows
 * share one state object, where a failed conversion or a missing required element leaves its error
 * while reading continues with fallbacks. A loader therefore reads everything first and calls
 * finish() last to learn whether it all held.
 */
#include "cscommon/table/XmlTable.h"

#include "cscommon/Log.h"

#include <tinyxml2.h>

#include <charconv>
#include <cstring>

namespace cscommon {

// Kept on the heap behind the table's unique_ptr, so the pointers held by rows stay good when the
// table is moved.
struct XmlTableState {
    std::string file;
    tinyxml2::XMLDocument doc{true, tinyxml2::PRESERVE_WHITESPACE};
    std::optional<TableError> error;
    // Separate from error: a table that opened and failed later still gives its rows.
    bool opened = false;

    void fail(int line, std::string reason) {
        // Later problems are dropped, as they may only follow from the first.
        if (!error) error = TableError{file, line, std::move(reason)};
    }
};

namespace {

std::string_view trimmed(std::string_view s) {
    constexpr std::string_view space = " \t\r\n";
    size_t first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// from_chars is locale-independent; a leading '+' is accepted as the tables' authors expect.
template <typename T> std::optional<T> convert(std::string_view raw) {
    std::string_view s = trimmed(raw);
    // A lone "+" becomes empty here and is refused by the next test.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be used up: as an int, "12abc" stops at 'a' and "3.0" at the point, so
    // both fail, as does a number out of range.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// "1, 2,,3" gives "1", "2" and "3". The pieces point into the caller's text and must not outlive
// it.
std::vector<std::string_view> split(std::string_view s, char separator) {
    std::vector<std::string_view> pieces;
    size_t begin = 0;
    while (begin <= s.size()) {
        size_t end = s.find(separator, begin);
        if (end == std::string_view::npos) end = s.size();
        std::string_view piece = trimmed(s.substr(begin, end - begin));
        if (!piece.empty()) pieces.push_back(piece);
        begin = end + 1;
    }
    return pieces;
}

} // namespace

std::string TableError::text() const {
    return line > 0 ? fmt::format("{}:{}: {}", file, line, reason) : fmt::format("{}: {}", file, reason);
}

// ---- XmlRow ----

std::string_view XmlRow::name() const {
    return _elem ? std::string_view(_elem->Name()) : std::string_view();
}
int XmlRow::line() const {
    return _elem ? _elem->GetLineNum() : 0;
}

bool XmlRow::hasAttribute(const char* attr) const {
    return _elem && _elem->Attribute(attr) != nullptr;
}

// An absent and an empty attribute look the same here; hasAttribute tells them apart. The view
// points into the document, so it ends with the table.
std::string_view XmlRow::view(const char* attr) const {
    const char* value = _elem ? _elem->Attribute(attr) : nullptr;
    return value ? std::string_view(value) : std::string_view();
}

std::string XmlRow::text(const char* attr, std::string_view fallback) const {
    // An attribute that is present but empty gives an empty string, not the fallback.
    return std::string(hasAttribute(attr) ? view(attr) : fallback);
}

void XmlRow::fail(std::string reason) const {
    if (_state) _state->fail(line(), std::move(reason));
}

int XmlRow::integer(const char* attr, int fallback) const {
    // Only absence is quiet: an empty attribute is present, does not convert and records an error.
    if (!hasAttribute(attr)) return fallback;
    if (auto value = convert<int>(view(attr))) return *value;
    fail(fmt::format("attribute {} of <{}> is not a whole number: \"{}\"", attr, name(), view(attr)));
    return fallback;
}

int64_t XmlRow::integer64(const char* attr, int64_t fallback) const {
    if (!hasAttribute(attr)) return fallback;
    // Takes values beyond int, such as 3000000000, which integer() would refuse.
    if (auto value = convert<int64_t>(view(attr))) return *value;
    fail(fmt::format("attribute {} of <{}> is not a whole number: \"{}\"", attr, name(), view(attr)));
    return fallback;
}

double XmlRow::number(const char* attr, double fallback) const {
    if (!hasAttribute(attr)) return fallback;
    if (auto value = convert<double>(view(attr))) return *value;
    fail(fmt::format("attribute {} of <{}> is not a number: \"{}\"", attr, name(), view(attr)));
    return fallback;
}

bool XmlRow::flag(const char* attr, bool fallback) const {
    if (!hasAttribute(attr)) return fallback;
    std::string_view v = trimmed(view(attr));
    // The match is case-sensitive, so "TRUE" records an error and gives the fallback.
    if (v == "1" || v == "true") return true;
    if (v == "0" || v == "false") return false;
    fail(fmt::format("attribute {} of <{}> is not 0 or 1: \"{}\"", attr, name(), view(attr)));
    return fallback;
}

std::vector<int> XmlRow::integers(const char* attr, char separator) const {
    std::vector<int> values;
    for (std::string_view piece : split(view(attr), separator)) {
        if (auto value = convert<int>(piece)) {
            values.push_back(*value);
        } else {
            fail(fmt::format("attribute {} of <{}> holds a piece that is not a whole number: \"{}\"", attr,
                             name(), piece));
            // One bad piece discards the whole list: "1,x,3" gives an empty vector and an error.
            // An absent attribute gives an empty vector without one.
            return {};
        }
    }
    return values;
}

std::vector<std::string> XmlRow::texts(const char* attr, char separator) const {
    std::vector<std::string> values;
    for (std::string_view piece : split(view(attr), separator))
        values.emplace_back(piece);
    return values;
}

std::string XmlRow::body() const {
    // GetText finds only text that comes before any child element.
    const char* text = _elem ? _elem->GetText() : nullptr;
    return text ? std::string(text) : std::string();
}

XmlRow XmlRow::child(const char* name) const {
    return _elem ? XmlRow(_elem->FirstChildElement(name), _state) : XmlRow();
}

XmlRows XmlRow::rows() const {
    return XmlRows(*this, nullptr);
}
XmlRows XmlRow::rows(const char* name) const {
    // Only the pointer is stored, so the name must outlive the iteration.
    return XmlRows(*this, name);
}

// ---- XmlRows ----

XmlRows::iterator& XmlRows::iterator::operator++() {
    // A null name matches any sibling. After the last one the element is null, which is what end()
    // compares equal to.
    _row._elem = _row._elem ? _row._elem->NextSiblingElement(_name) : nullptr;
    return *this;
}

XmlRows::iterator XmlRows::begin() const {
    if (!_parent._elem) return {};
    return iterator(XmlRow(_parent._elem->FirstChildElement(_name), _parent._state), _name);
}

size_t XmlRows::size() const {
    // Walks all matching siblings on each call.
    return static_cast<size_t>(std::distance(begin(), end()));
}

// ---- XmlTable ----

XmlTable::XmlTable(std::string name) : _state(std::make_unique<XmlTableState>()) {
    _state->file = std::move(name);
}
// Defaulted here because destroying the unique_ptr needs the full XmlTableState, which the header
// only declares.
XmlTable::XmlTable(XmlTable&&) noexcept = default;
XmlTable& XmlTable::operator=(XmlTable&&) noexcept = default;
XmlTable::~XmlTable() = default;

XmlTable XmlTable::open(const ContentFiles& files, std::string_view name) {
    // Tested before the read, so the rule holds for whichever ContentFiles is passed in.
    if (!isSafeContentName(name)) {
        XmlTable table{std::string(name)};
        table._state->fail(0, "the name leaves the content folders");
        return table;
    }
    std::optional<std::string> text = files.read(name);
    if (!text) {
        XmlTable table{std::string(name)};
        table._state->fail(0, "the file is missing");
        return table;
    }
    return parse(name, *text);
}

XmlTable XmlTable::parse(std::string_view name, std::string_view text) {
    XmlTable table{std::string(name)};
    XmlTableState& s = *table._state;
    if (trimmed(text).empty()) {
        s.fail(0, "the file is empty");
    } else if (text.find('\0') != std::string_view::npos) {
        // tinyxml2 treats its buffer as a C string, so a NUL would end the text early and hide the
        // rest.
        s.fail(0, "the file holds a NUL byte");
    } else if (s.doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        const char* why = s.doc.ErrorStr();
        s.fail(s.doc.ErrorLineNum(), why ? why : "the text does not parse");
    } else if (!s.doc.FirstChildElement()) {
        // Text can parse and still have no element, for instance when it holds only a comment.
        s.fail(0, "the file has no root element");
    } else {
        s.opened = true;
    }
    return table;
}

const std::string& XmlTable::file() const {
    return _state->file;
}
const std::optional<TableError>& XmlTable::error() const {
    return _state->error;
}

XmlRow XmlTable::root() const {
    // A table that failed to open has no rows; one that failed later keeps its rows so the loader can finish.
    if (!_state->opened) return {};
    return XmlRow(_state->doc.FirstChildElement(), _state.get());
}

XmlRow XmlTable::require(const char* name) const {
    XmlRow row = child(name);
    // Without a root the table already has its opening error. The root's line is used because a
    // missing element has none.
    if (!row && root()) _state->fail(root().line(), fmt::format("required element <{}> is missing", name));
    return row;
}

void XmlTable::fail(int line, std::string reason) const {
    _state->fail(line, std::move(reason));
}

bool XmlTable::finish() const {
    if (!_state->error) return true;
    logf("table {}", _state->error->text());
    return false;
}

} // namespace cscommon
