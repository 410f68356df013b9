#pragma once
// The client's small persistent settings: one XML file "myUserDefault.xml" in the writable folder,
// one element per key under the root "myUserDefaultRoot". Every read parses the file and every write
// saves it at once, so nothing is cached. A file that is empty or lost its root is made anew by the
// next write, so a damaged file never stops later settings from being kept. Main thread only.

#include <filesystem>
#include <string>

class MyUserDefault {
public:
    static MyUserDefault* getInstance();
    static void destroyInstance();

    bool getBoolForKey(const char* key, bool fallback = false);
    int getIntegerForKey(const char* key, int fallback = 0);
    std::string getStringForKey(const char* key, const std::string& fallback = {});

    void setStringForKey(const char* key, const std::string& value);
    void setIntegerForKey(const char* key, int value);
    void setBoolForkey(const char* key, bool value);

    // Removes every key (the root stays); false when the file had no root.
    bool deleteAllChildren();

    const std::filesystem::path& getXMLFilePath() const { return _filePath; }

    MyUserDefault();

private:
    bool createXMLFile();
    // The element's text, or nothing when the key has no element or the element no text. It finds the key's
    // element itself (getXMLNodeForKey_m); whether the file exists (isXMLFileExist) is asked by the
    // constructor, and the one instance (_myUserDefault) is the getInstance singleton's.
    bool readValue(const char* key, std::string& value);
    void setValueForKey_m(const char* key, const std::string& value);

    std::filesystem::path _filePath;
};
