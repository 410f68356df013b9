#pragma once
// The client's own saved files: whole-file writes that a crash or a kill cannot leave half done (the text
// goes to a file beside the target, which then replaces it in one rename), and reading them back.

#include <filesystem>
#include <string_view>

namespace tinyxml2 {
class XMLDocument;
}

namespace core {

bool writeFileAtomically(const std::filesystem::path& path, std::string_view text);
// The document as tinyxml2 would save it, written the same way.
bool saveXmlAtomically(const tinyxml2::XMLDocument& doc, const std::filesystem::path& path);
// Parses a saved file into doc; false when it is missing, empty, damaged or has no root element.
bool loadXmlFile(const std::filesystem::path& path, tinyxml2::XMLDocument& doc);

} // namespace core
