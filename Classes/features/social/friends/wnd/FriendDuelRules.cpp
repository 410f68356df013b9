/*
 * Decides whether the player may enter a friend duel or practice and lets him choose the fighting
 * hero. checkJoin turns the first unmet condition into a message box; where choosing a hero would
 * help, that box leads to openPicker, which sends the choice to the server. Boxes and picker
 * answer later through callbacks, so these hold their windows weakly.
 */
#include "features/social/friends/wnd/FriendDuelRules.h"

#include <algorithm>

#include "cscommon/hero/HeroTables.h"
#include "data/GoodsBaseData.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/net/HeroDataInteract.h"
#include "engine/scene/Node.h"
#include "features/heroes/select/HeroSelectWnd.h"
#include "ui/MessageBoxKv.h"
#include "ui/WndBase.h"

namespace {
constexpr int kPvpState = 2;
constexpr int kPickerAbove = 100;
} // namespace

// The pointers are borrowed from the hero manager, so use them at once rather than keeping them.
std::vector<WuJiangInfo*> FriendDuelRules::practiceHeroes() {
    std::vector<WuJiangInfo*> heroes;
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos())
        if (hero) heroes.push_back(hero.get());
    return heroes;
}

std::vector<WuJiangInfo*> FriendDuelRules::duelHeroes() {
    const GoodsBaseData* limits = GoodsBaseData::getInstance();
    const auto* heroTables = cscommon::csHeroCfg::getInstance();
    std::vector<WuJiangInfo*> heroes;
    for (WuJiangInfo* hero : practiceHeroes()) {
        if (heroTables->heroBase.getHeroPinJie(hero->id) >= limits->getJJCPinJieLimit() &&
            hero->star >= limits->getJJCStarLimit())
            heroes.push_back(hero);
    }
    // Star outweighs level: heroes of star 5 level 10, star 4 level 80 and star 5 level 30 come
    // out as 5/30, 5/10, 4/80. Being stable, the sort leaves full ties in the store's order.
    std::stable_sort(heroes.begin(), heroes.end(), [](const WuJiangInfo* a, const WuJiangInfo* b) {
        return a->star != b->star ? a->star > b->star : a->level > b->level;
    });
    return heroes;
}

// The order of the tests decides which tip is seen when several conditions fail: level, then
// tokens, then hero. A practice ends after the tokens.
int FriendDuelRules::unmetCondition(FriendPkType kind) {
    const GoodsBaseData* limits = GoodsBaseData::getInstance();
    const bool duel = kind == FriendPkType::Duel;
    const UserInfo& me = userInfo();
    if (me.level < (duel ? limits->getJJCLevelLimit() : limits->getPWSLevelLimit()))
        return frienddueltips::kLowLevel;
    if (me.tieXueLing <= 0) return frienddueltips::kNoTokens;
    if (duel) {
        const WuJiangInfo* fighter = wuJiangManager().getPVPWuJiang();
        if (!fighter || fighter->star < limits->getJJCStarLimit())
            return duelHeroes().empty() ? frienddueltips::kNoHeroes : frienddueltips::kPickHero;
    }
    return 0;
}

// False also covers the case where the picker is offered: choosing a hero there does not resume
// the join, so the player has to start it again. onCancel is dropped for tips that have just an
// Ensure button.
bool FriendDuelRules::checkJoin(FriendPkType kind, eng::Node* parent, std::function<void()> onCancel) {
    const int tip = unmetCondition(kind);
    if (tip == 0) return true;
    if (tip != frienddueltips::kPickHero) {
        MessageBoxKv::show(tip, BtnType::Ensure);
        return false;
    }
    // The parent may be gone by the time the box is answered; then no picker opens.
    eng::WeakPtr<eng::Node> weak(parent);
    MessageBoxKv::show(
        tip, BtnType::EnsureCancel,
        [weak, kind] {
            if (eng::Node* at = weak.get()) openPicker(kind, at, HeroSelectWnd::kNoHero, kPickerAbove);
        },
        std::move(onCancel));
    return false;
}

// True means that the picker was opened, not that a hero was chosen. A null parent gets the same
// tip as an empty hero list.
bool FriendDuelRules::openPicker(FriendPkType kind, eng::Node* parent, int preselected, int zAbove) {
    std::vector<WuJiangInfo*> heroes = heroesFor(kind);
    if (heroes.empty() || !parent) {
        MessageBoxKv::show(frienddueltips::kNoHeroes, BtnType::Ensure);
        return false;
    }
    eng::Ptr<HeroSelectWnd> picker = HeroSelectWnd::create();
    if (!picker) return false;
    parent->addChild(picker, WndBase::_zOrder + zAbove);
    picker->open();
    picker->setHeroInfos(std::move(heroes));
    // The callbacks are handed to the picker itself, so a strong pointer in them could keep it
    // alive.
    eng::WeakPtr<HeroSelectWnd> weak(picker.get());
    // The unused int lets the same closure serve for picking and for closing. After a pick the
    // window closes without waiting for the server's reply.
    auto closePicker = [weak](int) {
        if (HeroSelectWnd* p = weak.get()) p->close(true);
    };
    picker->setWndBaseInfo(
        preselected,
        [closePicker](int uid) {
            HeroDataInteract::getInstance()->sendModifyHeroState(uid, kPvpState);
            closePicker(uid);
        },
        {}, closePicker);
    return true;
}
