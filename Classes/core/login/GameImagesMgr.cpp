/*
 * Reads three lists of file paths from an XML file into memory, and separately edits an XML file
 * of the same layout on disk. The reading side finds its file through FileUtils and fills the
 * lists on demand. The writing side works on a static path, so initXMLFilePath has to run before
 * the other file calls. A saved entry does not appear in lists already loaded.
 */
#include "core/login/GameImagesMgr.h"

#include <tinyxml2.h>

#include <filesystem>
#include <fstream>

#include "core/AtomicFile.h"
#include "core/Singleton.h"
#include "engine/files/FileUtils.h"

namespace {

const char* categoryOf(GameResType type) {
    switch (type) {
    case GameResType::Image:
        return "ImageFiles";
    case GameResType::Plist:
        return "PlistFiles";
    case GameResType::Json:
        return "JsonFiles";
    }
    return "ImageFiles";
}

void readCategory(const tinyxml2::XMLElement* root, const char* name, std::vector<std::string>& out) {
    const tinyxml2::XMLElement* category = root->FirstChildElement(name);
    if (!category) {
        return;
    }
    // Takes child elements of whatever name and skips those without a "value"; saveImgFile itself
    // writes and looks for "node" only.
    for (const auto* entry = category->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
        if (const char* value = entry->Attribute("value")) {
            out.emplace_back(value);
        }
    }
}

} // namespace

GameImagesMgr* GameImagesMgr::getInstance() {
    return Singleton<GameImagesMgr>::getInstance();
}

void GameImagesMgr::destroy() {
    Singleton<GameImagesMgr>::destroy();
}

// One non-empty list is enough to count as loaded. When the file is missing or lists nothing, all
// three stay empty and each getter call tries again.
void GameImagesMgr::loadWhenEmpty() {
    if (_images.empty() && _plists.empty() && _jsons.empty()) {
        initFileInfos();
    }
}

const std::vector<std::string>& GameImagesMgr::getImageFiles() {
    loadWhenEmpty();
    return _images;
}

const std::vector<std::string>& GameImagesMgr::getPlistFiles() {
    loadWhenEmpty();
    return _plists;
}

const std::vector<std::string>& GameImagesMgr::getJsonFiles() {
    loadWhenEmpty();
    return _jsons;
}

bool GameImagesMgr::initFileInfos() {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    if (!files->isFileExist(kFileName)) {
        return false;
    }
    const std::string text = files->getStringFromFile(kFileName);
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
        return false;
    }
    // readCategory appends without clearing, so a second direct call would list each file twice;
    // loadWhenEmpty calls this only while all three lists are empty. A missing category just
    // leaves its list as it was.
    readCategory(doc.RootElement(), "ImageFiles", _images);
    readCategory(doc.RootElement(), "PlistFiles", _plists);
    readCategory(doc.RootElement(), "JsonFiles", _jsons);
    return true;
}

void GameImagesMgr::initXMLFilePath() {
    if (_isFilePathInitialized) {
        return;
    }
    _isFilePathInitialized = true;
    // The writable folder, never the shipped assets: a list written here is the developer's own.
    std::string folder = eng::FileUtils::getInstance()->getWritablePath();
    // Adds the slash only where needed: "/data" and "/data/" both give
    // "/data/config/GameImages.xml".
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    _filePath = folder + "config/" + kFileName;
}

bool GameImagesMgr::isFileExsit() {
    return std::ifstream(_filePath).good();
}

// Starts from an empty root without reading a file already there, so call it only when
// isFileExsit() is false, or the listed entries are lost.
bool GameImagesMgr::createXMLFile() {
    std::error_code error;
    // The error_code overload reports a failure without throwing; the result of the save below is
    // what the caller gets.
    std::filesystem::create_directories(std::filesystem::path(_filePath).parent_path(), error);
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    doc.InsertEndChild(doc.NewElement("GameImages"));
    return core::saveXmlAtomically(doc, _filePath);
}

// Loads, changes and saves the whole document on each call. The file must already exist with a
// root, since only the category element is made here when absent.
bool GameImagesMgr::saveImgFile(GameResType type, const std::string& file) {
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(_filePath.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
        return false;
    }
    tinyxml2::XMLElement* root = doc.RootElement();
    tinyxml2::XMLElement* category = root->FirstChildElement(categoryOf(type));
    if (!category) {
        category = root->InsertNewChildElement(categoryOf(type));
    }
    bool listed = false;
    for (const auto* entry = category->FirstChildElement("node"); entry && !listed;
         entry = entry->NextSiblingElement()) {
        const char* value = entry->Attribute("value");
        // The null test comes first because comparing a std::string with a null pointer is
        // undefined; a node without "value" counts as no match.
        listed = value && file == value;
    }
    if (!listed) {
        category->InsertNewChildElement("node")->SetAttribute("value", file.c_str());
    }
    return core::saveXmlAtomically(doc, _filePath);
}
