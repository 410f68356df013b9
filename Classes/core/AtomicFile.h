#pragma once
// The client's own saved files: whole-file writes that a crash, a kill or a power loss cannot leave half
// done or empty (cscommon/DurableFile.h), and reading them back.

#include <filesystem>
#include <string_view>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
}

namespace core {

bool writeFileAtomically(const std::filesystem::path& path, std::string_view text);
// The document's declaration and root element, written the same way; false, with the file untouched,
// when the document has no root or its text would not read back.
bool saveXmlAtomically(const tinyxml2::XMLDocument& doc, const std::filesystem::path& path);
// Parses a saved file into doc; false when it is missing, empty, damaged or has no root element.
bool loadXmlFile(const std::filesystem::path& path, tinyxml2::XMLDocument& doc);
// The saved files the player is told of when one had to be set aside.
enum class SavedFile {
    ServerList,
    Settings,
    CampaignRecord
};

// A saved file that is there but does not read is renamed "<name>.damaged-<time>" before anything is written
// in its place, and the log says so; an empty or missing file is left as it is. True when it was set aside;
// it is then noted for the player (noteSetAside).
bool setAsideIfDamaged(const std::filesystem::path& path, SavedFile which);
// Saved files set aside since the player was last told, each once, in the order they were found; the
// list is empty afterwards.
void noteSetAside(SavedFile which);
std::vector<SavedFile> takeUntoldSetAside();

} // namespace core
