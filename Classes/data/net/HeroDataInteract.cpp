/*
 * Loads the player's heroes, applies later hero messages to the hero store and posts a
 * notification for the windows. A load runs from BEGIN to END, with heroes arriving singly or in
 * batches, and succeeds only if the number counted equals the number announced. Success then
 * starts the goods load through GoodsDataInteract, at login and on a re-sync. New heroes gained in
 * play are announced at once, or queued while the tavern is open until DrawResultShown arrives.
 */
#include "data/net/HeroDataInteract.h"

#include "cscommon/proto/CSMessage.pb.h"
#include "data/DataHooks.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/net/GoodsDataInteract.h"
#include "data/tables/SkillsCfg.h"

#include <fmt/format.h>

using cscommon::MessageType;

namespace {
constexpr int ResyncReconnect = 2;
void post(DataChange id) {
    DataChangeNotification::getInstance()->notification(id);
}
bool tutorialOver() {
    return dataHooks().tutorialOver && dataHooks().tutorialOver();
}
// Tests the reconnect kind alone; onHandleGetInfoSucc() combines it with inGame().
bool isResync() {
    return dataHooks().reconnectType && dataHooks().reconnectType() == ResyncReconnect;
}
} // namespace

HeroDataInteract::HeroDataInteract()
    : MessageHandler<HeroMsg>(MessageType::Hero), MessageHandler<EquipPowerMsg>(MessageType::EquipPower) {}

HeroDataInteract* HeroDataInteract::create() {
    HeroDataInteract* handler = adopt(std::make_unique<HeroDataInteract>());
    if (!handler->init()) {
        destroy();
        return nullptr;
    }
    return handler;
}

// The registration is checked first, so an instance that create() is about to destroy does not
// start listening.
bool HeroDataInteract::init() {
    if (!MessageHandler<HeroMsg>::isRegistered()) return false;
    _events.listen(DataChange::DrawResultShown, [this] { showPendingTips(); });
    return true;
}

bool HeroDataInteract::inGame() const {
    return userInfo().getUserState() > cscommon::UserStateOffline;
}

// ---- requests ----

void HeroDataInteract::sendGetHeroInfo() {
    _isCounting = false;
    HeroMsg msg;
    msg.set_type(HeroMsg::BEGIN);
    NetworkMgr::getInstance()->send(MessageType::Hero, msg);
}

void HeroDataInteract::sendHSSynthesis(const std::string& heroId) {
    HeroMsg msg;
    msg.set_type(HeroMsg::SYNTHESIS);
    msg.set_id(heroId);
    NetworkMgr::getInstance()->send(MessageType::Hero, msg);
}

void HeroDataInteract::sendModifyHeroState(int uid, int state) {
    HeroMsg msg;
    msg.set_type(HeroMsg::STATE);
    msg.set_uid(uid);
    msg.set_state(state);
    NetworkMgr::getInstance()->send(MessageType::Hero, msg);
}

void HeroDataInteract::sendModifyHeroShape(int uid, int shape) {
    HeroMsg msg;
    msg.set_type(HeroMsg::SHAPE);
    msg.set_uid(uid);
    msg.set_shape(shape);
    NetworkMgr::getInstance()->send(MessageType::Hero, msg);
}

void HeroDataInteract::sendRefreshSkill(int uid) {
    HeroMsg msg;
    msg.set_type(HeroMsg::REFRESH_TIMES);
    msg.set_uid(uid);
    NetworkMgr::getInstance()->send(MessageType::Hero, msg);
}

// The goods id and the number go into the nested skillupgrade message. The first mutable call
// creates it and the second returns the same one.
void HeroDataInteract::sendUpgradeSkill(int uid, const std::string& skillId, const std::string& goodsId,
                                        int num) {
    HeroMsg msg;
    msg.set_type(HeroMsg::SKILL_LV);
    msg.set_uid(uid);
    msg.set_skillid(skillId);
    msg.mutable_skillupgrade()->set_num(num);
    msg.mutable_skillupgrade()->set_goodsid(goodsId);
    NetworkMgr::getInstance()->send(MessageType::Hero, msg);
}

void HeroDataInteract::sendStrengthenNew(int uid, const std::vector<int>& materialUids) {
    EquipPowerMsg msg;
    msg.set_uid(uid);
    for (int child : materialUids)
        msg.add_childuid(child);
    NetworkMgr::getInstance()->send(MessageType::EquipPower, msg);
}

// The goods handler is created here if none exists yet, so that it is registered before the answer
// to its request comes in. If it cannot be created, no goods load starts.
void HeroDataInteract::sendGetPackInfo() {
    GoodsDataInteract* goods = GoodsDataInteract::peekInstance();
    if (!goods) goods = GoodsDataInteract::create();
    if (goods) goods->sendGetPackInfo();
}

// ---- receiving ----

void HeroDataInteract::handle(const HeroMsg& msg) {
    onHandleHeroInfo(msg.type(), msg);
}

// Returns false for a hero batch and for unknown types, true for the rest; handle() does not use
// the result.
bool HeroDataInteract::onHandleHeroInfo(int type, const HeroMsg& m) {
    switch (type) {
    case HeroMsg::BEGIN:
        _isLoading = true;
        _isEnded = false;
        _isCounting = true;
        _addCount = 0;
        _expectedCount = m.param();
        return true;
    case HeroMsg::END:
        // Without an open load the counters are those of an earlier one, so a stray END must not
        // judge them again.
        if (!_isLoading) return true;
        _isLoading = false;
        _isEnded = true;
        if (_expectedCount == _addCount)
            onHandleGetInfoSucc();
        else
            onHandleGetInfoFail();
        return true;
    case HeroMsg::ADD:
        // Only the counting depends on an open load. The hero itself is stored in either case,
        // which lets ADD also serve for heroes gained during play.
        if (_isCounting && _isLoading && !_isEnded) ++_addCount;
        addOrRefresh(m);
        post(DataChange::HeroListChanged);
        return true;
    case HeroMsg::DEL:
        wuJiangManager().removeWuJiang(m);
        // Called after the removal, so the hook already finds the store without this hero.
        if (dataHooks().heroCollected) dataHooks().heroCollected(m.uid());
        post(DataChange::HeroListChanged);
        return true;
    case HeroMsg::MOD:
        modify(m);
        return true;
    case HeroMsg::STATE:
        wuJiangManager().modifyWuJiangState(m);
        post(DataChange::HeroStateChanged);
        return true;
    case HeroMsg::SHAPE:
        wuJiangManager().modifyWuJiangShape(m);
        post(DataChange::HeroShapeChanged);
        post(DataChange::HeroListChanged);
        return true;
    case HeroMsg::SKILL_LV:
        skillLevel(m);
        return true;
    case HeroMsg::ALLHEROSINFO:
        // Each entry counts as one hero, so a single batch of 30 meets a BEGIN that announced 30.
        // Converting the entries to HeroMsg lets them take the same path as a single ADD.
        for (const auto& entry : m.allheroinfo()) {
            ++_addCount;
            addOrRefresh(UserWuJiangManager::toHeroMsg(entry));
            post(DataChange::HeroListChanged);
        }
        return false;
    default:
        return false;
    }
}

bool HeroDataInteract::addOrRefresh(const HeroMsg& m) {
    UserWuJiangManager& heroes = wuJiangManager();
    // A re-sync during play sends every owned hero again: refresh those in place, announce only new ones.
    if (heroes.getWuJiangById(m.uid())) {
        heroes.modifyWuJiang(m);
        return false;
    }
    // A hero the store refuses gives the same false as a refreshed one, and neither is announced.
    if (!heroes.addWuJiang(m)) return false;
    // Heroes loaded at login were owned before, and as the user is not in game yet they get no
    // tip.
    if (inGame()) announceNewHero(m.uid());
    if (dataHooks().heroesJoined) dataHooks().heroesJoined();
    return true;
}

// Only the tip waits while the tavern is open; the uid is kept for showPendingTips(). The
// heroGained hook runs at once in both cases.
void HeroDataInteract::announceNewHero(int uid) {
    DataHooks& hooks = dataHooks();
    if (hooks.tavernOpen && hooks.tavernOpen())
        _pendingNewHeroUids.push_back(uid);
    else if (hooks.showNewHeroTip)
        hooks.showNewHeroTip(uid);
    if (hooks.heroGained) hooks.heroGained(uid);
}

void HeroDataInteract::modify(const HeroMsg& m) {
    WuJiangInfo* hero = wuJiangManager().getWuJiangById(m.uid());
    if (!hero) return;
    // The old values are copied because modifyWuJiang() is expected to change this same object.
    // Compared through the pointer alone, old and new would be equal.
    const int oldLevel = hero->level, oldExp = hero->exp, oldStar = hero->star;
    wuJiangManager().modifyWuJiang(m);
    DataHooks& hooks = dataHooks();
    if (hero->exp != oldExp && hooks.floatingTip) {
        // Going from 1200 to 1250 shows a gain of 50. If the hooks are not set, the progress part
        // falls back to the full 1250 and a need of 0.
        const int within = hooks.expWithinLevel ? hooks.expWithinLevel(hero->level, hero->exp) : hero->exp;
        const int needed = hooks.expForNextLevel ? hooks.expForNextLevel(hero->level) : 0;
        hooks.floatingTip(fmt::format("{}: Exp +{} Lv: {} {}/{}", hero->name, hero->exp - oldExp, hero->level,
                                      within, needed));
    }
    // The star and level hooks run only on a real change, while the notification and the guide
    // below follow each MOD for a known hero.
    if (hero->star != oldStar && hooks.heroCollected) hooks.heroCollected(hero->uid);
    if (hero->level != oldLevel && hooks.heroLevelChanged) hooks.heroLevelChanged();
    post(DataChange::HeroListChanged);
    if (!tutorialOver() && hooks.heroAdvanceGuide) hooks.heroAdvanceGuide();
}

// The message brings only the skill's id and level; type and grade are looked up in the skills
// table. A skill the hero already has with that id and type is updated, otherwise it is added.
void HeroDataInteract::skillLevel(const HeroMsg& m) {
    WuJiangInfo* hero = wuJiangManager().getWuJiangById(m.uid());
    if (!hero) return;
    const auto& table = SkillsCfg::getInstance()->base;
    HeroSkill skill(m.skillid(), table.getSkillType(m.skillid()), table.getSkillPinJie(m.skillid()),
                    m.skilllv());
    if (hero->isSkillExsit(skill.id, skill.type))
        hero->modifySkill(skill);
    else
        hero->addSkill(skill);
    post(DataChange::HeroSkillLevelChanged);
}

void HeroDataInteract::onHandleGetInfoSucc() {
    if (dataHooks().heroesJoined) dataHooks().heroesJoined();
    // A load during play that is no re-sync ends here. Login and re-sync go on to the goods, which
    // must come after the heroes because worn equipment is attached to them.
    if (inGame() && !isResync()) return;
    sendGetPackInfo();
}

// An incomplete hero list is dropped as a whole, and the goods load is not started.
void HeroDataInteract::onHandleGetInfoFail() {
    wuJiangManager().cleanup();
    post(DataChange::LoginFailed);
}

void HeroDataInteract::onHandleEquipPowerMsg(const EquipPowerMsg& msg) {
    post(msg.isok() ? DataChange::EquipStrengthenDone : DataChange::EquipStrengthenFailed);
}

void HeroDataInteract::showPendingTips() {
    if (_pendingNewHeroUids.empty()) return;
    // The list is moved out before the first tip is shown, so a uid queued by a tip's own code
    // lands in the emptied member and does not disturb this loop. The explicit clear() is needed
    // because a moved-from vector has no guaranteed content.
    std::vector<int> uids = std::move(_pendingNewHeroUids);
    _pendingNewHeroUids.clear();
    for (int uid : uids)
        if (dataHooks().showNewHeroTip) dataHooks().showNewHeroTip(uid);
}
