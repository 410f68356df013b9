#pragma once

#include <functional>
#include <map>
#include <string>

#include "features/home/IsBuildOpen.h"

namespace eng {
class Node;
}

// The open state of one building, as the server sent it.
struct BuildLoadInfo {
    std::string buildDesc; // shown once when it opens
    std::string openLevel; // decimal text
    bool isOpen = false;
};

// Which buildings and frame buttons the server has opened, which of them the player has not been told
// about yet, and the one-time announcement of their descriptions.
class HomeLayerOpenStateMgr {
public:
    static HomeLayerOpenStateMgr* getInstance();
    static void destroy();

    void addBuidInfo(const std::string& name, const std::string& desc, const std::string& openLevel,
                     bool isOpen);
    bool isBuildOpen(IsBuildOpen id) const;
    bool isBuildOpen(int id) const { return isBuildOpen(static_cast<IsBuildOpen>(id)); }
    // Finds the first open building (in name order) not yet announced and remembers it.
    bool isNewBuildOpen();
    const std::string& getNewOpenId() const { return _newOpenId; }
    void setNewOpenId(const std::string& name) { _newOpenId = name; }

    // Marks every newly opened building as announced and returns their descriptions, joined with blank
    // lines, or "" when there is nothing to say.
    std::string collectNewBuildDesc();
    // Every open building counts as announced, without a word (the level-up window has told of them).
    void markOpenBuildsAnnounced();
    // Tells the player once what the newly opened buildings are for, in a message box on parent whose
    // button runs done. When there is nothing to tell, no box opens and done runs at once (a caller that
    // leaves its screen through done is never left waiting).
    void onShowBuildDesc(eng::Node* parent, std::function<void()> done = {});
    // The way home, for screens that reach the town through the open states.
    static void onGotoHomeLayer();

    const std::map<std::string, BuildLoadInfo>& buildInfos() const { return _buildInfos; }

private:
    std::map<std::string, BuildLoadInfo> _buildInfos;
    std::string _newOpenId;
};
