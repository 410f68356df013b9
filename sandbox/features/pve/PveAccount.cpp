/*
 * Holds what the battle features share: stage tables cached per world, dice rolls, the campaign
 * state kept in the account, and Payout, which changes an account and tells the client. Features
 * read stages through catalogueOf, roll through rollFor and credit results through a Payout. Goods
 * and hero changes are sent the moment they are made, but role numbers such as copper, experience
 * and stamina are only marked, and flushRole sends them together. A payout that touches role
 * numbers must therefore end with flushRole, or the client goes on showing the old ones.
 */
#include "sandbox/features/pve/PveAccount.h"

#include "sandbox/features/pve/SearchedFiles.h"

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <random>
#include <sstream>

#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"
#include "sandbox/features/home/BuildOpen.h"
#include "sandbox/features/rewards/WelfareProgress.h"

namespace sandbox::pve {
namespace {

const char* const kFeature = "pve";
constexpr int kSecondsPerDay = 24 * 60 * 60;
constexpr std::string_view kEquipmentPrefix = "zb";
constexpr int kDefaultFormationSize = 3;

// Level tables of LevelAndExp.xml: the total exp at which each level starts, and the stamina cap.
struct LevelTables {
    std::map<int, int> roleStart;
    std::map<int, int> heroStart;
    std::map<int, int> staminaCap;

    void load(const cscommon::ContentFiles& files) {
        cscommon::XmlTable table = cscommon::XmlTable::open(files, "LevelAndExp.xml");
        for (const cscommon::XmlRow row : table.rows()) {
            if (!row.has("level")) continue;
            const int level = row.integer("level");
            // Each column is optional, so a level may be in one map and not in another. When a
            // level appears twice, its first row counts.
            if (row.has("roleExp")) roleStart.try_emplace(level, row.integer("roleExp"));
            if (row.has("heroExp")) heroStart.try_emplace(level, row.integer("heroExp"));
            if (row.has("tiLiMax")) staminaCap.try_emplace(level, row.integer("tiLiMax"));
        }
        table.finish();
    }

    // Walks the levels upwards and stops at the first start above exp: with starts 0, 100 and 250,
    // exp 180 gives level 2. The fallback is the level already held, so a table or record that
    // disagrees never lowers it. The starts must rise with the level.
    static int levelOf(const std::map<int, int>& starts, int exp, int fallback) {
        int level = fallback;
        for (const auto& [l, start] : starts) {
            if (exp < start) break;
            level = std::max(level, l);
        }
        return level;
    }

    // Experience is counted from level 1. A record that names a level without the experience it took
    // (a hero a new role starts with, a prepared account) is taken to stand at that level's start, so that
    // what it earns shows as progress within the level.
    static int fromLevelStart(const std::map<int, int>& starts, int exp, int level) {
        // With level 3 starting at 250, a record of level 3 and exp 20 counts as 250, while one
        // with 300 keeps its 300. A level missing from the table leaves exp as it is.
        auto start = starts.find(level);
        return start == starts.end() ? exp : std::max(exp, start->second);
    }
};

struct WorldTables {
    explicit WorldTables(const cscommon::ContentFiles& base) : files(base) {}
    SearchedFiles files;
    std::string chapters; // the chapter table the rest was read with
    PveCatalogue catalogue;
    LevelTables levels;
};

// One set of tables per world. Tests run several worlds in one process, and a new world may reuse
// an old one's address, so the chapter table is compared too.
WorldTables& tablesOf(const World& world) {
    static std::mutex mutex;
    static std::map<const cscommon::ContentFiles*, std::unique_ptr<WorldTables>> cache;
    // Held during loading as well, so two callers cannot build the tables of the same world at
    // once.
    std::lock_guard lock(mutex);
    // The tables sit behind a pointer, so references handed out stay valid while the map grows.
    // They end when the slot is rebuilt for a changed chapter table, so callers should fetch them
    // anew and not keep them.
    auto& slot = cache[&world.content()];
    const std::string chapters = SearchedFiles(world.content()).read("chapter/chapters.xml").value_or("");
    if (!slot || slot->chapters != chapters) {
        slot = std::make_unique<WorldTables>(world.content());
        slot->chapters = chapters;
        // Both loads read through the slot's own files, so these must be constructed first.
        slot->catalogue.load(slot->files);
        slot->levels.load(slot->files);
    }
    return *slot;
}

std::string stageKey(int packed) {
    return fmt::format("stage.{}", packed);
}

// A static inside a function exists from its first use on, whatever order the source files are
// initialised in. It is returned by reference so that setRoll can assign to it.
Roll& replacedRoll() {
    static Roll replaced;
    return replaced;
}

} // namespace

// Both bounds are included. A roll set through setRoll takes precedence over the random engine,
// which makes outcomes predictable.
int roll(int low, int high) {
    if (replacedRoll()) return replacedRoll()(low, high);
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(low, high)(engine);
}

// Applies to the whole process, not to one account or world. An empty Roll brings the random
// engine back.
void setRoll(Roll roll) {
    replacedRoll() = std::move(roll);
}

int rollFor(Account& account, int low, int high) {
    const int seed = account.getInt("pve", "seed");
    // Accounts without a seed use the common roll, and so does everyone while a replacement is
    // set; neither case advances the account's counter.
    if (seed == 0 || replacedRoll()) return roll(low, high);
    // The n-th roll of the account comes from its own engine, so a later roll does not depend on how many
    // the process made for other accounts.
    const int n = account.getInt("pve", "rolls");
    // The counter is stored with the account, so the sequence goes on after a reload. With seed 7
    // and 4 rolls made, this roll is seeded with 7 and 4 and the next with 7 and 5; without the
    // step each roll would repeat the last.
    account.setInt("pve", "rolls", n + 1);
    std::seed_seq seq{seed, n};
    std::mt19937 engine(seq);
    return std::uniform_int_distribution<int>(low, high)(engine);
}

Roll rollerFor(Account& account) {
    // The account is captured by reference, so the returned roller must not outlive it.
    return [&account](int low, int high) { return rollFor(account, low, high); };
}

const PveCatalogue& catalogueOf(const World& world) {
    return tablesOf(world).catalogue;
}

const cscommon::ContentFiles& tablesFiles(const World& world) {
    return tablesOf(world).files;
}

PveState loadState(const Account& account) {
    PveState state;
    state.chapter = std::max(1, account.role.pveChapter);
    state.mission = std::max(1, account.role.pveMission);
    state.day = account.getInt(kFeature, "day");
    // The account stores 0 for "no battle", which becomes an empty optional here; saveState writes
    // it back the same way.
    if (account.getInt(kFeature, "battle") > 0) state.battle = account.getInt(kFeature, "battle");
    auto section = account.features.find(kFeature);
    if (section == account.features.end()) return state;
    for (const auto& [key, value] : section->second) {
        if (key.rfind("stage.", 0) != 0) continue;
        StageRecord record;
        // All three numbers must be there; a damaged record is left out, and its stage then counts
        // as never fought.
        if (std::sscanf(value.c_str(), "%d,%d,%d", &record.stars, &record.fights, &record.resets) != 3)
            continue;
        // The 6 is the length of "stage.", so the packed stage number follows directly.
        state.stages[std::atoi(key.c_str() + 6)] = record;
    }
    return state;
}

// Writes the stages found in the state but removes none: a stage dropped from the map keeps its
// old entry in the account and returns with the next loadState.
void saveState(Account& account, const PveState& state) {
    account.role.pveChapter = state.chapter;
    account.role.pveMission = state.mission;
    account.setInt(kFeature, "day", state.day);
    account.setInt(kFeature, "battle", state.battle.value_or(0));
    for (const auto& [packed, r] : state.stages)
        account.setText(kFeature, stageKey(packed), fmt::format("{},{},{}", r.stars, r.fights, r.resets));
}

int dayOf(const World& world) {
    // Numbers the days in fixed steps of 86400 seconds: 172799 is still day 1 and 172800 is day 2.
    // The features compare these numbers for equality to tell whether something happened today.
    return static_cast<int>(world.now() / kSecondsPerDay);
}

// Adds up all entries of the id, since goods that do not stack lie in several entries of their
// own.
int goodsCount(const Account& account, const std::string& goodsId) {
    int count = 0;
    for (const auto& [uid, bytes] : account.goods) {
        GoodsMsg goods = decodeRecord<GoodsMsg>(bytes);
        if (goods.id() == goodsId) count += goods.num();
    }
    return count;
}

Purse purseOf(const Account& account) {
    return {account.role.stamina, account.role.ingots, goodsCount(account, "dj_saoDang")};
}

std::map<int, std::string> formationOf(const Account& account) {
    std::map<int, std::string> formation;
    std::istringstream in(account.getText(kFeature, "formation"));
    std::string entry;
    while (std::getline(in, entry, ',')) {
        const auto colon = entry.find(':');
        // An entry without a colon or with nothing after it is skipped. In "1:a,2:b" the number is
        // the position and the rest the hero's id; a position named twice keeps the later hero.
        if (colon == std::string::npos || colon + 1 >= entry.size()) continue;
        formation[std::atoi(entry.substr(0, colon).c_str())] = entry.substr(colon + 1);
    }
    if (!formation.empty()) return formation;
    // Until the client reports one, the first heroes fight.
    int position = 1;
    for (const auto& [uid, bytes] : account.heroes) {
        if (position > kDefaultFormationSize) break;
        formation[position++] = decodeRecord<HeroMsg>(bytes).id();
    }
    return formation;
}

void saveFormation(Account& account, const std::map<int, std::string>& formation) {
    std::string text;
    for (const auto& [position, heroId] : formation) {
        // Empty positions are left out. If all are empty the stored text is empty too, and
        // formationOf falls back to the first heroes.
        if (heroId.empty()) continue;
        if (!text.empty()) text += ',';
        text += fmt::format("{}:{}", position, heroId);
    }
    account.setText(kFeature, "formation", text);
}

// The context must have an account; it is dereferenced without a check. The payout keeps
// references to both, so it has to end before they do. The level at the start is remembered for
// the notice of opened buildings in flushRole.
Payout::Payout(Context& ctx) : _ctx(ctx), _account(*ctx.account()), _startLevel(ctx.account()->role.level) {}

void Payout::spendStamina(int amount) {
    // Stops at 0 and reports no shortage, so callers that must refuse have to compare the stamina
    // beforehand.
    _account.role.stamina = std::max(0, _account.role.stamina - amount);
    _stamina = true;
}

void Payout::addStamina(int amount) {
    _account.role.stamina += amount;
    _stamina = _stamina || amount != 0;
}

void Payout::spendIngots(int amount) {
    // Recorded before the ingots are taken, because the amount really spent depends on what was
    // there: a price of 50 with 30 owned counts as 30.
    welfare::spent(_account, _ctx.world(), std::min(amount, _account.role.ingots));
    _account.role.ingots = std::max(0, _account.role.ingots - amount);
    _gold = true;
}

void Payout::addIngots(int amount) {
    _account.role.ingots += amount;
    _gold = _gold || amount != 0;
}

void Payout::addCopper(int amount) {
    _account.role.copper += amount;
    _money = _money || amount != 0;
}

void Payout::addRoleExp(int amount) {
    if (amount <= 0) return;
    const LevelTables& levels = tablesOf(_ctx.world()).levels;
    RoleRecord& role = _account.role;
    // The amount is added after exp has been lifted to the start of the current level; the other
    // way round, a small gain could vanish in the lift.
    role.exp = LevelTables::fromLevelStart(levels.roleStart, role.exp, role.level) + amount;
    _exp = true;
    // One large gain may pass several levels at once; only the final level is reported, and its
    // stamina cap is the one used.
    const int level = LevelTables::levelOf(levels.roleStart, role.exp, role.level);
    if (level > role.level) {
        role.level = level;
        _level = true;
        auto cap = levels.staminaCap.find(level);
        // A new level fills stamina up to its cap, but stamina already above the cap is left
        // alone.
        if (cap != levels.staminaCap.end() && role.stamina < cap->second) {
            role.stamina = cap->second;
            _stamina = true;
        }
    }
}

// Gives the full amount to every hero of the formation, not a share of it, and returns who got it.
// Heroes in the formation that the account does not own are passed over.
std::vector<std::pair<std::string, int>> Payout::addFormationExp(int amount) {
    std::vector<std::pair<std::string, int>> gained;
    if (amount <= 0) return gained;
    const LevelTables& levels = tablesOf(_ctx.world()).levels;
    for (const auto& [position, heroId] : formationOf(_account)) {
        for (auto& [uid, bytes] : _account.heroes) {
            HeroMsg hero = decodeRecord<HeroMsg>(bytes);
            if (hero.id() != heroId) continue;
            hero.set_exp(LevelTables::fromLevelStart(levels.heroStart, hero.exp(), hero.level()) + amount);
            // A hero does not grow past its role's level.
            const int level = LevelTables::levelOf(levels.heroStart, hero.exp(), hero.level());
            // In a role of level 10, a hero of level 9 with experience for 12 becomes 10. One
            // already at 11 stays at 11, since the inner max keeps the limit from pulling him
            // down. The experience is not cut, so it counts once the role has grown.
            hero.set_level(std::min(level, std::max(hero.level(), _account.role.level)));
            // The message type is set on a copy after this, so the stored record does not carry
            // the type of an update.
            bytes = encodeRecord(hero);
            HeroMsg update = hero;
            update.set_type(HeroMsg::MOD);
            _ctx.send(cscommon::MessageType::Hero, update);
            gained.emplace_back(heroId, amount);
            // Ends the search for this position: only the first hero with the id is credited.
            break;
        }
    }
    return gained;
}

// The result says whether the account owns the hero, not whether he gained: an amount of 0 or less
// still returns true and changes nothing.
bool Payout::addHeroExp(int heroUid, int amount) {
    auto found = _account.heroes.find(heroUid);
    if (found == _account.heroes.end()) return false;
    if (amount <= 0) return true;
    const LevelTables& levels = tablesOf(_ctx.world()).levels;
    HeroMsg hero = decodeRecord<HeroMsg>(found->second);
    hero.set_exp(LevelTables::fromLevelStart(levels.heroStart, hero.exp(), hero.level()) + amount);
    const int level = LevelTables::levelOf(levels.heroStart, hero.exp(), hero.level());
    hero.set_level(std::min(level, std::max(hero.level(), _account.role.level)));
    found->second = encodeRecord(hero);
    HeroMsg update = hero;
    update.set_type(HeroMsg::MOD);
    _ctx.send(cscommon::MessageType::Hero, update);
    return true;
}

Granted Payout::addGoods(const std::string& goodsId, int count) {
    // Goods whose id begins with "zb" never join a stack, so each gets its own uid.
    const bool stacks = goodsId.rfind(kEquipmentPrefix, 0) != 0;
    if (stacks) {
        for (auto& [uid, bytes] : _account.goods) {
            GoodsMsg goods = decodeRecord<GoodsMsg>(bytes);
            if (goods.id() != goodsId) continue;
            goods.set_num(goods.num() + count);
            bytes = encodeRecord(goods);
            GoodsMsg update = goods;
            update.set_type(GoodsMsg::MOD);
            _ctx.send(cscommon::MessageType::Goods, update);
            // Reports what was added, not the new size of the stack: 3 added to 10 returns 3.
            return {uid, count};
        }
    }
    GoodsMsg goods;
    // The counter only moves forward, so the uid of goods that were used up is not given out
    // again.
    goods.set_uid(_account.nextGoodsUid++);
    goods.set_id(goodsId);
    // Goods that do not stack come one at a time: whatever the count, one piece is added and the
    // returned count is 1. Several pieces need several calls.
    goods.set_num(stacks ? count : 1);
    goods.set_gdstype(static_cast<int>(cscommon::csGoodsCfg::getGoodsTypeByGoodsId(goodsId)));
    _account.goods[goods.uid()] = encodeRecord(goods);
    GoodsMsg update = goods;
    update.set_type(GoodsMsg::ADD);
    _ctx.send(cscommon::MessageType::Goods, update);
    return {goods.uid(), goods.num()};
}

bool Payout::takeGoods(const std::string& goodsId, int count) {
    for (auto it = _account.goods.begin(); it != _account.goods.end(); ++it) {
        GoodsMsg goods = decodeRecord<GoodsMsg>(it->second);
        // One entry must cover the whole count; two entries of 3 do not pay for 5. When false is
        // returned, nothing has been taken.
        if (goods.id() != goodsId || goods.num() < count) continue;
        goods.set_num(goods.num() - count);
        GoodsMsg update = goods;
        if (goods.num() == 0) {
            update.set_type(GoodsMsg::DEL);
            // The iterator is invalid after this. That does no harm because the function returns
            // before the loop would advance it.
            _account.goods.erase(it);
        } else {
            update.set_type(GoodsMsg::MOD);
            it->second = encodeRecord(goods);
        }
        _ctx.send(cscommon::MessageType::Goods, update);
        return true;
    }
    return false;
}

// Sets the position as given, without checking that it lies ahead; the caller decides whether the
// frontier may move.
void Payout::moveFrontier(int chapter, int mission) {
    _account.role.pveChapter = chapter;
    _account.role.pveMission = mission;
    _progress = true;
}

bool Payout::addHero(const std::string& heroId) {
    // An account holds a hero once per id, so a second copy is refused with false and the caller
    // can give something else instead.
    for (const auto& [uid, bytes] : _account.heroes)
        if (decodeRecord<HeroMsg>(bytes).id() == heroId) return false;
    HeroMsg hero;
    hero.set_uid(_account.nextHeroUid++);
    hero.set_id(heroId);
    hero.set_level(1);
    hero.set_star(1);
    hero.set_shape(1); // a new hero wears his first figure
    _account.heroes[hero.uid()] = encodeRecord(hero);
    HeroMsg update = hero;
    update.set_type(HeroMsg::ADD);
    _ctx.send(cscommon::MessageType::Hero, update);
    return true;
}

void Payout::flushRole() {
    const RoleRecord& r = _account.role;
    // Every number travels in a RoleMsg of its own, whose type tells the client which field to
    // read.
    auto send = [this](RoleMsg::Type type, auto fill) {
        RoleMsg msg;
        msg.set_type(type);
        fill(msg);
        _ctx.send(cscommon::MessageType::Role, msg);
    };
    if (_money) send(RoleMsg::MONEY, [&](RoleMsg& m) { m.set_gamemoney(r.copper); });
    if (_gold) send(RoleMsg::GOLD, [&](RoleMsg& m) { m.set_realmoney(r.ingots); });
    if (_exp) send(RoleMsg::EXP, [&](RoleMsg& m) { m.set_exp(r.exp); });
    if (_level) {
        send(RoleMsg::LEVEL, [&](RoleMsg& m) { m.set_level(r.level); });
        home::noticeOpenedBuildings(_ctx, _startLevel, r.level);
        // Moved up to the new level, so a second flush after another rise announces only the
        // buildings opened since this one.
        _startLevel = r.level;
    }
    if (_stamina)
        send(RoleMsg::PVE_TILI, [&](RoleMsg& m) {
            m.set_tili(r.stamina);
            m.set_tiliinfo(r.tiliInfo);
        });
    if (_progress)
        send(RoleMsg::PVE_PROGRESS, [&](RoleMsg& m) {
            m.set_pvechapter0(r.pveChapter);
            m.set_pvemission0(r.pveMission);
        });
    // Clearing the marks makes a repeated flush send nothing until another number changes.
    _money = _gold = _exp = _level = _stamina = _progress = false;
}

} // namespace sandbox::pve
