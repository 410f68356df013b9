#pragma once
// The one reader of XML tables. A table is opened by its content name; rows are the child elements of an
// element; attributes convert to numbers in the C locale whatever the process locale is. The first problem (a
// missing, empty, cut or malformed file, a missing required element, a value of the wrong type) is kept with
// the file, the line and the reason, and a loader ends with `return table.finish();`, which logs that problem
// and fails.
//
//     XmlTable table = XmlTable::open(files, "shop/shop.xml");
//     for (const XmlRow row : table.require("viptimes").rows())
//         if (row.has("vip", "times")) _times.try_emplace(row.integer("vip"), row.integer("times"));
//     return table.finish();

#include "cscommon/table/ContentFiles.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace cscommon {

struct TableError {
    std::string file;
    int line = 0; // 0 when the problem is the file as a whole
    std::string reason;
    std::string text() const; // "file:line: reason"
};

class XmlRows;
struct XmlTableState;

// A view of one element of an open table; cheap to copy, valid while its table lives. An invalid row (a child
// that is not there) answers every question with nothing, so lookups chain without checks.
class XmlRow {
public:
    XmlRow() = default;

    bool valid() const { return _elem != nullptr; }
    explicit operator bool() const { return valid(); }
    std::string_view name() const;
    int line() const;

    bool hasAttribute(const char* attr) const;
    // True when every named attribute is present.
    template <typename... Names> bool has(Names... attrs) const { return (hasAttribute(attrs) && ...); }

    // Typed reads. An absent attribute gives the fallback; a present one that does not convert records an
    // error in the table and also gives the fallback.
    int integer(const char* attr, int fallback = 0) const;
    int64_t integer64(const char* attr, int64_t fallback = 0) const;
    double number(const char* attr, double fallback = 0) const;
    float real(const char* attr, float fallback = 0) const {
        return static_cast<float>(number(attr, fallback));
    }
    bool flag(const char* attr, bool fallback = false) const; // 0/1, true/false
    std::string text(const char* attr, std::string_view fallback = {}) const;
    std::string_view view(const char* attr) const;
    // Whole numbers separated by `separator` ("1,2,3"); empty pieces are skipped.
    std::vector<int> integers(const char* attr, char separator = ',') const;
    std::vector<std::string> texts(const char* attr, char separator = ',') const;
    // The element's own text between its tags.
    std::string body() const;

    XmlRow child(const char* name) const;
    XmlRows rows() const;
    XmlRows rows(const char* name) const;

    // Records a problem at this row's line (kept only when it is the table's first).
    void fail(std::string reason) const;
    // The element itself, for readers that take the parsed element (null for an invalid row).
    const tinyxml2::XMLElement* element() const { return _elem; }

private:
    friend class XmlTable;
    friend class XmlRows;
    XmlRow(const tinyxml2::XMLElement* elem, XmlTableState* state) : _elem(elem), _state(state) {}

    const tinyxml2::XMLElement* _elem = nullptr;
    XmlTableState* _state = nullptr;
};

// The child elements of one element, optionally only those of one name.
class XmlRows {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = XmlRow;
        using difference_type = std::ptrdiff_t;
        using pointer = const XmlRow*;
        using reference = XmlRow;

        iterator() = default;
        XmlRow operator*() const { return _row; }
        iterator& operator++();
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return _row._elem == other._row._elem; }

    private:
        friend class XmlRows;
        iterator(XmlRow row, const char* name) : _row(row), _name(name) {}
        XmlRow _row;
        const char* _name = nullptr;
    };

    iterator begin() const;
    iterator end() const { return {}; }
    bool empty() const { return begin() == end(); }
    size_t size() const;

private:
    friend class XmlRow;
    XmlRows(XmlRow parent, const char* name) : _parent(parent), _name(name) {}
    XmlRow _parent;
    const char* _name = nullptr;
};

class XmlTable {
public:
    // Never throws: a failed open gives a table whose rows are empty and whose error says why.
    static XmlTable open(const ContentFiles& files, std::string_view name);
    static XmlTable parse(std::string_view name, std::string_view text);

    XmlTable(XmlTable&&) noexcept;
    XmlTable& operator=(XmlTable&&) noexcept;
    ~XmlTable();

    const std::string& file() const;
    bool ok() const { return !error().has_value(); }
    const std::optional<TableError>& error() const;

    XmlRow root() const;
    XmlRow child(const char* name) const { return root().child(name); }
    XmlRows rows() const { return root().rows(); }
    XmlRows rows(const char* name) const { return root().rows(name); }
    // A child of the root that must be there; its absence fails the table.
    XmlRow require(const char* name) const;

    void fail(int line, std::string reason) const;
    // Logs the first problem, if any; true when there was none.
    bool finish() const;

private:
    explicit XmlTable(std::string name);
    std::unique_ptr<XmlTableState> _state;
};

} // namespace cscommon
