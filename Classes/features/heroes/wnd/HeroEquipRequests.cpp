// The equipment page's requests: wearing a piece or riding a horse, setting a horse free, strengthening
// a piece and refining a horse, each waited for with the player's buttons given back on every end.
#include "features/heroes/wnd/HeroEquipPage.h"

#include "core/login/BehaviorRecordInteract.h"
#include "cscommon/goods/EquipmentTables.h"
#include "data/model/GoodsInfo.h"
#include "data/model/HeroSkill.h"
#include "data/net/GoodsDataInteract.h"
#include "engine/actions/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/heroes/strengthen/EquipStrengthenWndNew.h"
#include "features/heroes/wnd/HeroWndMgr.h"
#include "features/heroes/wnd/SkillUpgradeWnd.h"
#include "features/home/GuidesInteract.h"
#include "features/home/GuidesMgr.h"
#include "features/items/horse/HorseDataInteract.h"
#include "features/items/horse/HorseManager.h"
#include "features/items/stable/HorseRefineWnd.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"

namespace {

constexpr int kBehaviorEquip = 301;
constexpr int kBehaviorStrengthen = 302;
constexpr int kTipRelease = 3021;
constexpr int kTipNoStrengthen = 3010;
constexpr int kTipTopStrengthen = 3004;
constexpr int kGuideEquip = 340;
constexpr int kCoverWorn = 0; // the equip request replaces what the slot holds
constexpr unsigned kHorseEquipSeconds = 1000;
constexpr int kPopupAbove = 100; // windows the page opens over itself

void waitTimeoutBox() {
    MessageBoxKv::show(Tip::NoAnswer);
}
} // namespace

void HeroEquipPage::onWaitTimeout() {
    waitTimeoutBox();
}

// The kind of selection is tested before the slot. A chosen skill opens the upgrade window and
// nothing is sent from here; otherwise kMount asks to ride the horse, and the other slots ask to
// wear the piece.
void HeroEquipPage::onBtnEquip() {
    if (_selectionKind == kSkillKind) {
        const HeroSkill* skill = selectedSkill();
        if (!skill) return;
        eng::Ptr<SkillUpgradeWnd> upgrade = SkillUpgradeWnd::create();
        if (!upgrade) return;
        // The window is placed 100 above the shared base order and told its hero and skill before
        // it opens.
        upgrade->setLocalZOrder(WndBase::_zOrder + 100);
        upgrade->setSkillInfo(_heroUid, skill->id);
        upgrade->open();
        return;
    }
    if (_curSlot == kMount)
        onEquipMount();
    else
        onEquipItem();
}

void HeroEquipPage::onEquipItem() {
    // Without a selection or a hero nothing is sent. A successful answer puts _selectedUid back to
    // kNoUid, so a further press does nothing until the player picks again.
    if (_selectedUid == kNoUid || !hero()) return;
    GoodsDataInteract::getInstance()->sendEquipItem(_selectedUid, _heroUid, kCoverWorn);
    BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviorEquip, "");
    WaitingFor::show({.owner = this,
                      .success = DataChange::HeroEquipped,
                      .onSuccess = [this] { onHandleEquipSucc(); },
                      .onTimeout = [this] { onWaitTimeout(); }});
}

void HeroEquipPage::onEquipMount() {
    if (_selectedUid == kNoUid || !hero()) return;
    HorseDataInteract::getInstance()->sendEquip(_selectedUid, _heroUid);
    WaitingFor::show({.owner = this,
                      .success = DataChange::HorseEquipped,
                      .onSuccess = [this] { onHandleEquipMountSucc(); },
                      .onTimeout = [this] { onWaitTimeout(); },
                      .seconds = kHorseEquipSeconds});
}

void HeroEquipPage::onHandleEquipSucc() {
    // The selection is dropped before the list is redrawn, because the redraw is what takes the
    // mark off the piece just worn.
    _selectedUid = kNoUid;
    updateSelectedStateOfList();
    GuidesMgr* guides = GuidesMgr::getInstance();
    if (!NoviceGuide::_guideOver && !guides->isGuidePlayed(kGuideEquip)) {
        // The guide is marked as played here before the server is told, so a second piece worn
        // finds it marked and sends nothing. Once the novice guide is over, this step is skipped.
        guides->addGuideIdxPlayed(kGuideEquip);
        GuidesInteract::getInstance()->sendGuidePlayed(kGuideEquip);
    }
}

void HeroEquipPage::onHandleEquipMountSucc() {
    _selectedUid = kNoUid;
    updateSelectedStateOfList();
    // The slot's own information is reloaded here as well, so the page shows the horse now ridden.
    loadCurEquipInfo();
}

void HeroEquipPage::onBtnReplace() {
    // For the mount slot the replace button sets the horse free; for the other slots it swaps the
    // detail for the list of pieces to choose from.
    if (_curSlot == kMount) return onBtnRelease();
    _detail->setVisible(false);
    loadEquipmentList();
}

void HeroEquipPage::onBtnRelease() {
    const HorseInfo* horse = wornHorse();
    if (!horse) return;
    // The uid is copied because the player answers the box later, when the horse's record may have
    // changed. For the same reason the page is held weakly, and an answer after it has gone sends
    // nothing.
    const int uid = horse->uid;
    eng::WeakPtr<HeroEquipPage> self(this);
    MessageBoxKv::show(kTipRelease, BtnType::EnsureCancel, [self, uid] {
        HeroEquipPage* page = self.get();
        if (!page) return;
        HorseDataInteract::getInstance()->sendRelease(uid);
        WaitingFor::show({.owner = page,
                          .success = DataChange::HorseReleased,
                          .onSuccess = [page] { page->onHandleAskReleaseSucc(); },
                          .onTimeout = [page] { page->onWaitTimeout(); }});
    });
}

void HeroEquipPage::onHandleAskReleaseSucc() {
    // The sub-page is closed first, then the slot is read again without the freed horse.
    switchSubPage(EquipPageSubPageType::None);
    loadCurEquipInfo();
}

void HeroEquipPage::onBtnStrengthen() {
    if (_curSlot == kMount) {
        if (wornHorse()) onBtnRefine();
        return;
    }
    const ZhuangBeiInfo* equipment = wornInSlot();
    if (!equipment) return;
    const auto* strengthen = cscommon::GoodsStrengthenCfg::getInstance();
    if (!strengthen->getBase(equipment->id)) {
        MessageBoxKv::show(kTipNoStrengthen);
        return;
    }
    // The limit itself is refused: with a maximum of 10, a piece at 9 goes on to the window and
    // one at 10 gets the tip.
    if (equipment->power >= strengthen->maxPowerTimes()) {
        MessageBoxKv::show(kTipTopStrengthen);
        return;
    }
    BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviorStrengthen, "");
    HeroWndMgr* group = HeroWndMgr::peekInstance();
    eng::Ptr<EquipStrengthenWndNew> wnd = EquipStrengthenWndNew::create();
    // The window must accept the hero and slot before it joins the group; on a refusal it is
    // neither added nor opened.
    if (!group || !wnd || !wnd->setOperateEquip(_heroUid, static_cast<cscommon::EquimentType>(_curSlot)))
        return;
    group->addChild(wnd, EquipStrengthenWndNew::kZInGroup);
    wnd->open();
}

void HeroEquipPage::onBtnRefine() {
    const HorseInfo* horse = wornHorse();
    if (!horse) return;
    HorseDataInteract::getInstance()->sendAskRefine(horse->uid);
    WaitingFor::show({.owner = this,
                      .success = DataChange::HorseRefineOpened,
                      .onSuccess = [this] { onHandleAskRefineSucc(); },
                      .onTimeout = [this] { onWaitTimeout(); }});
}

void HeroEquipPage::onHandleAskRefineSucc() {
    // The worn horse is looked up afresh, since the answer comes after the request and the slot
    // may be empty by then.
    const HorseInfo* horse = wornHorse();
    eng::Ptr<HorseRefineWnd> refine = HorseRefineWnd::create();
    if (!horse || !refine) return;
    addChild(refine, kPopupAbove);
    refine->setHorseId(horse->uid);
    refine->open();
}
