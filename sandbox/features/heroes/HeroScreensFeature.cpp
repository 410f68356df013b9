// The hero screens' requests: experience pills fed to a hero, wearing and replacing equipment, and raising a
// hero's active skill with its books (the stable answers riding and setting free a horse).
//
// - A hero's active skill comes from the hero table; a hero record made without it gets it (level 1) when
//   the heroes are next sent at login.
// - Pills add their experience to the hero's total; the level follows the level table and never passes
//   the role's own level, nor does the experience pass the end of that level (pills beyond it stay in the
//   backpack). A hero already at the role's level takes no pill.
// - Worn equipment is kept under the worn uid (1, the hero uid in three digits, the slot). Equipping a slot
//   that holds something sends that piece back to the backpack under a new uid.
// - A skill rises one level with the books put in; each book adds its chance out of 100 for the skill's
//   grade (config/skill/skillUpgradeCfg.xml). The books are spent either way; a failed roll is told as a
//   refusal so the window reads its counts again.

#include <algorithm>
#include <map>
#include <string>

#include "cscommon/GameTypes.h"
#include "cscommon/goods/EquipmentTables.h"
#include "cscommon/goods/GoodsPos.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"
#include "sandbox/features/rewards/TaskProgress.h"

using cscommon::MessageType;

namespace {

constexpr int kConditionError = ErrorMsg_ErrorType_conditionErr;
constexpr int kHeroExpError = ErrorMsg_ErrorType_heroExpDrop;
constexpr int kMountSlot = cscommon::EquipMount; // worn by the stable's horses, never by a piece
constexpr int kLastHeroUid = 999;                // worn uids hold the hero uid in three digits
constexpr int kTopSkillLevel = 10;
constexpr int kTopEquipLevel = 50; // a hero of this level may wear any piece of its slot
constexpr const char* kPillPrefix = "dj_jingYan";
constexpr const char* kPlayerPill = "dj_jingYanPlayer";

struct HeroTables {
    cscommon::csEquipmentCfg equipment;
    std::map<std::string, int> pillExp;             // pill id -> experience of one
    std::map<int, int> heroStart;                   // level -> total experience it starts at
    std::map<int, int> maxBooks;                    // target level -> books it takes at most
    std::map<int, std::map<int, int>> chance;       // target level -> skill grade -> chance of a book
    std::map<std::string, std::string> activeSkill; // hero id -> active skill id
    std::map<std::string, int> skillGrade;          // skill id -> grade
    bool loaded = false;

    explicit HeroTables(const sandbox::World& world) {
        const auto& files = world.content();
        loaded = equipment.initWithXMLFile(files, "config/goods/zhuangBeiBase.xml");
        auto props = cscommon::XmlTable::open(files, "config/goods/daoJuBase.xml");
        for (const cscommon::XmlRow row : props.rows("prop")) {
            const std::string id = row.text("id");
            if (id.rfind(kPillPrefix, 0) == 0 && id.rfind(kPlayerPill, 0) != 0)
                pillExp[id] = row.integer("effectVal");
        }
        loaded = props.finish() && loaded;
        auto levels = cscommon::XmlTable::open(files, "config/LevelAndExp.xml");
        for (const cscommon::XmlRow row : levels.rows("level"))
            if (row.has("level", "heroExp")) heroStart[row.integer("level")] = row.integer("heroExp");
        loaded = levels.finish() && loaded;
        auto upgrade = cscommon::XmlTable::open(files, "config/skill/skillUpgradeCfg.xml");
        for (const cscommon::XmlRow row : upgrade.rows("level")) {
            const int level = row.integer("level");
            maxBooks[level] = row.integer("value");
            for (const cscommon::XmlRow grade : row.child("probability").rows())
                chance[level][grade.integer("pinJie")] = grade.integer("value");
        }
        loaded = upgrade.finish() && loaded;
        auto heroes = cscommon::XmlTable::open(files, "config/hero/heroBase.xml");
        for (const cscommon::XmlRow row : heroes.rows("wuJiang"))
            activeSkill[row.text("id")] = row.text("activeSkill");
        loaded = heroes.finish() && loaded;
        auto skills = cscommon::XmlTable::open(files, "config/skill/skillBaseCfg.xml");
        for (const cscommon::XmlRow row : skills.rows("skill"))
            skillGrade[row.text("id")] = row.integer("pinJie");
        loaded = skills.finish() && loaded;
    }

    int levelOf(int exp, int fallback) const {
        int level = fallback;
        for (const auto& [l, start] : heroStart) {
            if (exp < start) break;
            level = std::max(level, l);
        }
        return level;
    }
    int topLevel() const { return heroStart.empty() ? 1 : heroStart.rbegin()->first; }
};

int wornUid(int heroUid, int slot) {
    return cscommon::WornUidBegin + heroUid * 10 + slot;
}

void sendGoods(sandbox::Context& ctx, GoodsMsg goods, GoodsMsg_Type type) {
    goods.set_type(type);
    ctx.send(MessageType::Goods, goods);
}

void sendHero(sandbox::Context& ctx, HeroMsg hero, HeroMsg_Type type) {
    hero.set_type(type);
    ctx.send(MessageType::Hero, hero);
}

// Before the heroes go out at login: every hero gets its active skill when its record lacks it.
bool onHeroSheet(sandbox::Context& ctx, const HeroMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account || msg.type() != HeroMsg_Type_BEGIN) return false;
    const HeroTables tables(ctx.world());
    bool changed = false;
    for (auto& [uid, bytes] : account->heroes) {
        HeroMsg hero = sandbox::decodeRecord<HeroMsg>(bytes);
        if (!hero.skillid().empty()) continue;
        const auto skill = tables.activeSkill.find(hero.id());
        if (skill == tables.activeSkill.end() || skill->second.empty()) continue;
        hero.set_skillid(skill->second);
        hero.set_skilllv(1);
        bytes = sandbox::encodeRecord(hero);
        changed = true;
    }
    if (changed) ctx.changed();
    return false; // the login's own handler sends the heroes
}

bool onPill(sandbox::Context& ctx, const GoodsMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account || msg.type() != GoodsMsg_Type_USE || msg.herouid() <= 0) return false;
    const HeroTables tables(ctx.world());
    const auto goods = account->goods.find(msg.uid());
    if (goods == account->goods.end() || !cscommon::isBackpackUid(msg.uid())) {
        ctx.sendError(kHeroExpError, "That pill is no longer in your backpack.");
        return true;
    }
    GoodsMsg pill = sandbox::decodeRecord<GoodsMsg>(goods->second);
    const auto gain = tables.pillExp.find(pill.id());
    if (gain == tables.pillExp.end()) return false; // not a hero's pill: the other uses answer
    const auto hero = account->heroes.find(msg.herouid());
    if (hero == account->heroes.end()) {
        ctx.sendError(kHeroExpError, "That hero is not in your service.");
        return true;
    }
    if (msg.num() < 1 || msg.num() > pill.num()) {
        ctx.sendError(kHeroExpError, "You do not have that many pills.");
        return true;
    }
    HeroMsg record = sandbox::decodeRecord<HeroMsg>(hero->second);
    const int level = std::max(1, record.level());
    const int cap = std::min(tables.topLevel(), std::max(level, account->role.level));
    if (level >= cap) {
        ctx.sendError(kHeroExpError, "A hero cannot grow past your own level.");
        return true;
    }
    const auto start = tables.heroStart.find(level);
    const long long base =
        start == tables.heroStart.end() ? record.exp() : std::max(record.exp(), start->second);
    // Experience stops at the end of the capped level (its bar full): what a pill would add beyond it
    // waits in the backpack, and the pills that would add nothing are not taken.
    const auto past = tables.heroStart.find(cap + 1);
    const long long limit = past == tables.heroStart.end() ? INT32_MAX : past->second;
    const long long each = std::max(1, gain->second);
    const int used = static_cast<int>(std::clamp<long long>((limit - base + each - 1) / each, 1, msg.num()));
    const long long total = std::min<long long>({base + each * used, limit, INT32_MAX});
    record.set_exp(static_cast<int>(total));
    record.set_level(std::min(tables.levelOf(record.exp(), level), cap));
    hero->second = sandbox::encodeRecord(record);
    pill.set_num(pill.num() - used);
    if (pill.num() == 0)
        account->goods.erase(goods);
    else
        goods->second = sandbox::encodeRecord(pill);
    ctx.changed();
    sendHero(ctx, record, HeroMsg_Type_MOD);
    sendGoods(ctx, pill, pill.num() == 0 ? GoodsMsg_Type_DEL : GoodsMsg_Type_MOD);
    GoodsMsg answer;
    answer.set_type(GoodsMsg_Type_USE);
    answer.set_uid(msg.uid());
    answer.set_usresult(GoodsMsg_GoodsUseResult_SUCC);
    ctx.send(MessageType::Goods, answer);
    return true;
}

bool onEquip(sandbox::Context& ctx, const GoodsMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account || msg.type() != GoodsMsg_Type_EQUIP) return false;
    const HeroTables tables(ctx.world());
    const auto goods = account->goods.find(msg.uid());
    if (goods == account->goods.end() || !cscommon::isBackpackUid(msg.uid())) {
        ctx.sendError(kConditionError, "That piece is no longer in your backpack.");
        return true;
    }
    GoodsMsg piece = sandbox::decodeRecord<GoodsMsg>(goods->second);
    const cscommon::csGoodsInfo* info = tables.equipment.getGoodsInfo(piece.id());
    const int slot = tables.equipment.getEquipType(piece.id());
    if (!info || slot == kMountSlot || slot == cscommon::EquipNone) {
        ctx.sendError(kConditionError, "Only equipment can be worn.");
        return true;
    }
    const auto hero = account->heroes.find(msg.herouid());
    if (hero == account->heroes.end() || msg.herouid() < 1 || msg.herouid() > kLastHeroUid) {
        ctx.sendError(kConditionError, "That hero is not in your service.");
        return true;
    }
    const HeroMsg record = sandbox::decodeRecord<HeroMsg>(hero->second);
    if (info->level > record.level() && record.level() < kTopEquipLevel) {
        ctx.sendError(kConditionError, "The hero's level is too low for that piece.");
        return true;
    }
    const int worn = wornUid(msg.herouid(), slot);
    if (const auto old = account->goods.find(worn); old != account->goods.end()) {
        GoodsMsg back = sandbox::decodeRecord<GoodsMsg>(old->second);
        sendGoods(ctx, back, GoodsMsg_Type_DEL);
        account->goods.erase(old);
        back.set_uid(account->nextGoodsUid++);
        back.clear_herouid();
        account->goods[back.uid()] = sandbox::encodeRecord(back);
        sendGoods(ctx, back, GoodsMsg_Type_ADD);
    }
    sendGoods(ctx, piece, GoodsMsg_Type_DEL);
    account->goods.erase(goods);
    piece.set_uid(worn);
    piece.set_herouid(msg.herouid());
    account->goods[worn] = sandbox::encodeRecord(piece);
    ctx.changed();
    sendGoods(ctx, piece, GoodsMsg_Type_ADD);
    GoodsMsg answer;
    answer.set_type(GoodsMsg_Type_EQUIP);
    answer.set_uid(worn);
    answer.set_herouid(msg.herouid());
    ctx.send(MessageType::Goods, answer);
    sandbox::tasks::count(ctx, "heroList");
    return true;
}

bool onSkill(sandbox::Context& ctx, const HeroMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account || msg.type() != HeroMsg_Type_SKILL_LV) return false;
    const HeroTables tables(ctx.world());
    const auto hero = account->heroes.find(msg.uid());
    if (hero == account->heroes.end()) {
        ctx.sendError(kConditionError, "That hero is not in your service.");
        return true;
    }
    HeroMsg record = sandbox::decodeRecord<HeroMsg>(hero->second);
    if (record.skillid().empty() || record.skillid() != msg.skillid()) {
        ctx.sendError(kConditionError, "That skill is not this hero's.");
        return true;
    }
    const int level = std::max(1, record.skilllv());
    if (level >= kTopSkillLevel) {
        ctx.sendError(kConditionError, "That skill is at its highest level.");
        return true;
    }
    const int books = msg.skillupgrade().num();
    const auto most = tables.maxBooks.find(level + 1);
    const std::string bookId = "js_" + msg.skillid().substr(std::min<std::size_t>(3, msg.skillid().size()));
    if (books < 1 || most == tables.maxBooks.end() || books > most->second ||
        msg.skillupgrade().goodsid() != bookId) {
        ctx.sendError(kConditionError, "Those books do not fit this skill.");
        return true;
    }
    if (sandbox::pve::goodsCount(*account, bookId) < books) {
        ctx.sendError(kConditionError, "You do not have that many skill books.");
        return true;
    }
    sandbox::pve::Payout payout(ctx);
    payout.takeGoods(bookId, books);
    const auto grade = tables.skillGrade.find(msg.skillid());
    const auto each = tables.chance.find(level + 1);
    int chance = 0;
    if (grade != tables.skillGrade.end() && each != tables.chance.end())
        if (const auto found = each->second.find(grade->second); found != each->second.end())
            chance = found->second * books;
    const bool risen = chance >= 100 || sandbox::pve::rollFor(*account, 1, 100) <= chance;
    if (risen) {
        record.set_skilllv(level + 1);
        hero->second = sandbox::encodeRecord(record);
    }
    ctx.changed();
    if (!risen) {
        ctx.sendError(kConditionError, "The skill did not rise this time; the books are spent.");
        return true;
    }
    HeroMsg answer;
    answer.set_type(HeroMsg_Type_SKILL_LV);
    answer.set_uid(record.uid());
    answer.set_skillid(record.skillid());
    answer.set_skilllv(record.skilllv());
    ctx.send(MessageType::Hero, answer);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(heroScreens) {
    registry.onMessage<HeroMsg>(MessageType::Hero, onHeroSheet);
    registry.onMessage<HeroMsg>(MessageType::Hero, onSkill);
    registry.onMessage<GoodsMsg>(MessageType::Goods, onPill);
    registry.onMessage<GoodsMsg>(MessageType::Goods, onEquip);
}
