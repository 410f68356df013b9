// The training map's buildings: who is away on a trip and for how long, the upgrades under way, the
// locks and labels of the chapters, and the bottom panel of the building chosen.
#include "features/explore/trip/wnd/LiLianWnd.h"

#include <algorithm>
#include <fmt/format.h>

#include "core/GloableSchedule.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/tables/ChapterTables.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/explore/discovery/DisBuild.h"
#include "features/explore/discovery/DiscoveryInteract.h"
#include "features/explore/discovery/DiscoveryMgr.h"
#include "features/explore/discovery/wnd/DisInvestmentWnd.h"
#include "features/explore/discovery/wnd/ExploreTexts.h"
#include "features/explore/trip/LiLianDataInteract.h"
#include "features/explore/trip/LiLianDataManager.h"
#include "features/harem/ConcubineCfg.h"
#include "features/home/GuidesMgr.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/WaitingFor.h"

namespace {

constexpr int kStepGainText = 10517;
constexpr int kNoBuildingText = 10518;
constexpr int kTopLevelTip = 15002;
constexpr int kNextStoneTip = 15003;
constexpr int kNextLevelTip = 15004;
constexpr const char* kTripWordFile = "tx_liLianWenZi.csb";
constexpr const char* kBuildEffectFile = "tx_tsfrZiTeXiao.csb";
constexpr const char* kLockFile = "tx_zjmSuoDeTeXiao.csb";
constexpr const char* kPlaceholder = "xxxxx.png";
constexpr const char* kLabel = "biaoqian.png";
constexpr const char* kLabelUnbuilt = "biaoqian1.png";
constexpr const char* kLabelSelected = "biaoqian2.png";
// Both loops sit on one timeline, and the gap between them matters: updateArmToImg takes a current
// frame below kTripDoneFrom to mean that the running loop is still on.
constexpr int kTripRunFrom = 0;
constexpr int kTripRunTo = 130;
constexpr int kTripDoneFrom = 150;
constexpr int kTripDoneTo = 225;
constexpr float kTripWordScale = 0.75f;
constexpr float kTripWordRunDx = 43;
constexpr float kTripWordDoneDx = 10;
constexpr float kTripWordY = 0.9f;
constexpr float kUpgradeTextX = 0.35f;

using explore::fillText;
using explore::tipText;
using explore::uiText;

std::string number(int value) {
    return std::to_string(value);
}

// These are clip names inside kBuildEffectFile and have to match it exactly. A value outside the
// four cases falls back to the last clip.
const char* buildAnimName(int anim) {
    switch (anim) {
    case LiLianWnd::Upgrading:
        return "animation_shengJiZhong";
    case LiLianWnd::UpgradeDone:
        return "animation_shengJiWanCheng";
    case LiLianWnd::Prospering:
        return "animation_fanChengZhong";
    case LiLianWnd::Exploring:
        return "animation_tanSuoZhong";
    default:
        return "animation_yiWanCheng";
    }
}

// The effect's own timeline, or null.
eng::Timeline* timelineOf(eng::Node* node) {
    return node ? eng::EffectLoader::timelineOf(node) : nullptr;
}

// The training word's timeline, which carries the window's own tag once the word is made.
eng::Timeline* tripWordTimeline(eng::Node* word) {
    // Yields null when the word is missing, when no action carries the tag, or when the tagged
    // action is not a timeline, so callers need a single test.
    return word ? dynamic_cast<eng::Timeline*>(word->getActionByTag(LiLianWnd::kTripWordTimelineTag))
                : nullptr;
}

} // namespace

// The scale is put back by hand because the pulse can be stopped in mid-beat, which would leave
// the bubble at some size between 1.0 and 1.2.
void LiLianWnd::stopPulse(LiLian_BuildUI& slot) {
    slot.bubble->stopActionByTag(kPulseTag);
    slot.bubble->setScale(1.0f);
}

// Brings each slot in line with its chapter's trip and can be called repeatedly: the head picture,
// the pulse and the training word are changed only when they differ from what is already there. An
// upgrade takes precedence over a trip in the display, so a trip shows only on a building whose
// costTime is negative.
void LiLianWnd::updateDisMapLiLianingInfo() {
    const auto trips = LiLianDataManager::getInstance()->getLiLianInfo_allChapter();
    const LiLianDataManager* store = LiLianDataManager::getInstance();
    for (auto& [chapter, slot] : _slots) {
        const auto found = trips.find(chapter);
        if (found == trips.end() || !found->second.isLiLianing) {
            updateArmToImg(slot, false, false);
            continue;
        }
        const LiLianData_Info& trip = found->second;
        const DisBuildInfo* building = buildingOf(chapter);
        // A chapter without a building does not count as idle either, so it takes the second
        // branch below, which hides the header.
        const bool idle = building && building->costTime < 0;
        if (idle && trip.leftTime >= 0) {
            slot.header->setVisible(true);
            if (const WuJiangInfo* hero = wuJiangManager().getWuJiangById(trip.heroUid)) {
                std::string head = GameTools::getHeroHeaderName(hero->id, hero->shape);
                // The last file name is kept in the slot so that the texture is loaded again only
                // when the hero or his shape changes.
                if (head != slot.headFile) {
                    slot.headFile = head;
                    slot.head->loadTexture(GameTools::checkedSpriteName(head));
                }
            }
            slot.timeLeft->setString(LiLianDataManager::switchToTimeModel(trip.leftTime));
            slot.bubbleExp->setString(number(store->getGainExp_chapter(chapter)));
            slot.bubbleCopper->setString(number(store->getGainCopper_chapter(chapter)));
            // The tag lookup keeps one pulse per bubble; without it each pass would add another
            // endless action to the same node. A beat lasts 0.33 + 0.5 = 0.83 seconds.
            if (!slot.bubble->getActionByTag(kPulseTag)) {
                auto pulse = eng::Forever::create(eng::Sequence::create(
                    {eng::Ease::create(eng::EaseKind::In, eng::ScaleTo::create(0.33f, 1.2f)),
                     eng::Ease::create(eng::EaseKind::Out, eng::ScaleTo::create(0.5f, 1.0f))}));
                pulse->setTag(kPulseTag);
                slot.bubble->runAction(pulse);
            }
            // A leftTime of 0 is a finished trip and still shows the header, with the word
            // switched to its done loop. A negative value takes the last branch, which hides the
            // header.
            updateArmToImg(slot, true, trip.leftTime == 0);
        } else if (!idle) {
            updateArmToImg(slot, false, false);
            if (slot.header->isVisible()) slot.header->setVisible(false);
            stopPulse(slot);
        } else {
            // The training word is not removed here, but it is a child of the header and so
            // disappears with it.
            slot.header->setVisible(false);
            stopPulse(slot);
        }
    }
}

// Takes the training word through its states: made on the first call with show set, running until
// finished is set, then moved once to the done loop, and removed when show is false. The word is
// found by its tag on the header, so the slot holds no pointer that could go stale.
void LiLianWnd::updateArmToImg(LiLian_BuildUI& slot, bool show, bool finished) {
    eng::Node* word = slot.header->getChildByTag(kTripWordTag);
    if (!show) {
        if (!word) return;
        if (eng::Timeline* timeline = tripWordTimeline(word)) timeline->pause();
        word->removeFromParent();
        return;
    }
    const eng::Size size = slot.header->getContentSize();
    if (!word) {
        eng::Ptr<eng::Node> effect = eng::EffectLoader::load(kTripWordFile);
        // After a failed load no child carries the tag, so the next pass tries again.
        if (!effect) return;
        effect->setTag(kTripWordTag);
        effect->setScale(kTripWordScale);
        effect->setPosition(size.width + kTripWordRunDx, size.height * kTripWordY);
        slot.header->addChild(effect);
        word = effect.get();
        if (eng::Timeline* timeline = timelineOf(word)) {
            // This tag is what tripWordTimeline searches for on later passes; without it the
            // switch to the done loop would not happen.
            timeline->setTag(kTripWordTimelineTag);
            timeline->gotoFrameAndPlay(kTripRunFrom, kTripRunTo, true);
        }
    }
    eng::Timeline* timeline = tripWordTimeline(word);
    // The frame test makes the switch happen once. At frame 80 a finished trip jumps to the loop
    // from 150 to 225; on the next pass the frame is already 150 or more, so the loop plays on
    // instead of restarting at every refresh.
    if (finished && timeline && timeline->getCurrentFrame() < kTripDoneFrom) {
        timeline->gotoFrameAndPlay(kTripDoneFrom, kTripDoneTo, true);
        word->setPosition(size.width + kTripWordDoneDx, size.height * kTripWordY);
    }
}

// Reads costTime as a state: 2 or more is an upgrade under way, from 0 to below 2 one that is
// done, and a negative value means no upgrade. Chapters without a building are skipped.
void LiLianWnd::updateDisBuildUpGrade() {
    DisBuildMgr* buildings = DisBuildMgr::getInstance();
    for (auto& [chapter, slot] : _slots) {
        DisBuildInfo* building = buildingOf(chapter);
        if (!building) continue;
        const int mission = missionOf(chapter);
        if (building->costTime >= 2) {
            const long long left = building->endTime - GloableSchedule::getInstance()->serverTime;
            // The clamp comes before the cast so that a far end time cannot overflow the int, and
            // everything past the end becomes -1.
            const int rest = static_cast<int>(std::clamp<long long>(left, -1, INT32_MAX));
            // At least 1 is passed on, because 0 is what the branch below reports for a finished
            // upgrade. The minutes are rounded down but not below 1: 125 seconds show 2, and 40
            // seconds show 1.
            buildings->updateRestTime(chapter, mission, std::max(rest, 1));
            slot.upgradeMinutes->setString(number(std::max(rest / 60, 1)));
            // This block runs only on the pass that brings the text into view. initDisMapBuildInfo
            // hides the text, so the first pass after it comes through here again.
            if (!slot.upgradeMinutes->isVisible()) {
                slot.upgradeMinutes->setPositionX(slot.build->getContentSize().width * kUpgradeTextX);
                slot.upgradeMinutes->setVisible(true);
                _invest->setEnabled(false);
            }
            // With 2 seconds or more left the upgrading clip plays, with 1 or 0 the done clip, and
            // at -1 the effect is taken off.
            if (rest >= 2) {
                addArmToBuildImg(slot.build, Upgrading);
            } else if (rest >= 0) {
                addArmToBuildImg(slot.build, UpgradeDone);
            } else {
                removeArmFromBuildImg(slot.build);
            }
        } else if (building->costTime >= 0) {
            buildings->updateRestTime(chapter, mission, 0);
            slot.upgradeMinutes->setVisible(false);
            addArmToBuildImg(slot.build, UpgradeDone);
        } else {
            // The invest button belongs to the bottom panel and is shared by the chapters, so an
            // idle building may enable it only when its own chapter is the one selected.
            if (chapter == _curSelectChapter) _invest->setEnabled(true);
            removeArmFromBuildImg(slot.build);
        }
    }
}

// The node's name holds the number of the clip it is playing. A repeated call with the same number
// returns early and leaves the clip running; another number reuses the node and only changes the
// clip. Code that renames this node would break that check.
void LiLianWnd::addArmToBuildImg(eng::ImageView* build, int anim) {
    const std::string name = number(anim);
    eng::Node* effect = build->getChildByTag(kBuildEffectTag);
    if (!effect) {
        eng::Ptr<eng::Node> made = eng::EffectLoader::load(kBuildEffectFile);
        if (!made) return;
        made->setTag(kBuildEffectTag);
        const eng::Size size = build->getContentSize();
        made->setPosition(size.width / 2, size.height / 2);
        build->addChild(made);
        effect = made.get();
    } else if (effect->getName() == name) {
        return;
    }
    effect->setName(name);
    if (eng::Timeline* timeline = timelineOf(effect)) timeline->play(buildAnimName(anim), true);
}

// Does nothing when there is no effect, so the upgrade pass can call it for idle buildings each
// time.
void LiLianWnd::removeArmFromBuildImg(eng::ImageView* build) {
    if (eng::Node* effect = build->getChildByTag(kBuildEffectTag)) {
        effect->stopAllActions();
        effect->removeFromParent();
    }
}

// ---- the map and the bottom panel ----

void LiLianWnd::initDisMapBuildInfo() {
    // Everything is put into its closed state first, and the second loop then opens what the data
    // allows. Headers and minutes stay hidden until the trip and upgrade passes show them again.
    for (auto& [chapter, slot] : _slots) {
        slot.cover->setVisible(true);
        slot.header->setVisible(false);
        slot.upgradeMinutes->setVisible(false);
    }
    _popup->setVisible(false);
    _selectBackdrop->setVisible(false);
    _selectTitle->setVisible(false);
    _selectPanel->setVisible(false);
    updateShowGainEquips(false);
    const DisBuildCfg* tables = DisBuildCfg::getInstance();
    for (auto& [chapter, slot] : _slots) {
        const DisBuildInfo* building = buildingOf(chapter);
        // Three states come out of this: no building leaves the cover on with the unbuilt label, a
        // building without isHaveCon loses the cover but gets a lock, and one with it is fully
        // open. Without a building the picture of level 1 is used.
        slot.unlocked = building && building->isHaveCon;
        if (const DisBuildImg* look = tables->getDisBuildImg(building ? building->level : 1))
            slot.build->loadTexture(GameTools::checkedSpriteName(look->build));
        if (building) {
            slot.cover->setVisible(false);
            slot.label->loadTexture(chapter == _curSelectChapter ? kLabelSelected : kLabel);
            eng::Node* lock = slot.build->getChildByTag(kLockTag);
            // Looking for the lock by tag lets this method run again without stacking a second
            // lock, and the other branch removes the lock once the chapter has opened.
            if (!slot.unlocked && !lock) {
                if (eng::Ptr<eng::Node> made = eng::EffectLoader::load(kLockFile)) {
                    made->setTag(kLockTag);
                    const eng::Size size = slot.build->getContentSize();
                    made->setPosition(size.width / 2, size.height / 2);
                    if (eng::Timeline* timeline = timelineOf(made.get())) timeline->play("play", true);
                    slot.build->addChild(made);
                }
            } else if (slot.unlocked && lock) {
                lock->removeFromParent();
            }
        } else {
            slot.label->loadTexture(kLabelUnbuilt);
        }
    }
}

// Reloads only the pictures, for a change of level. Unlike initDisMapBuildInfo it leaves the
// popup, the selection and the locks as they are.
void LiLianWnd::refreshBuildPictures() {
    for (auto& [chapter, slot] : _slots) {
        const DisBuildInfo* building = buildingOf(chapter);
        if (!building) continue;
        if (const DisBuildImg* look = DisBuildCfg::getInstance()->getDisBuildImg(building->level))
            slot.build->loadTexture(GameTools::checkedSpriteName(look->build));
    }
}

void LiLianWnd::updateCurSelectBuildImgTip() {
    // The floor of 2 means that a player with no progress still sees chapter 2 labelled as open,
    // while chapter 3 gets the unbuilt label. Here progress decides the label, whereas
    // initDisMapBuildInfo goes by the building.
    const int reached = std::max(userInfo().getPlayerRecordHandle().pveChapter, 2);
    for (auto& [chapter, slot] : _slots) {
        if (chapter > reached) {
            slot.label->loadTexture(kLabelUnbuilt);
        } else {
            slot.label->loadTexture(chapter == _curSelectChapter ? kLabelSelected : kLabel);
        }
    }
}

// Fills the panel for _curSelectChapter and then runs the stone and investment updates, both of
// which cope with a missing building. The selected chapter must have an entry in _slots, as its
// label text is read at the end.
void LiLianWnd::updateCurSelectBuildInfo_down() {
    const DisBuildInfo* building = buildingOf(_curSelectChapter);
    if (building) {
        _prosperity->setString(fmt::format("{}/{}", building->group, building->curDeve));
        if (const DisBuildImg* look = DisBuildCfg::getInstance()->getDisBuildImg(building->level)) {
            _selectedBuild->loadTexture(GameTools::checkedSpriteName(look->build));
            _buildName->setString(look->name);
        }
        const LiLianDataManager* store = LiLianDataManager::getInstance();
        _stepGain->setString(
            fillText(uiText(kStepGainText), {number(store->getGainExpStep_chapter(_curSelectChapter)),
                                             number(store->getGainExpDuration())}));
    } else {
        _prosperity->setString("???");
        _stepGain->setString(fillText(uiText(kStepGainText), {"0", "0"}));
        _buildName->setString(uiText(kNoBuildingText));
    }
    // Without a building the stones of its first level still show what the chapter may bring.
    updateCurSelectBuild_HSGain();
    updateCurLvInvestmentInfo();
    std::string label = _slots[_curSelectChapter].labelText->getString();
    // The map label may be broken over two lines while the panel wants one, so the first line
    // break is cut out: "AB\nCD" becomes "ABCD".
    if (const auto pos = label.find('\n'); pos != std::string::npos) label.erase(pos, 1);
    _chapterLabel->setString(label);
}

// Compares the stones the chapter can give at the top level with those of the current level. Both
// lists are cut down to one per grade and then matched by position, which relies on the current
// grades being the first ones of the full list.
void LiLianWnd::updateCurSelectBuild_HSGain() {
    const int mission = missionOf(_curSelectChapter);
    const DisBuildInfo* building = buildingOf(_curSelectChapter);
    const DisBuildCfg* tables = DisBuildCfg::getInstance();
    const auto* goods = cscommon::csGoodsCfg::getInstance();
    // One stone per grade, the first met, in the order of the grades.
    auto byGrade = [goods](const std::vector<std::string>& ids) {
        std::map<int, std::string> kept;
        // emplace leaves an existing entry alone, which keeps the first stone of a grade, and the
        // map sorts by grade: ids of grades 3, 1, 3 give two entries, grade 1 and then grade 3.
        for (const std::string& id : ids)
            kept.emplace(goods->getGoodsPinJie(id), id);
        std::vector<std::pair<int, std::string>> list(kept.begin(), kept.end());
        return list;
    };
    const auto all =
        byGrade(tables->getSoulStonesOfMissionLeLevel(_curSelectChapter, mission, DisBuildCfg::kTopLevel));
    const auto now = byGrade(
        tables->getSoulStonesOfMissionLeLevel(_curSelectChapter, mission, building ? building->level : 1));
    // With grades 1, 2, 3 in the full list and 1, 2 at the current level, the first two slots show
    // the real stones, the third shows hs_tongYong3.png under a lock, and any further slot is
    // hidden.
    for (std::size_t i = 0; i < _stones.size(); ++i) {
        StoneSlot& slot = _stones[i];
        if (i < all.size() && i < now.size()) {
            slot.picture->loadTexture(GameTools::checkedSpriteName(now[i].second + ".png"));
            slot.picture->setVisible(true);
            slot.lock->setVisible(false);
        } else if (i < all.size()) {
            slot.picture->loadTexture(
                GameTools::checkedSpriteName(fmt::format("hs_tongYong{}.png", all[i].first)));
            slot.picture->setVisible(true);
            slot.lock->setVisible(true);
        } else {
            slot.picture->setVisible(false);
        }
    }
}

// Sets the two buttons, the animation of the current level and the text on what the next level
// brings. The button states come first, because the top level returns early.
void LiLianWnd::updateCurLvInvestmentInfo() {
    const DisBuildInfo* building = buildingOf(_curSelectChapter);
    if (!building) {
        _invest->setEnabled(false);
        _send->setEnabled(false);
        _investText->setString("");
        _investRow->removeChildByTag(kInvestAnimTag);
        return;
    }
    updateBtnState_LiLianAndTouZi();
    const DisBuildCfg* tables = DisBuildCfg::getInstance();
    _investRow->loadTexture(kPlaceholder);
    // The old animation goes before a new one is considered, so at most one child carries the tag
    // and a level without an animation shows none left from the previous choice.
    _investRow->removeChildByTag(kInvestAnimTag);
    if (const DisBuildImg* look = tables->getDisBuildImg(building->level);
        look && !look->anmInvestmentTip.empty()) {
        const std::string file = look->anmInvestmentTip + ".csb";
        // The file has to be registered before create, which looks the armature up by its name.
        eng::ArmatureDataManager::get().addArmatureFileInfo(file);
        if (eng::Ptr<eng::Armature> anim =
                eng::Armature::create(eng::ArmatureDataManager::armatureName(file))) {
            anim->setTag(kInvestAnimTag);
            const eng::Size size = _investRow->getContentSize();
            anim->setPosition(size.width / 2, size.height / 2);
            anim->getAnimation()->playWithIndex(0);
            _investRow->addChild(anim);
        }
    }
    // There is no next level to describe here, so the button is hidden. The setVisible(true) below
    // brings it back when a lower building is chosen.
    if (building->level >= DisBuildCfg::kTopLevel) {
        _investText->setString(tipText(kTopLevelTip));
        _invest->setVisible(false);
        return;
    }
    _invest->setVisible(true);
    const int next = building->level + 1;
    const DisBuildInfo* nextLevel = tables->getBuildInfo(next);
    const std::string title = nextLevel ? nextLevel->title : std::string();
    // Asks for the stone of exactly the next level: a building at level 3 asks for level 4. An
    // empty id means that level adds no stone, and the text then names only the level's title.
    const std::string stone =
        tables->getSoulStoneOfMissionELevel(_curSelectChapter, missionOf(_curSelectChapter), next);
    if (stone.empty()) {
        _investText->setString(fillText(tipText(kNextLevelTip), {title}));
    } else {
        _investText->setString(fillText(tipText(kNextStoneTip),
                                        {title, cscommon::csGoodsCfg::getInstance()->getGoodsName(stone)}));
    }
}

// The two conditions are independent: a trip blocks only sending, and an upgrade blocks only
// investing, for as long as costTime is 0 or more. A finished upgrade at 0 therefore still keeps
// the invest button off.
void LiLianWnd::updateBtnState_LiLianAndTouZi() {
    const DisBuildInfo* building = buildingOf(_curSelectChapter);
    // A chapter without a building has nowhere to send a hero nor anything to invest in.
    _send->setEnabled(building && !LiLianDataManager::getInstance()->isLiLianging_chapter(_curSelectChapter));
    _invest->setEnabled(building && building->costTime < 0);
}
