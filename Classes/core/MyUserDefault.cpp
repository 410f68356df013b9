/*
 * Stores settings as text in an XML file and converts them to bool, int or string at the edges.
 * The typed getters share readValue and the typed setters share setValueForKey_m; both check the
 * key and parse the whole file on each call, so the path is the only state kept between calls. The
 * constructor makes sure a file exists, and a write rebuilds one that cannot be parsed. A failed
 * read repairs nothing and gives the caller's fallback.
 */
#include "core/MyUserDefault.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/AtomicFile.h"
#include "core/Singleton.h"
#include "core/WritablePath.h"
#include "cscommon/Log.h"

namespace {

constexpr const char* kRootName = "myUserDefaultRoot";

// A file that cannot be opened gives an empty string, just like an empty file, so callers need one
// test for both.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keys become element names; a key that is not a plain XML name would make the file unreadable.
bool validKey(const char* key) {
    if (!key || !*key) {
        return false;
    }
    for (const char* c = key; *c; ++c) {
        const bool letter = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || *c == '_';
        const bool other = (*c >= '0' && *c <= '9') || *c == '.' || *c == '-';
        // Digits, dots and hyphens may follow the first character but not be it: "stage-2" passes,
        // "2stage" does not.
        if (!letter && !(other && c != key)) {
            return false;
        }
    }
    return true;
}

} // namespace

MyUserDefault* MyUserDefault::getInstance() {
    return Singleton<MyUserDefault>::getInstance();
}

void MyUserDefault::destroyInstance() {
    Singleton<MyUserDefault>::destroy();
}

MyUserDefault::MyUserDefault() : _filePath(core::writablePath() / "myUserDefault.xml") {
    std::error_code error;
    // Looked at once at start, so that the player hears of a damaged file before he plays on.
    const bool setAside = core::setAsideIfDamaged(_filePath, core::SavedFile::Settings);
    // The file is created only if the old one was set aside or none exists; an intact file keeps
    // its settings.
    if ((setAside || !std::filesystem::exists(_filePath, error)) && !createXMLFile()) {
        cscommon::logf("settings: {} cannot be created; settings are not kept", _filePath.string());
    }
}

bool MyUserDefault::createXMLFile() {
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    doc.InsertEndChild(doc.NewElement(kRootName));
    return core::saveXmlAtomically(doc, _filePath);
}

// Sets value only on success. An element without text counts as absent, so the getters answer with
// their fallback.
bool MyUserDefault::readValue(const char* key, std::string& value) {
    if (!validKey(key)) {
        return false;
    }
    const std::string text = readFile(_filePath);
    if (text.empty()) {
        return false;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
        return false;
    }
    const tinyxml2::XMLElement* element = doc.RootElement()->FirstChildElement(key);
    if (!element || !element->GetText()) {
        return false;
    }
    value = element->GetText();
    return true;
}

bool MyUserDefault::getBoolForKey(const char* key, bool fallback) {
    std::string value;
    // Only the exact text "true" is true; other stored text, such as "1", gives false and not the
    // fallback.
    return readValue(key, value) ? value == "true" : fallback;
}

int MyUserDefault::getIntegerForKey(const char* key, int fallback) {
    std::string value;
    // atoi takes the leading number, so "12abc" gives 12, and text that starts with no number
    // gives 0, not the fallback.
    return readValue(key, value) ? std::atoi(value.c_str()) : fallback;
}

std::string MyUserDefault::getStringForKey(const char* key, const std::string& fallback) {
    std::string value;
    return readValue(key, value) ? value : fallback;
}

void MyUserDefault::setValueForKey_m(const char* key, const std::string& value) {
    if (!validKey(key)) {
        // A null key has no name to print and is dropped silently; an empty or malformed one is
        // logged.
        if (key) {
            cscommon::logf("settings: key \"{}\" is not a valid name; not stored", key);
        }
        return;
    }
    tinyxml2::XMLDocument doc;
    const std::string text = readFile(_filePath);
    if (text.empty() || doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
        // Empty, damaged or rootless: start the file again rather than lose this and every later write; a
        // damaged one is kept beside it first.
        core::setAsideIfDamaged(_filePath, core::SavedFile::Settings);
        // A rootless document can still hold a declaration or comment from the parse, so it is
        // emptied before the new declaration and root go in.
        doc.Clear();
        doc.InsertEndChild(doc.NewDeclaration());
        doc.InsertEndChild(doc.NewElement(kRootName));
    }
    tinyxml2::XMLElement* root = doc.RootElement();
    tinyxml2::XMLElement* element = root->FirstChildElement(key);
    // Reusing the element keeps one per key, which matters because readValue looks only at the
    // first match.
    if (!element) {
        element = root->InsertNewChildElement(key);
    }
    element->SetText(value.c_str());
    if (!core::saveXmlAtomically(doc, _filePath)) {
        cscommon::logf("settings: {} cannot be written", _filePath.string());
    }
}

void MyUserDefault::setStringForKey(const char* key, const std::string& value) {
    setValueForKey_m(key, value);
}

void MyUserDefault::setIntegerForKey(const char* key, int value) {
    setValueForKey_m(key, std::to_string(value));
}

void MyUserDefault::setBoolForkey(const char* key, bool value) {
    setValueForKey_m(key, value ? "true" : "false");
}

bool MyUserDefault::deleteAllChildren() {
    const std::string text = readFile(_filePath);
    tinyxml2::XMLDocument doc;
    // Unlike a write, this leaves an unreadable or rootless file as it is. False also comes back
    // when the emptied document cannot be saved.
    if (text.empty() || doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
        return false;
    }
    doc.RootElement()->DeleteChildren();
    return core::saveXmlAtomically(doc, _filePath);
}
