#pragma once
// A file on the device of the goods uids the player locked ("goodsLockState.xml" in the writable
// folder: a root element "root" with a "node value=uid" child for each). The backpack shows the
// server's lock flag instead; this record is kept for callers that want a lock the server never saw.

#include <filesystem>
#include <set>

class GoodsLockStateMgr {
public:
    static constexpr const char* kFileName = "goodsLockState.xml";

    // The instance, loading the file on first use (an empty file is made when there is none); null
    // when the file can neither be made nor read.
    static GoodsLockStateMgr* getInstance();
    static void destroy();

    void addLock(int uid);
    void delLock(int uid);
    bool isLocked(int uid) const { return _locked.count(uid) != 0; }
    // Writes the set back, in ascending uid order.
    bool updateFile() const;

private:
    bool load();
    static const std::filesystem::path& filePath();

    std::set<int> _locked;
};
