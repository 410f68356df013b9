/*
 * Owns the player's heroes in a map ordered by uid and remembers, as plain uids, which hero is
 * picked for each mode. Hero messages are decoded into a WuJiangInfo and then added or copied over
 * the held one; goods messages are routed to the hero whose number is packed into the goods uid.
 * Because picks are uids and not pointers, they are resolved through getWuJiangById at the time of
 * use, and removing a hero must reset those that name it. The PvP and guard getters go by each
 * hero's state instead of the stored uid.
 */
#include "data/model/UserWuJiangManager.h"

#include "cscommon/goods/GoodsPos.h"
#include "cscommon/proto/CSMessage.pb.h"

using namespace cscommon;

UserWuJiangManager& UserWuJiangManager::operator=(const UserWuJiangManager& other) {
    // Without this test, self-assignment would clear the map it is about to copy from.
    if (this == &other) return *this;
    _pveWuJiangUid = other._pveWuJiangUid;
    _pvpWuJiangUid = other._pvpWuJiangUid;
    _paiWeiWuJiangUid = other._paiWeiWuJiangUid;
    _guardWuJiangUid = other._guardWuJiangUid;
    _xzWuJiangUid = other._xzWuJiangUid;
    _jiaoFeiWuJiangUid = other._jiaoFeiWuJiangUid;
    _curSelectWuJiangUid = other._curSelectWuJiangUid;
    // Destroys the heroes held so far, so pointers handed out earlier by this manager become
    // invalid. The new ones are deep copies with their own addresses.
    _wuJiangInfos.clear();
    for (const auto& [uid, hero] : other._wuJiangInfos)
        _wuJiangInfos.emplace(uid, std::make_unique<WuJiangInfo>(*hero));
    return *this;
}

bool UserWuJiangManager::addWuJiang(std::unique_ptr<WuJiangInfo> hero) {
    // Checked before the mode uids are touched, so a rejected duplicate leaves the current picks
    // alone.
    if (!hero || _wuJiangInfos.contains(hero->uid)) return false;
    switch (hero->state) {
    case HeroStatePve:
        _pveWuJiangUid = hero->uid;
        break;
    case HeroStatePvp:
        _pvpWuJiangUid = hero->uid;
        break;
    case HeroStatePveAndPvp:
        _pveWuJiangUid = _pvpWuJiangUid = hero->uid;
        break;
    case HeroStateGuard:
        _guardWuJiangUid = hero->uid;
        break;
    default:
        break;
    }
    // The key is copied first so that it is not read through the pointer being given away in the
    // same call.
    const int uid = hero->uid;
    _wuJiangInfos.emplace(uid, std::move(hero));
    return true;
}

bool UserWuJiangManager::addWuJiang(const HeroMsg& msg) {
    auto hero = std::make_unique<WuJiangInfo>();
    *hero << msg;
    return addWuJiang(std::move(hero));
}

bool UserWuJiangManager::addWuJiang(const HeroMsg_heroAttributeInfo* e) {
    if (!e) return false;
    addWuJiang(toHeroMsg(*e));
    return true;
}

// The single-hero message and the list entry are separate generated types, and WuJiangInfo decodes
// only the former. Converting here lets both arrive through one decoder; a field left out of this
// list would reach the hero as its default.
HeroMsg UserWuJiangManager::toHeroMsg(const HeroMsg_heroAttributeInfo& entry) {
    const HeroMsg_heroAttributeInfo* e = &entry;
    HeroMsg m;
    m.set_uid(e->uid());
    m.set_id(e->id());
    m.set_star(e->star());
    m.set_level(e->level());
    m.set_exp(e->exp());
    m.set_state(e->state());
    m.set_param(e->param());
    m.set_gong(e->gong());
    m.set_fang(e->fang());
    m.set_minjie(e->minjie());
    m.set_xue(e->xue());
    m.set_li(e->li());
    m.set_zhuan(e->zhuan());
    m.set_skillid(e->skillid());
    m.set_herotype(e->herotype());
    m.set_shape(e->shape());
    m.set_refreshtimes(e->refreshtimes());
    m.set_xuepercent(e->xuepercent());
    m.set_maxstar(e->maxstar());
    m.set_skilllv(e->skilllv());
    m.set_atn(e->atn());
    m.set_apn(e->apn());
    m.set_addef(e->addef());
    m.set_apdef(e->apdef());
    m.set_speed(e->speed());
    m.set_parry(e->parry());
    m.set_dodge(e->dodge());
    m.set_attacktype(e->attacktype());
    m.set_unitstype(e->unitstype());
    m.set_bodynum(e->bodynum());
    *m.mutable_suitinfo() = e->suitinfo();
    return m;
}

void UserWuJiangManager::modifyWuJiang(const WuJiangInfo& hero) {
    WuJiangInfo* held = getWuJiangById(hero.uid);
    if (!held) return;
    // The assignment below replaces the whole record, equipment included, so the worn items are
    // set aside and put back afterwards. An unknown uid is ignored and not added.
    const HeroEquimentManager worn = held->equipment; // what the hero wears stays
    *held = hero;
    held->equipment = worn;
}

void UserWuJiangManager::modifyWuJiang(const HeroMsg& msg) {
    if (!getWuJiangById(msg.uid())) return;
    // Decoding appends skills and suit effects instead of replacing them. A blank record therefore
    // takes the message, and its lists then overwrite the old ones; decoding straight into the
    // held hero would pile them up.
    WuJiangInfo fresh;
    fresh << msg;
    modifyWuJiang(fresh);
}

void UserWuJiangManager::removeWuJiang(int uid) {
    if (!_wuJiangInfos.contains(uid)) return;
    // Resets each mode that names this hero, so that none keeps the uid of an erased one. For the
    // ranked room this also brings back the fallback to the PvP hero.
    for (int* slot : {&_pveWuJiangUid, &_pvpWuJiangUid, &_paiWeiWuJiangUid, &_guardWuJiangUid, &_xzWuJiangUid,
                      &_jiaoFeiWuJiangUid, &_curSelectWuJiangUid})
        if (*slot == uid) *slot = NoHero;
    _wuJiangInfos.erase(uid);
}

void UserWuJiangManager::removeWuJiang(const HeroMsg& msg) {
    removeWuJiang(msg.uid());
}

void UserWuJiangManager::modifyWuJiangState(int uid, int state) {
    WuJiangInfo* hero = getWuJiangById(uid);
    if (!hero) return;
    // The other modes are released only if this very hero holds them; another hero's pick stays.
    // Moving hero 7 from PvE to guard clears the PvE uid when it is 7 but not when it is 9.
    auto clearIfHeld = [uid](int& slot) {
        if (slot == uid) slot = NoHero;
    };
    switch (state) {
    case HeroStateNone:
        // The outgoing state decides which uid is released, which is why hero->state is written
        // only at the end of the method.
        switch (hero->state) {
        case HeroStatePve:
            _pveWuJiangUid = NoHero;
            break;
        case HeroStatePvp:
            _pvpWuJiangUid = NoHero;
            break;
        case HeroStatePveAndPvp:
            _pveWuJiangUid = _pvpWuJiangUid = NoHero;
            break;
        case HeroStateGuard:
            _guardWuJiangUid = NoHero;
            break;
        default:
            break;
        }
        break;
    case HeroStatePve:
        _pveWuJiangUid = uid;
        clearIfHeld(_pvpWuJiangUid);
        clearIfHeld(_guardWuJiangUid);
        break;
    case HeroStatePvp:
        _pvpWuJiangUid = uid;
        clearIfHeld(_pveWuJiangUid);
        clearIfHeld(_guardWuJiangUid);
        break;
    case HeroStatePveAndPvp:
        _pveWuJiangUid = _pvpWuJiangUid = uid;
        clearIfHeld(_guardWuJiangUid);
        break;
    case HeroStateGuard:
        _guardWuJiangUid = uid;
        clearIfHeld(_pveWuJiangUid);
        clearIfHeld(_pvpWuJiangUid);
        break;
    default:
        break;
    }
    hero->state = state;
}

void UserWuJiangManager::modifyWuJiangState(const HeroMsg& msg) {
    modifyWuJiangState(msg.uid(), msg.state());
}

void UserWuJiangManager::modifyWuJiangShape(int uid, int shape) {
    if (WuJiangInfo* hero = getWuJiangById(uid)) hero->changeShape(shape);
}

void UserWuJiangManager::modifyWuJiangShape(const HeroMsg& msg) {
    modifyWuJiangShape(msg.uid(), msg.shape());
}

WuJiangInfo* UserWuJiangManager::getWuJiangById(int uid) const {
    auto it = _wuJiangInfos.find(uid);
    return it == _wuJiangInfos.end() ? nullptr : it->second.get();
}

// Several owned heroes can share an id; the one with the lowest uid is returned.
WuJiangInfo* UserWuJiangManager::getWuJiangById(std::string_view heroId) const {
    for (const auto& [uid, hero] : _wuJiangInfos)
        if (hero->id == heroId) return hero.get();
    return nullptr;
}

ZhuangBeiInfo* UserWuJiangManager::getEquiment(int uid, int goodsUid) const {
    WuJiangInfo* hero = getWuJiangById(uid);
    return hero ? hero->getEquiment(goodsUid) : nullptr;
}

ZhuangBeiInfo* UserWuJiangManager::getEquiment(int uid, EquimentType slot) const {
    WuJiangInfo* hero = getWuJiangById(uid);
    return hero ? hero->getEquiment(slot) : nullptr;
}

WuJiangInfo* UserWuJiangManager::heroOfGoods(const GoodsMsg& msg) const {
    int heroUid = 0, pos = 0;
    // A negative uid is turned away before the cast, which would make it a huge positive number.
    // The helper then splits the uid into hero and position; goods it does not place on a hero
    // give null, and the equipment methods do nothing.
    if (msg.uid() < 0 || !getGoodsPosInHero(static_cast<unsigned>(msg.uid()), heroUid, pos)) return nullptr;
    return getWuJiangById(heroUid);
}

void UserWuJiangManager::addEquimentToWuJiang(const GoodsMsg& msg) {
    if (WuJiangInfo* hero = heroOfGoods(msg)) hero->addEquiment(msg);
}

void UserWuJiangManager::removeEquimentFromWuJiang(const GoodsMsg& msg) {
    if (WuJiangInfo* hero = heroOfGoods(msg)) hero->removeEquiment(msg);
}

void UserWuJiangManager::modifyEquimentOfWuJiang(const GoodsMsg& msg) {
    if (WuJiangInfo* hero = heroOfGoods(msg)) hero->modifyEquiment(msg);
}

WuJiangInfo* UserWuJiangManager::getPVEWuJiang() const {
    return _wuJiangInfos.empty() ? nullptr : _wuJiangInfos.begin()->second.get();
}

// Picks in this order: the saved hero if above one star, the highest uid above one star, the saved
// hero even at one star, the lowest uid among the rest. With uid 3 saved at one star, 5 at two
// stars and 9 at three, the result is 9.
WuJiangInfo* UserWuJiangManager::getPVPWuJiang() const {
    const int saved = savedPvpHeroUid() ? savedPvpHeroUid()() : 0;
    WuJiangInfo* savedHero = nullptr;
    WuJiangInfo* lastStrong = nullptr;
    WuJiangInfo* firstWeak = nullptr;
    for (const auto& [uid, hero] : _wuJiangInfos) {
        // Only idle heroes and those already in PvP are candidates; one deployed for PvE alone or
        // on guard is passed over, even when saved.
        if (hero->state != HeroStateNone && hero->state != HeroStatePvp && hero->state != HeroStatePveAndPvp)
            continue;
        if (uid == saved && hero->star > 1) return hero.get();
        if (uid == saved)
            savedHero = hero.get();
        else if (hero->star > 1)
            lastStrong = hero.get();
        else if (!firstWeak)
            firstWeak = hero.get();
    }
    if (lastStrong) return lastStrong;
    if (savedHero) return savedHero;
    return firstWeak;
}

WuJiangInfo* UserWuJiangManager::getGuardWuJiang() const {
    for (const auto& [uid, hero] : _wuJiangInfos)
        if (hero->state == HeroStateGuard) return hero.get();
    return nullptr;
}

WuJiangInfo* UserWuJiangManager::getPaiWeiWujiang() const {
    // With no ranked choice made, the PvP hero stands in.
    return _paiWeiWuJiangUid == NoHero ? getPVPWuJiang() : getWuJiangById(_paiWeiWuJiangUid);
}

bool UserWuJiangManager::setXZWuJiang(int uid) {
    // NoHero is accepted here as a way to clear the choice; the three setters below refuse it
    // because no hero is found under it.
    if (uid != NoHero && !getWuJiangById(uid)) return false;
    _xzWuJiangUid = uid;
    return true;
}

bool UserWuJiangManager::setJiaoFeiWuJiang(int uid) {
    if (!getWuJiangById(uid)) return false;
    _jiaoFeiWuJiangUid = uid;
    return true;
}

bool UserWuJiangManager::setCurSelectWuJiang(int uid) {
    if (!getWuJiangById(uid)) return false;
    _curSelectWuJiangUid = uid;
    return true;
}

bool UserWuJiangManager::setPaiweiWujiang(int uid) {
    if (!getWuJiangById(uid)) return false;
    _paiWeiWuJiangUid = uid;
    return true;
}
