/*
 * Keeps a set of locked goods uids in memory and mirrors it to an XML file. The first getInstance
 * call makes sure the file exists, loads it into a new object and stores that in a function-local
 * static; later calls return the stored one. addLock and delLock change the set and rewrite the
 * whole file straight away, so destroy has nothing to save.
 */
#include "features/items/pack/GoodsLockStateMgr.h"

#include <memory>
#include <tinyxml2.h>

#include "core/AtomicFile.h"
#include "core/WritablePath.h"

namespace {

std::unique_ptr<GoodsLockStateMgr>& instance() {
    static std::unique_ptr<GoodsLockStateMgr> mgr;
    return mgr;
}

bool saveEmpty(const std::filesystem::path& path) {
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    doc.InsertEndChild(doc.NewElement("root"));
    return core::saveXmlAtomically(doc, path);
}

} // namespace

const std::filesystem::path& GoodsLockStateMgr::filePath() {
    static const std::filesystem::path path = core::writablePath() / kFileName;
    return path;
}

GoodsLockStateMgr* GoodsLockStateMgr::getInstance() {
    if (instance()) return instance().get();
    std::error_code error;
    if (!std::filesystem::exists(filePath(), error) && !saveEmpty(filePath())) return nullptr;
    // The object is stored only after load succeeds, so a failed read leaves no half-filled
    // instance behind and the next call tries again.
    auto mgr = std::make_unique<GoodsLockStateMgr>();
    if (!mgr->load()) return nullptr;
    instance() = std::move(mgr);
    return instance().get();
}

void GoodsLockStateMgr::destroy() {
    instance().reset();
}

bool GoodsLockStateMgr::load() {
    tinyxml2::XMLDocument doc;
    if (!core::loadXmlFile(filePath(), doc)) return false;
    const tinyxml2::XMLElement* root = doc.FirstChildElement();
    if (!root) return false;
    for (const auto* node = root->FirstChildElement(); node; node = node->NextSiblingElement()) {
        int uid = 0;
        // A node whose "value" is missing or not an integer is skipped rather than failing the
        // load, and a repeated uid collapses in the set.
        if (node->QueryIntAttribute("value", &uid) == tinyxml2::XML_SUCCESS) _locked.insert(uid);
    }
    return true;
}

void GoodsLockStateMgr::addLock(int uid) {
    _locked.insert(uid);
    updateFile();
}

void GoodsLockStateMgr::delLock(int uid) {
    _locked.erase(uid);
    updateFile();
}

bool GoodsLockStateMgr::updateFile() const {
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    tinyxml2::XMLElement* root = doc.NewElement("root");
    doc.InsertEndChild(root);
    for (int uid : _locked) {
        tinyxml2::XMLElement* node = doc.NewElement("node");
        node->SetAttribute("value", uid);
        root->InsertEndChild(node);
    }
    return core::saveXmlAtomically(doc, filePath());
}
