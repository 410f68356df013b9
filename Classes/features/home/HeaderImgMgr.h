#pragma once

#include <string>
#include <vector>

// The head pictures a player may choose, read once a run from "HeaderImages.xml": every child of its
// root with a "value" gives one picture name, in file order.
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

private:
    std::vector<std::string> _names;
};
