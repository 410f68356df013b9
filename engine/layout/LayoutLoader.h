#pragma once
// Builds node trees from baked layout files (XML; the format is in docs/baked-formats.md). A name is used
// as it stands (".csb", ".json" or ".xml") and looked up on the search paths.
//
// The result is a plain node as large as the layout (anchor at its bottom-left corner, at 0,0) whose
// children are the layout's top-level nodes, in file order. Names may repeat under different parents.
// A missing or unreadable file gives null, with one warning. Files are parsed once (LayoutCache).
#include "engine/scene/Node.h"

#include <string>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

namespace eng {

class LayoutLoader {
public:
    static Ptr<Node> load(const std::string& file);
    // The same from the text of a layout (for tests and tools); `source` names it in warnings.
    static Ptr<Node> loadFromText(const std::string& xml, const std::string& source);
    static Ptr<Node> loadFromDocument(const tinyxml2::XMLDocument& doc, const std::string& source);
    // Builds one <node> element with its children (also used by the effect loaders).
    static Ptr<Node> buildNode(const tinyxml2::XMLElement& element, const std::string& source);
};

// A deep copy of a loaded tree (widgets, sprites, labels and plain nodes keep their names and visibility;
// animation nodes are left out).
Ptr<Node> cloneTree(const Node* node);

} // namespace eng
