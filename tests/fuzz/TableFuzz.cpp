// The table reader over a hostile file: every typed read of every attribute of every element, as the
// loaders do them. A table either reads or names its first problem with a line inside the file.
#include "FuzzTarget.h"

#include "cscommon/Log.h"
#include "cscommon/table/XmlTable.h"

#include <tinyxml2.h>

#include <algorithm>
#include <string_view>

namespace {

constexpr int kMaxDepth = 64;
constexpr const char* kName = "fuzz/table.xml";

void walk(const cscommon::XmlRow& row, int depth) {
    if (!row || depth > kMaxDepth) {
        return;
    }
    (void)row.name();
    (void)row.body();
    for (const tinyxml2::XMLAttribute* a = row.element()->FirstAttribute(); a; a = a->Next()) {
        const char* attr = a->Name();
        FUZZ_CHECK(row.hasAttribute(attr));
        (void)row.integer(attr);
        (void)row.integer64(attr);
        (void)row.number(attr);
        (void)row.real(attr);
        (void)row.flag(attr);
        (void)row.text(attr);
        (void)row.view(attr);
        (void)row.integers(attr);
        (void)row.integers(attr, ';');
        (void)row.texts(attr);
        (void)row.child(attr);
    }
    std::size_t seen = 0;
    for (const cscommon::XmlRow child : row.rows()) {
        walk(child, depth + 1);
        ++seen;
    }
    FUZZ_CHECK(seen == row.rows().size());
    for (const cscommon::XmlRow child : row.rows("row")) {
        FUZZ_CHECK(child.name() == "row");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        cscommon::setLogSink([](std::string_view) {}); // a broken table is the expected case here
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const cscommon::XmlTable table = cscommon::XmlTable::parse(kName, text);
    walk(table.root(), 0);
    (void)table.require("rows");
    if (const auto& error = table.error()) {
        FUZZ_CHECK(error->file == kName);
        FUZZ_CHECK(!error->reason.empty());
        const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
        FUZZ_CHECK(error->line >= 0 && error->line <= lines);
        (void)error->text();
    }
    return 0;
}
