#pragma once
// Whole-file writes that a crash or a kill cannot leave half done: the text goes to a file beside the
// target, which then replaces it in one rename.

#include <filesystem>
#include <string_view>

namespace tinyxml2 {
class XMLDocument;
}

namespace core {

bool writeFileAtomically(const std::filesystem::path& path, std::string_view text);
// The document as tinyxml2 would save it, written the same way.
bool saveXmlAtomically(const tinyxml2::XMLDocument& doc, const std::filesystem::path& path);

} // namespace core
