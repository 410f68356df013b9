#pragma once

#include <functional>
#include <string>

namespace tinyxml2 {
class XMLDocument;
}

namespace cardbattle {

// Where the card battle's rule and display files come from. The client points it at the engine's search
// paths; the default reads the named file below the folder in KV_ASSET_DIR (or the working folder).
using ContentReader = std::function<bool(const std::string& name, std::string& text)>;

void setContentReader(ContentReader reader);
bool readContent(const std::string& name, std::string& text);
// Reads and parses an XML content file; false when it is missing, does not parse or has no root.
bool loadXmlContent(const std::string& name, tinyxml2::XMLDocument& document);

struct CardPoint {
    float x = 0;
    float y = 0;
    bool operator==(const CardPoint&) const = default;
};

} // namespace cardbattle
