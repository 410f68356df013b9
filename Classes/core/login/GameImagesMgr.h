#pragma once
// The lists of files the preload scene loads before the login: pictures, sprite sheets and layout
// files, read from "GameImages.xml" (a root with "ImageFiles", "PlistFiles" and "JsonFiles", one child
// a file with its path in "value"). It can also add an entry to such a file. No folder walk fills the
// file (the dfsFolder and readAndSaveImageFiles of a list maker would do nothing): its entries are content.

#include <string>
#include <vector>

enum class GameResType : int {
    Image = 0,
    Plist = 1,
    Json = 2,
};

class GameImagesMgr {
public:
    static constexpr const char* kFileName = "GameImages.xml";

    static GameImagesMgr* getInstance();
    static void destroy();

    // Each reads the file first when all three lists are empty.
    const std::vector<std::string>& getImageFiles();
    const std::vector<std::string>& getPlistFiles();
    const std::vector<std::string>& getJsonFiles();
    // False when the file is not on the search paths, does not parse or has no root.
    bool initFileInfos();

    // The lists file that saveImgFile writes: "config/GameImages.xml" in the writable folder.
    static void initXMLFilePath();
    static const std::string& getFilePath() { return _filePath; }
    static bool isFileExsit();
    static bool createXMLFile();
    // Adds the file under its kind's list unless it is there; false when the file cannot be read.
    static bool saveImgFile(GameResType type, const std::string& file);

private:
    void loadWhenEmpty();

    std::vector<std::string> _images;
    std::vector<std::string> _plists;
    std::vector<std::string> _jsons;
    static inline std::string _filePath;
    static inline bool _isFilePathInitialized = false;
};
