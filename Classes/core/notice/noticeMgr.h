#pragma once
// A small store that hands rich-text notices to the marquee. Its own list stays as it is: the
// marquee keeps what it shows.

#include <vector>

#include "core/Singleton.h"
#include "engine/scene/Node.h"

class noticeMgr {
public:
    static noticeMgr* create();
    bool init() { return true; }

    void addNoticeInfo(eng::Ptr<eng::Node> richText);
    std::vector<eng::Ptr<eng::Node>> getNoticeInfo() const { return _notices; }
    void clearNoticeInfo() { _notices.clear(); }

private:
    std::vector<eng::Ptr<eng::Node>> _notices;
};
