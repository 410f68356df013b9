/*
 * Saving goes from saveXmlAtomically, through a rebuilt and reparsed text, into
 * writeFileAtomically, which hands the replacement to cscommon. Reading goes through loadXmlFile,
 * and setAsideIfDamaged uses that same test to decide whether a file counts as damaged. Renamed
 * files are noted in one list behind a mutex, which takeUntoldSetAside empties. Call
 * setAsideIfDamaged before saving to a path, because a save replaces whatever is there.
 */
#include "core/AtomicFile.h"

#include "cscommon/DurableFile.h"
#include "cscommon/Log.h"

#include <tinyxml2.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>

namespace core {

bool writeFileAtomically(const std::filesystem::path& path, std::string_view text) {
    using std::filesystem::perms;
    return cscommon::replaceFileDurably(
        path, text, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
}

bool saveXmlAtomically(const tinyxml2::XMLDocument& doc, const std::filesystem::path& path) {
    // Only the declaration and the root element are written: what a damaged file held around its root
    // (stray text, a second declaration) does not print back into a file that reads again.
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root) {
        return false;
    }
    tinyxml2::XMLDocument clean;
    clean.InsertEndChild(clean.NewDeclaration());
    clean.InsertEndChild(root->DeepClone(&clean));
    tinyxml2::XMLPrinter printer;
    clean.Print(&printer);
    // CStrSize counts the closing zero byte, so a text of 4 characters reports 5 and one is taken
    // off.
    const std::string_view text(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
    // A file is only replaced by one that reads back.
    tinyxml2::XMLDocument check;
    if (check.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !check.RootElement()) {
        return false;
    }
    return writeFileAtomically(path, text);
}

namespace {

std::mutex untoldLock;
// The static list is built on first use, and both callers hold untoldLock by then.
std::vector<SavedFile>& untold() {
    static std::vector<SavedFile> files;
    return files;
}

} // namespace

void noteSetAside(SavedFile which) {
    std::lock_guard lock(untoldLock);
    if (std::find(untold().begin(), untold().end(), which) == untold().end()) {
        untold().push_back(which);
    }
}

std::vector<SavedFile> takeUntoldSetAside() {
    std::lock_guard lock(untoldLock);
    return std::exchange(untold(), {});
}

bool setAsideIfDamaged(const std::filesystem::path& path, SavedFile which) {
    std::error_code error;
    // For a missing file file_size sets the error and returns a huge value, not 0, so both tests
    // are needed.
    if (std::filesystem::file_size(path, error) == 0 || error) {
        return false;
    }
    tinyxml2::XMLDocument doc;
    if (loadXmlFile(path, doc)) {
        return false;
    }
    const std::filesystem::path aside = path.string() + ".damaged-" + std::to_string(std::time(nullptr));
    std::filesystem::rename(path, aside, error);
    cscommon::logf("saved files: {} was damaged; {}", path.filename().string(),
                   error ? "it could not be set aside" : "set aside as " + aside.filename().string());
    // Only a rename that worked is noted; after a failed one the damaged file still lies at its
    // old path.
    if (!error) {
        noteSetAside(which);
    }
    return !error;
}

bool loadXmlFile(const std::filesystem::path& path, tinyxml2::XMLDocument& doc) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    return !s.empty() && doc.Parse(s.c_str(), s.size()) == tinyxml2::XML_SUCCESS && doc.RootElement();
}

} // namespace core
