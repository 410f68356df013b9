#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

// The head pictures a player may choose, read once a run from "HeaderImages.xml": every child of its
// root with a "value" gives one picture name, in file order. It can also write such a list, a "node" with
// a "value" per picture under the root "HeaderImages", into the writable folder; the game never does (the
// shipped list is content, and no folder walk finds pictures to add).
class HeaderImgMgr {
public:
    static constexpr const char* kFile = "HeaderImages.xml";

    static HeaderImgMgr* getInstance();
    static void destroy();
    bool init() { return true; }

    // The manager with its list filled (empty when the file is missing).
    HeaderImgMgr* getHeaderImgs();
    const std::vector<std::string>& names() const { return _names; }
    // Reads the list from the text of such a file; false (and nothing added) when it does not parse.
    bool parse(const std::string& text);

    // The writable copy: "config/HeaderImages.xml" in the writable folder, worked out once.
    static void initXMLFilePath();
    static const std::string& getFilePath() { return _filePath; }
    static bool isFileExsit();
    // A new file with a declaration and an empty root; false when it could not be saved.
    static bool createXMLFile();
    // The parsed copy, or null when it is missing, empty or does not parse.
    static std::unique_ptr<tinyxml2::XMLDocument> getXMLDoc();
    static tinyxml2::XMLElement* getImgNode(const std::string& name, tinyxml2::XMLElement* root);
    static tinyxml2::XMLElement* createImgNode(const std::string& name, tinyxml2::XMLElement* root,
                                               tinyxml2::XMLDocument& doc);
    // Adds the picture unless it is listed and saves the copy; false when it cannot be read or saved.
    static bool saveImgFile(const std::string& name);
    // Saves every picture that dfsFolder finds under "page/general/wuJiangHeader/" of the writable folder.
    static void readAndSaveHeaderImgs();
    static std::vector<std::string> dfsFolder(const std::string& folder);

private:
    std::vector<std::string> _names;
    static inline std::string _filePath;
    static inline bool _isFilePathInitialized = false;
};
