#pragma once
// The table of the client's fixed interface texts ("ChineseCfg.xml"): code asks for a text by its
// number. Each child of the root is one entry with "index" and "value"; of two entries with one
// index the first counts, also across files.

#include <map>
#include <string>
#include <string_view>

namespace cscommon {
class ContentFiles;
}

class ChineseCfg {
public:
    static ChineseCfg* getInstance();
    static void destroy();

    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    // The text, or the empty text (and a log line) when the index is not in the table.
    std::string getChinese(int index) const;

private:
    std::map<int, std::string> _texts;
};
