/*
 * Keeps the buildings' states in a map ordered by name and pairs it with a flag per name in the
 * settings store, so that an open building is announced once. addBuidInfo fills the map, and
 * isBuildOpen answers from it except for one id that follows local progress. The announcing
 * methods share one test, open and not yet flagged: isNewBuildOpen just reads the flag, while
 * collectNewBuildDesc and markOpenBuildsAnnounced set it.
 */
#include "features/home/HomeLayerOpenStateMgr.h"

#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "core/Singleton.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "features/home/HomeLayer.h"
#include "ui/MessageBoxKv.h"

namespace {
constexpr const char* kAnnounceKey = "buildOpen";
constexpr const char* kCollected = "2"; // descriptions collected, not yet shown
constexpr const char* kShown = "1";
constexpr int kTrainingTripChapter = 1;
constexpr int kTrainingTripMission = 5;
constexpr int kTrainingTripLevel = 5;

bool announced(const std::string& name) {
    return MyUserDefault::getInstance()->getStringForKey(name.c_str()) == kShown;
}
} // namespace

HomeLayerOpenStateMgr* HomeLayerOpenStateMgr::getInstance() {
    return Singleton<HomeLayerOpenStateMgr>::getInstance();
}

void HomeLayerOpenStateMgr::destroy() {
    Singleton<HomeLayerOpenStateMgr>::destroy();
}

void HomeLayerOpenStateMgr::addBuidInfo(const std::string& name, const std::string& desc,
                                        const std::string& openLevel, bool isOpen) {
    // A later entry for the same name replaces the earlier one whole.
    _buildInfos[name] = BuildLoadInfo{desc, openLevel, isOpen};
}

bool HomeLayerOpenStateMgr::isBuildOpen(IsBuildOpen id) const {
    // Decided before the map is consulted, so no stored entry can affect it. The level test is
    // strict: level 5 does not open it, level 6 does, and finishing mission 5 of chapter 1 opens
    // it at any level.
    if (id == IsBuildOpen::TrainingTrips) {
        return PveScoreRecord::getInstance()->isMissionFinished(kTrainingTripChapter, kTrainingTripMission) ||
               userInfo().level > kTrainingTripLevel;
    }
    const int n = static_cast<int>(id);
    // The int overload casts whatever number it is given, so values outside 0 to 23 are turned
    // away before the name lookup.
    if (n < 0 || n >= kBuildIdCount) {
        return false;
    }
    auto found = _buildInfos.find(buildNameOf(id));
    return found != _buildInfos.end() && found->second.isOpen;
}

bool HomeLayerOpenStateMgr::isNewBuildOpen() {
    for (const auto& [name, info] : _buildInfos) {
        if (info.isOpen && !announced(name)) {
            _newOpenId = name;
            return true;
        }
    }
    return false;
}

void HomeLayerOpenStateMgr::markOpenBuildsAnnounced() {
    for (const auto& [name, info] : _buildInfos)
        if (info.isOpen && !announced(name))
            MyUserDefault::getInstance()->setStringForKey(name.c_str(), kShown);
}

std::string HomeLayerOpenStateMgr::collectNewBuildDesc() {
    auto* settings = MyUserDefault::getInstance();
    std::string text;
    for (const auto& [name, info] : _buildInfos) {
        if (!info.isOpen || announced(name)) {
            continue;
        }
        text += info.buildDesc;
        if (!info.buildDesc.empty()) {
            text += "\n\n";
        }
        settings->setStringForKey(kAnnounceKey, kCollected);
        settings->setStringForKey(name.c_str(), kShown);
    }
    if (settings->getStringForKey(kAnnounceKey) == kCollected) {
        settings->setStringForKey(kAnnounceKey, kShown);
    }
    // The last blank-line separator goes.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\n\n") == 0) {
        // Descriptions "A" and "B" have become "A\n\nB\n\n" by now and leave as "A\n\nB".
        text.erase(text.size() - 2);
    }
    return text;
}

void HomeLayerOpenStateMgr::onShowBuildDesc(eng::Node* parent, std::function<void()> done) {
    const std::string text = collectNewBuildDesc();
    // Once showDelay returns true the box is in charge of done; an empty text or a false return
    // falls through to the direct call.
    if (!text.empty() &&
        MessageBoxKv::showDelay(text, parent, MType::MessageBox, BtnType::Ensure, done, done))
        return;
    if (done) done();
}

void HomeLayerOpenStateMgr::onGotoHomeLayer() {
    HomeLayer::showHomeScene();
}
