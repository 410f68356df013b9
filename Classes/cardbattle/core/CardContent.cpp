/*
 * Serves content files as raw text or parsed XML through one replaceable reader function. Whatever
 * setContentReader installed last handles each read, and loadXmlContent builds on the same path.
 */
#include "cardbattle/core/CardContent.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <tinyxml2.h>

namespace cardbattle {
namespace {

bool readFromDisk(const std::string& name, std::string& text) {
    // Refuses an empty name, a leading slash and two dots in a row anywhere, so "a..b.xml" fails
    // as well.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return false;
    const char* root = std::getenv("KV_ASSET_DIR");
    const std::string path = root && *root ? std::string(root) + "/" + name : name;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

ContentReader& reader() {
    static ContentReader current = readFromDisk;
    return current;
}

} // namespace

void setContentReader(ContentReader newReader) {
    // Passing an empty function restores the disk reader, so readContent has a callable target.
    reader() = newReader ? std::move(newReader) : readFromDisk;
}

bool readContent(const std::string& name, std::string& text) {
    return reader()(name, text);
}

bool loadXmlContent(const std::string& name, tinyxml2::XMLDocument& document) {
    std::string text;
    if (!readContent(name, text)) return false;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return false;
    return document.RootElement() != nullptr;
}

} // namespace cardbattle
