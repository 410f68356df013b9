// The player's heroes by grade, and the swap of a layout text field for an edit box.
#include "ui/UICommonInterface.h"

#include "cscommon/GameTypes.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/PlayerRecord.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextField.h"
#include "features/explore/discovery/DiscoveryMgr.h"
#include "features/explore/trip/LiLianDataInteract.h"
#include "features/explore/trip/LiLianDataManager.h"
#include "features/home/BuildOpenTables.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/pve/chapter/ChapterDetailWnd.h"
#include "features/pve/chapter/ChapterScene.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"

#include <algorithm>

namespace {
// Reads the player's heroes, buildings and chapter progress from the shared managers, and acts on
// the current screen with what it finds. Heroes are ranked by the grade in the configuration
// tables, while a building or chapter is checked against the player's progress before it counts as
// open. No state is kept here, but the jump to a chapter stores its number in DiscoveryMgr and may
// have to wait for trip data before the map appears.
constexpr std::size_t kDefaultMaxLength = 16;
}

// Guards are left out; equal grades keep their uid order.
std::map<int, WuJiangInfo*> UICommonInterface::getAllHeroes_sort() {
    // The keys of the result are ranks from 0, not uids: heroes of grades 3, 5 and 5 give the two
    // fives at 0 and 1 and the three at 2. The pointers are borrowed from the hero manager, so the
    // caller must not delete them.
    std::vector<WuJiangInfo*> heroes;
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos())
        if (hero && hero->state != cscommon::HeroStateGuard) heroes.push_back(hero.get());
    const auto& base = cscommon::csHeroCfg::getInstance()->heroBase;
    std::stable_sort(heroes.begin(), heroes.end(), [&base](const WuJiangInfo* a, const WuJiangInfo* b) {
        return base.getHeroPinJie(a->id) > base.getHeroPinJie(b->id);
    });
    std::map<int, WuJiangInfo*> sorted;
    for (size_t i = 0; i < heroes.size(); ++i)
        sorted.emplace(static_cast<int>(i), heroes[i]);
    return sorted;
}

// The first colour and the text have no effect; the forms keep their own wording.
void UICommonInterface::switchTextField2EditBox(eng::TextField* field, eng::EditBox* box,
                                                eng::Color4 /*first*/, eng::Color4 second,
                                                const std::string& /*text*/) {
    if (!field || !box || !field->getParent()) return;
    // A maximum length of 0 in the field is replaced by 16, so the box is never given 0.
    box->setMaxLength(field->getMaxLength() ? field->getMaxLength() : kDefaultMaxLength);
    box->setPlaceholderFontSize(field->getFontSize());
    box->setFontSize(field->getFontSize());
    box->setPlaceholderFontColor(field->getPlaceHolderColor());
    box->setPlaceHolder(field->getPlaceHolder());
    box->setFontColor(second);
    box->setPosition(field->getPosition());
    box->setAnchorPoint(field->getAnchorPoint());
    // Holds the field while it is detached; without this reference removeFromParent could release
    // its last owner in the middle of the call.
    eng::Ptr<eng::TextField> keep(field);
    field->getParent()->addChild(eng::Ptr<eng::Node>(box), field->getLocalZOrder());
    field->removeFromParent();
}

// A closed building tells the player what opens it, when its text says so.
bool UICommonInterface::checkBuildOpenByType(int building, bool showMessage) {
    const bool open = HomeLayerOpenStateMgr::getInstance()->isBuildOpen(building);
    if (!open && showMessage) {
        const std::string text = BuildOpenConfig::getInstance()->getBuildFunction(building);
        // The message needs a running scene to sit on. Without one it is skipped, and only the
        // return value tells that the building is closed.
        eng::Scene* scene = eng::Director::get().getRunningScene();
        if (!text.empty() && scene) MessageBoxKv::showDelay(text, scene, MType::MessageBox, BtnType::Ensure);
    }
    return open;
}

// The chapter map shows its training trips, so the trips are asked for first when none are known yet.
bool UICommonInterface::replaceToChapterScene(int chapter, bool replace) {
    constexpr int kAnyChapter = -1;
    constexpr unsigned kTripsSeconds = 20;
    // With -1 the map opens on no particular chapter: the record check, the trip request and the
    // replace flag are all passed over.
    if (chapter == kAnyChapter) {
        if (ChapterScene* chapters = ChapterScene::getInstance())
            eng::Director::get().replaceScene(eng::Ptr<eng::Scene>(chapters));
        return true;
    }
    // A record of 5 admits chapter 5 and refuses chapter 6. This is the only false result, and it
    // leaves curChapter unchanged.
    if (userInfo().getPlayerRecordHandle().getPVEChapterRecord() < chapter) return false;
    DiscoveryMgr::getInstance()->curChapter = chapter;
    // Captures copies, because the closure may run after this method has returned, when the trips
    // arrive.
    auto open = [chapter, replace] {
        ChapterScene* chapters = ChapterScene::getInstance();
        if (!chapters) return;
        if (replace) eng::Director::get().replaceScene(eng::Ptr<eng::Scene>(chapters));
        if (ChapterDetailWnd* detail = chapters->getChapterDetailWnd()) {
            detail->setChapterSequence(chapter);
            detail->setVisible(true);
        }
        chapters->setState(ChapterScene::ShowingDetail);
    };
    if (!LiLianDataManager::getInstance()->getLiLianInfo_allChapter().empty()) {
        open();
        return true;
    }
    LiLianDataInteract::getInstance()->sendAllBuildInfo();
    WaitingFor::show(
        {.success = DataChange::TrainingTripBuildingsReceived, .onSuccess = open, .seconds = kTripsSeconds});
    // True means the chapter was admitted; on this path the scene opens only once the trips are
    // in.
    return true;
}
