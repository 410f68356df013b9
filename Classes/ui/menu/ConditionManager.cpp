/*
 * Answers the red-point questions by comparing the player's heroes and backpack with the game
 * tables, and passes changes of the news flags on to the observers. The questions about heroes and
 * goods are worked out afresh at each call and keep nothing, so a caller has to ask again after
 * levels, goods or copper change. The methods that notify store the new state first, so that an
 * observer reading the manager back sees it. Overloads with a stock map count from that map, the
 * others from the backpack through owned().
 */
#include "ui/menu/ConditionManager.h"

#include "cscommon/GameTypes.h"
#include "cscommon/goods/EquipmentTables.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "features/social/mail/MailDataInteract.h"
#include "features/social/mail/MailDataMgr.h"
#include "ui/GameTools.h"

// init() belongs to this wrapper: going straight to the Singleton base would make an instance that
// has never asked for the mail list.
ConditionManager* ConditionManager::getInstance() {
    if (ConditionManager* running = peekInstance()) return running;
    ConditionManager* fresh = Singleton<ConditionManager>::getInstance();
    fresh->init();
    return fresh;
}

void ConditionManager::init() {
    // The role record is read where it is needed (UserInfoAccess), so nothing of it is kept here.
    _conditionMeetOfCollect.clear();
    MailDataInteract::getInstance()->sendGetList();
}

void ConditionManager::updateFriendsListState(bool attention) {
    _isFriendsList = attention;
    notification(ConditionType::FriendsState);
}

void ConditionManager::updateFriendRequestListState(bool requests) {
    // Friends' news and friend requests share one condition type, so an observer has to read both
    // flags to know what changed.
    _isFriendRequest = requests;
    notification(ConditionType::FriendsState);
}

void ConditionManager::updateMailState(bool noneUnopened) {
    _isMailsNotOpenedEmpty = noneUnopened;
    notification(ConditionType::MailState);
}

// Refreshes the flag without notifying, so a MailState observer can call it from its callback
// without starting another round.
bool ConditionManager::isMailsNotOpenedEmpty() {
    const MailDataMgr* mail = MailDataMgr::getInstance();
    _isMailsNotOpenedEmpty =
        !mail->isHasMailNotOpened(MailType::System) && !mail->isHasMailNotOpened(MailType::Friend);
    return _isMailsNotOpenedEmpty;
}

void ConditionManager::addConditionMeetOfCollect(int uid) {
    // Adding a uid that is already in the set notifies again, while deleting an absent one stays
    // silent.
    _conditionMeetOfCollect.insert(uid);
    notification(ConditionType::CollectNews);
}

void ConditionManager::delConditionMeetOfCollect(int uid) {
    if (_conditionMeetOfCollect.erase(uid)) notification(ConditionType::CollectNews);
}

void ConditionManager::addConditionMeetOfJiuGuan(int uid) {
    _conditionMeetOfJiuGuan.insert(uid);
    notification(ConditionType::JiuGuanNews);
}

void ConditionManager::delConditionMeetOfJiuGuan(int uid) {
    if (_conditionMeetOfJiuGuan.erase(uid)) notification(ConditionType::JiuGuanNews);
}

namespace {

// A hero's level in tens must reach its star before it can rise.
constexpr int kLevelsPerStar = 10;
constexpr int kTopUpgradeLevel = 59;
constexpr int kPillKinds = 3;

// The backpack lookup needs the goods type besides the id; it is derived here so that callers pass
// the id alone.
int owned(const std::string& goodsId) {
    return backPack().getGoodsAmount(
        goodsId, static_cast<cscommon::GoodsType>(GameTools::getGoodsTypeByGoodsId(goodsId)));
}

} // namespace

bool ConditionManager::isCanAdvance(int uid) const {
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(uid);
    if (!hero) return false;
    const auto* heroes = cscommon::csHeroCfg::getInstance();
    const int grade = heroes->heroBase.getHeroPinJie(hero->id);
    // Whole-number division: a hero of star 3 passes from level 30 on, because 29 / 10 gives 2.
    if (hero->level / kLevelsPerStar < hero->star) return false;
    const cscommon::HeroAdvanceCondition* now = heroes->advance.getAdvanceCondition(hero->star);
    const cscommon::HeroAdvanceCondition* next = heroes->advance.getAdvanceCondition(hero->star + 1);
    // Without a row for the next star there is nothing to rise to.
    if (!next) return false;
    // The rows' hunShi figures are used as running totals, so one star costs the difference: 30 at
    // this star and 80 at the next make 50 stones. Without a row for the present star the whole
    // next figure is due. The copper below is taken from the next row as it stands.
    const int need = next->hunShi - (now ? now->hunShi : 0);
    int stones = owned(GameTools::getSoulStoneId(hero->id));
    // General stones only fill a gap left by the hero's own: 30 own and 20 general cover a need of
    // 50.
    if (stones < need) {
        const std::string general =
            cscommon::csGoodsCfg::getInstance()->generalSoulStones().getGenHunShiId(grade);
        if (!general.empty()) stones += owned(general);
    }
    return stones >= need && userInfo().getMoneyAmout(cscommon::MoneyCopper) >= next->tongBi;
}

std::string ConditionManager::isCanAdvance() const {
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos())
        if (hero && isCanAdvance(uid)) return hero->id;
    return {};
}

bool ConditionManager::isCanUpgrade(int uid) const {
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(uid);
    // The constant is the last level that can still rise: 59 passes, 60 is refused.
    if (!hero || hero->level > kTopUpgradeLevel) return false;
    for (int kind = 0; kind < kPillKinds; ++kind)
        if (owned(cscommon::csGoodsCfg::getJingYanDanId(kind)) > 0) return true;
    return false;
}

namespace {

constexpr int kTopSkillLevel = 9;
// Recipes come from a table: a recipe that needs itself through its ingredients must not recurse for ever.
constexpr int kDeepestRecipe = 8;
constexpr const char* kGeneralStoneMark = "hs_tongYong";
constexpr cscommon::EquimentType kWornSlots[] = {
    cscommon::EquipWeapon, static_cast<cscommon::EquimentType>(1), static_cast<cscommon::EquimentType>(3),
    static_cast<cscommon::EquimentType>(4)};

} // namespace

bool ConditionManager::isCanUpgradeHeroSkill(int uid) const {
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(uid);
    if (!hero) return false;
    // The bound is inclusive, so a skill at level 9 still qualifies and one at level 10 does not.
    for (const auto& [id, skill] : hero->getSkills(cscommon::SkillActive))
        if (skill && skill->level <= kTopSkillLevel && isCanUpgradeHeroSkill(id)) return true;
    return false;
}

// Looks at the book alone; the skill's level is checked by the overload that takes a hero's uid.
bool ConditionManager::isCanUpgradeHeroSkill(const std::string& skillId) const {
    const std::string book = GameTools::getSkillBookIdBySkillId(skillId);
    return !book.empty() && owned(book) > 0;
}

bool ConditionManager::isCanSynSoulStone(const std::string& heroId) const {
    if (wuJiangManager().isHeroOfSelf(heroId)) return false;
    const auto& heroes = cscommon::csHeroCfg::getInstance()->heroBase;
    // An unknown hero id ends here, before its grade is used to look up the number of stones.
    if (!heroes.getHeroBaseInfo(heroId)) return false;
    const int need =
        cscommon::cHeroCfg::getInstance()->synthesis.getHSNeedNumByPinJie(heroes.getHeroPinJie(heroId));
    return owned(GameTools::getSoulStoneId(heroId)) >= need;
}

std::string ConditionManager::isCanSynSoulStone() const {
    for (const auto& stone : backPack().getSoulStoneInfos()) {
        // General stones belong to no single hero, so they cannot answer which hero could be made.
        if (!stone || stone->id.find(kGeneralStoneMark) != std::string::npos) continue;
        // The hero id is all that follows the first underscore: "hs_a_b" gives "a_b".
        const std::size_t cut = stone->id.find('_');
        if (cut == std::string::npos) continue;
        if (isCanSynSoulStone(stone->id.substr(cut + 1))) return stone->id;
    }
    return {};
}

bool ConditionManager::isCanSynMaterial(const std::pair<std::string, int>& goods) const {
    return canMake(goods.first, goods.second, 0);
}

// Checks each ingredient against the backpack and calls itself for what is short. Stock of goodsId
// itself is not counted at this level; the caller has already subtracted it.
bool ConditionManager::canMake(const std::string& goodsId, int count, int depth) const {
    if (depth > kDeepestRecipe) return false;
    const cscommon::SynthesisDataInfo* recipe =
        cscommon::GoodsSynthesisCfg::getInstance()->getSynthesisInfo(goodsId);
    // An empty recipe must fail here, or the loop would find nothing missing and report the goods
    // as makeable.
    if (!recipe || recipe->materials.empty()) return false;
    for (const auto& [ingredient, amount] : recipe->materials) {
        const int need = count * amount;
        const int stock = owned(ingredient);
        if (stock >= need) continue;
        // Only the shortfall has to be made: 2 pieces at 3 each need 6, so with 4 in stock the
        // next level is asked for 2.
        if (!canMake(ingredient, stock > 0 ? need - stock : need, depth + 1)) return false;
    }
    return true;
}

// Answers for one piece and one recipe level: goods.second is not read, and a missing ingredient
// is not made from others.
bool ConditionManager::isCanSynMaterial(const std::pair<std::string, int>& goods,
                                        const std::map<std::string, int>& stock) const {
    const cscommon::SynthesisDataInfo* recipe =
        cscommon::GoodsSynthesisCfg::getInstance()->getSynthesisInfo(goods.first);
    if (!recipe || recipe->materials.empty()) return false;
    for (const auto& [ingredient, amount] : recipe->materials) {
        const auto it = stock.find(ingredient);
        if (it == stock.end() || it->second < amount) return false;
    }
    return true;
}

bool ConditionManager::isCanStrengthenEquip(int uid, int slot) const {
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(uid);
    // A hero below his maxStar is turned down whatever he wears. An empty slot is caught by the
    // null check of the overload called next.
    if (!hero || hero->star < hero->maxStar) return false;
    return isCanStrengthenEquip(hero->getEquiment(static_cast<cscommon::EquimentType>(slot)));
}

bool ConditionManager::isCanStrengthenEquip(const ZhuangBeiInfo* equipment) const {
    const auto* strengthen = cscommon::GoodsStrengthenCfg::getInstance();
    if (!equipment || !strengthen->getBase(equipment->id) || equipment->power >= strengthen->maxPowerTimes())
        return false;
    // The cost is read from the row of the power to be reached: a piece at power 2 uses row 3.
    const cscommon::StrengthenRatioCfg* need = strengthen->getNeed(equipment->grade, equipment->power + 1);
    if (!need || need->stoneIds.empty()) return false;
    int total = 0;
    bool everyStone = true;
    for (const std::string& stone : need->stoneIds) {
        const int have = owned(stone);
        everyStone = everyStone && have > 0;
        total += have;
    }
    if (everyStone && total >= need->stoneCount) return true;
    for (const std::string& stone : need->stoneIds)
        if (canMake(stone, need->stoneCount - total, 0)) return true;
    return false;
}

bool ConditionManager::isCanStrengthenEquip(const ZhuangBeiInfo* equipment,
                                            const std::map<std::string, int>& stock) const {
    const auto* strengthen = cscommon::GoodsStrengthenCfg::getInstance();
    if (!equipment || !strengthen->getBase(equipment->id) || equipment->power >= strengthen->maxPowerTimes())
        return false;
    const cscommon::StrengthenRatioCfg* need = strengthen->getNeed(equipment->grade, equipment->power + 1);
    if (!need || need->stoneIds.empty()) return false;
    int total = 0;
    for (const std::string& stone : need->stoneIds) {
        // Each kind of stone must be present, and the kinds together must reach the count: for a
        // count of 5, stocks of 1 and 4 pass, while 0 and 9 fail.
        const auto it = stock.find(stone);
        if (it == stock.end() || it->second <= 0) return false;
        total += it->second;
    }
    return total >= need->stoneCount;
}

bool ConditionManager::isCanEquipEquipment(int uid, int slot) const {
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(uid);
    if (!hero || hero->getEquiment(static_cast<cscommon::EquimentType>(slot))) return false;
    for (const auto& item : backPack().getEquimentInfos()) {
        // Entries that are not ZhuangBeiInfo come out of the cast as null and are skipped.
        const auto* equip = dynamic_cast<const ZhuangBeiInfo*>(item.get());
        if (equip && equip->slot == slot && equip->needLevel <= hero->level) return true;
    }
    return false;
}

const ZhuangBeiInfo* ConditionManager::equipmentCannotEquipYet(int uid, int slot) const {
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(uid);
    if (!hero || hero->star < hero->maxStar || hero->getEquiment(static_cast<cscommon::EquimentType>(slot)))
        return nullptr;
    for (const auto& item : backPack().getEquimentInfos()) {
        const auto* equip = dynamic_cast<const ZhuangBeiInfo*>(item.get());
        // The level test is strict: a piece for level 30 is reported to a hero at 29 and no longer
        // at 30.
        if (equip && equip->slot == slot && equip->heroType == hero->attackType &&
            equip->grade == hero->star && equip->needLevel > hero->level)
            return equip;
    }
    return nullptr;
}

bool ConditionManager::isEquipMeet(int uid) const {
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(uid);
    if (!hero) return false;
    for (cscommon::EquimentType slot : kWornSlots) {
        const ZhuangBeiInfo* worn = hero->getEquiment(slot);
        // The grade must equal the star exactly, so for a hero of star 3 one piece of grade 2 or 4
        // fails the whole set.
        if (!worn || worn->grade != hero->star) return false;
    }
    return true;
}

bool ConditionManager::isCanEquipmentMeet(int uid) const {
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(uid);
    if (!hero) return false;
    for (cscommon::EquimentType slot : kWornSlots)
        if (!hero->getEquiment(slot)) return false;
    return true;
}
