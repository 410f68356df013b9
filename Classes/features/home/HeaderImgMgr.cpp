/*
 * Fills the in-memory list of head pictures from the game's XML list, and can keep a second list
 * of the same shape in the writable folder. The two do not mix: reading goes through getHeaderImgs
 * and parse into _names, while saveImgFile loads, extends and saves the writable file without
 * touching _names. The writing half shares one static path, which initXMLFilePath must have worked
 * out before the file methods use it.
 */
#include "features/home/HeaderImgMgr.h"

#include "core/AtomicFile.h"
#include "core/Singleton.h"
#include "cscommon/table/XmlTable.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <tinyxml2.h>

namespace {
constexpr const char* kRoot = "HeaderImages";
constexpr const char* kNode = "node";
constexpr const char* kValue = "value";
constexpr const char* kHeadFolder = "page/general/wuJiangHeader/";

std::string writableFolder() {
    std::string folder = eng::FileUtils::getInstance()->getWritablePath();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}
} // namespace

HeaderImgMgr* HeaderImgMgr::getInstance() {
    return Singleton<HeaderImgMgr>::getInstance();
}

void HeaderImgMgr::destroy() {
    Singleton<HeaderImgMgr>::destroy();
}

HeaderImgMgr* HeaderImgMgr::getHeaderImgs() {
    auto* files = eng::FileUtils::getInstance();
    // An empty list is the only sign that nothing has been read yet, so a missing file, or one
    // that gives no names, is looked for again at the next call.
    if (_names.empty() && files->isFileExist(kFile)) parse(files->getStringFromFile(kFile));
    return this;
}

bool HeaderImgMgr::parse(const std::string& text) {
    const auto table = cscommon::XmlTable::parse(kFile, text);
    if (!table.ok()) {
        eng::log::warn("home", "{}", table.error()->text());
        return false;
    }
    // Names are appended and _names is not cleared first: parsing a text with two names twice
    // leaves four entries. Rows without the attribute are skipped.
    for (const cscommon::XmlRow row : table.rows()) {
        if (row.hasAttribute("value")) _names.push_back(row.text("value"));
    }
    return true;
}

void HeaderImgMgr::initXMLFilePath() {
    if (_isFilePathInitialized) return;
    _isFilePathInitialized = true;
    _filePath = writableFolder() + "config/" + kFile;
}

bool HeaderImgMgr::isFileExsit() {
    return std::ifstream(_filePath).good();
}

bool HeaderImgMgr::createXMLFile() {
    std::error_code error;
    // The error code keeps create_directories from throwing; the result of this method rests on
    // the save alone.
    std::filesystem::create_directories(std::filesystem::path(_filePath).parent_path(), error);
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    doc.InsertEndChild(doc.NewElement(kRoot));
    return core::saveXmlAtomically(doc, _filePath);
}

std::unique_ptr<tinyxml2::XMLDocument> HeaderImgMgr::getXMLDoc() {
    auto doc = std::make_unique<tinyxml2::XMLDocument>();
    if (!core::loadXmlFile(_filePath, *doc)) return nullptr;
    return doc;
}

tinyxml2::XMLElement* HeaderImgMgr::getImgNode(const std::string& name, tinyxml2::XMLElement* root) {
    for (tinyxml2::XMLElement* node = root ? root->FirstChildElement(kNode) : nullptr; node;
         node = node->NextSiblingElement(kNode)) {
        const char* value = node->Attribute(kValue);
        if (value && name == value) return node;
    }
    return nullptr;
}

tinyxml2::XMLElement* HeaderImgMgr::createImgNode(const std::string& name, tinyxml2::XMLElement* root,
                                                  tinyxml2::XMLDocument& doc) {
    // The document owns the new node, so it must be the one root belongs to, and root must not be
    // null.
    tinyxml2::XMLElement* node = doc.NewElement(kNode);
    node->SetAttribute(kValue, name.c_str());
    root->InsertEndChild(node);
    return node;
}

bool HeaderImgMgr::saveImgFile(const std::string& name) {
    initXMLFilePath();
    if (!isFileExsit() && !createXMLFile()) return false;
    std::unique_ptr<tinyxml2::XMLDocument> doc = getXMLDoc();
    if (!doc) return false;
    tinyxml2::XMLElement* root = doc->RootElement();
    // A name that is already listed adds no second node, but the file is still saved again.
    if (!getImgNode(name, root)) createImgNode(name, root, *doc);
    return core::saveXmlAtomically(*doc, _filePath);
}

void HeaderImgMgr::readAndSaveHeaderImgs() {
    for (const std::string& name : dfsFolder(writableFolder() + kHeadFolder))
        saveImgFile(name);
}

std::vector<std::string> HeaderImgMgr::dfsFolder(const std::string&) {
    // The head pictures ship in the game's own sprite sheets, not as loose files: there is no folder to walk.
    return {};
}
