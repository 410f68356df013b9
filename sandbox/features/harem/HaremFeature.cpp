// The inner court: the lord's ladies and what is known of each. A new lord has none. Every day one clue
// comes to the first lady not yet at court (in uid order) whose ten clues are not all gathered; ten
// clues let her be summoned. Three visits a day may be paid (stamina pills add more); a visit is the
// favour game, played by the client, whose gifts and incense the server hands out and whose success it
// rewards.
//
// The account keeps, in its "harem" section: "lady.<uid>" = "intimacy|carried favour|behaviour marks",
// "clue.<uid>" = "id:value,...", the day's stamina ("tili", "tiliDay"), the stamina pills added
// ("added"), the day of the last clue ("clueDay"), the lady of the visit under way ("playing") and whether
// its incense has burned ("incense").

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "cscommon/goods/GoodsKindTables.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Account.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/Session.h"
#include "sandbox/World.h"
#include "sandbox/features/explore/ExploreBuildings.h"
#include "sandbox/features/harem/HaremCourt.h"
#include "sandbox/features/pve/PveAccount.h"

using cscommon::MessageType;

namespace {

// Every request enters through onHarem, which reads the content tables afresh and hands one
// message type to one handler. The handlers share no memory of their own: what lasts between
// messages lies as small texts and numbers in this account section. A visit runs over several
// messages: onSelect pays for it and notes the lady as "playing", onVisitProp accepts gifts only
// for her, and onSuccess clears the note and pays the reward. Handlers check everything first,
// then change the account, call ctx.changed() and send the updates before the closing answer.
constexpr const char* kFeature = "harem";
constexpr const char* kLadies = "Harem/ConcubineCfg.xml";
constexpr const char* kProps = "goods/haremPropBase.xml";
constexpr const char* kGoods = "goods/daoJuBase.xml";
constexpr const char* kSouls = "goods/hunShiBase.xml";
constexpr int kConditionError = 2;
constexpr int kCluesToSummon = 10;
constexpr int kVisitsADay = 3;
constexpr int kIncenseType = 3;
// Bounds the catch-up loop after a long absence: a lord away for 200 days receives 30 clues, not
// 200.
constexpr int kMaxCatchUpDays = 30;
constexpr float kSuccessIntimacy = 5;
constexpr int kSuccessCopper = 1500;
constexpr int kSuccessProsperity = 20;
constexpr int kSuccessSouls = 2;
constexpr const char* kSuccessGift = "dj_baiHeHua";
// Only these ids work as stamina pills; how many visits each adds comes from the goods table.
constexpr const char* kStaminaPills[] = {"dj_longHuDan", "dj_yangShengWan"};

struct LadyCfg {
    int uid = 0;
    std::string strId;
    // The personality number. The client sends this, not the uid, when it reports a won visit.
    int type = 0;
    // Ceiling for intimacy. When it is not above 0, a won visit still adds its points, but a gift
    // adds nothing.
    float intimacyMax = 0;
    // The visit's target, cut to a whole number where it limits the favour carried in from
    // elsewhere.
    float score = 0;
};

// The defaults matter twice: they are what a newly summoned lady starts with, and what ladyOf
// returns for a record lacking its two bars.
struct Lady {
    float intimacy = 1;
    int carried = 0;
    std::string behavior;
};

// The court's tables, read for each request (they are small, and a world's content may change under a
// test).
struct CourtTables {
    // Ordered by uid. The daily clue and the tutorial's seating both rely on that order to find
    // the first lady.
    std::map<int, LadyCfg> ladies;
    cscommon::csHaremPropCfg props;
    std::map<std::string, int> pillEffects;
    // Used as a set of known soul stone ids: each value stored is true, and onSuccess asks only
    // whether the key exists.
    std::map<std::string, bool> souls;
};

// Builds the whole set by value, so a handler works on one unchanging copy for the length of its
// request. Each table is opened in its own block and released before the next is read.
CourtTables tablesOf(const sandbox::World& world) {
    CourtTables t;
    const auto& files = sandbox::pve::tablesFiles(world);
    {
        auto table = cscommon::XmlTable::open(files, kLadies);
        for (const cscommon::XmlRow row : table.root().rows()) {
            // A row lacking any of these attributes is left out, so its lady is unknown to every
            // handler that looks her up in the tables.
            if (!row.has("uid", "strId", "type", "intimacyMax", "score")) continue;
            LadyCfg lady{row.integer("uid"), row.text("strId"), row.integer("type"), row.real("intimacyMax"),
                         row.real("score")};
            // With two rows of the same uid the first one stays; try_emplace does not overwrite.
            t.ladies.try_emplace(lady.uid, lady);
        }
    }
    t.props.initWithXmlFile(files, kProps);
    {
        auto table = cscommon::XmlTable::open(files, kGoods);
        for (const cscommon::XmlRow row : table.root().rows())
            for (const char* pill : kStaminaPills)
                if (row.text("id") == pill) t.pillEffects[pill] = row.integer("effectVal");
    }
    {
        auto table = cscommon::XmlTable::open(files, kSouls);
        for (const cscommon::XmlRow row : table.root().rows())
            if (row.has("id")) t.souls[row.text("id")] = true;
    }
    return t;
}

// ---- the account's court ----

// A whole number of a stored text; a damaged text reads as the fallback.
int numberOf(std::string_view text, int fallback) {
    int value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12" gives 12, while "12x" gives the fallback although
    // from_chars did read a 12. Empty and out-of-range texts give the fallback too.
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

std::string ladyKey(int uid) {
    return "lady." + std::to_string(uid);
}
std::string clueKey(int uid) {
    return "clue." + std::to_string(uid);
}

// Being at court has no flag of its own: a non-empty record is the proof. saveLady writes two bars
// whatever the values, so a saved lady passes this test even with no marks.
bool owns(const sandbox::Account& account, int uid) {
    return !account.getText(kFeature, ladyKey(uid)).empty();
}

// Splits at the first two bars only, so the marks are everything behind the second, further bars
// included. "12.5|40|" reads as intimacy 12.5, carried 40 and no marks. A damaged number falls
// back on its own without spoiling the other parts.
Lady ladyOf(const sandbox::Account& account, int uid) {
    Lady lady;
    const std::string text = account.getText(kFeature, ladyKey(uid));
    const auto first = text.find('|');
    const auto second = first == std::string::npos ? std::string::npos : text.find('|', first + 1);
    if (second == std::string::npos) return lady;
    float intimacy = lady.intimacy;
    const std::string_view whole(text);
    const auto [end, error] = std::from_chars(whole.data(), whole.data() + first, intimacy);
    if (error == std::errc() && end == whole.data() + first) lady.intimacy = intimacy;
    lady.carried = numberOf(whole.substr(first + 1, second - first - 1), 0);
    lady.behavior = text.substr(second + 1);
    return lady;
}

void saveLady(sandbox::Account& account, int uid, const Lady& lady) {
    char intimacy[32];
    // %g drops trailing zeros, so 6 is stored as "6", and it keeps six significant digits.
    std::snprintf(intimacy, sizeof intimacy, "%g", lady.intimacy);
    account.setText(kFeature, ladyKey(uid),
                    std::string(intimacy) + "|" + std::to_string(lady.carried) + "|" + lady.behavior);
}

// An empty text gives an empty map. Entries without a colon or with an id not above 0 are skipped,
// and of two entries with one id the later counts. "1:1,2:1,x" yields clues 1 and 2.
std::map<int, int> cluesOf(const sandbox::Account& account, int uid) {
    std::map<int, int> clues;
    std::istringstream in(account.getText(kFeature, clueKey(uid)));
    std::string entry;
    while (std::getline(in, entry, ',')) {
        const auto colon = entry.find(':');
        if (colon == std::string::npos) continue;
        const int id = numberOf(std::string_view(entry).substr(0, colon), 0);
        if (id > 0) clues[id] = numberOf(std::string_view(entry).substr(colon + 1), 0);
    }
    return clues;
}

void saveClues(sandbox::Account& account, int uid, const std::map<int, int>& clues) {
    std::string text;
    for (const auto& [id, value] : clues)
        text += (text.empty() ? "" : ",") + std::to_string(id) + ":" + std::to_string(value);
    account.setText(kFeature, clueKey(uid), text);
}

// Clues counted as the client counts them: from the first id while the value is above 0.
int gatheredClues(const std::map<int, int>& clues) {
    // Everything after the first value not above 0 is ignored, so {1:1, 2:1, 3:0, 4:1} counts as
    // 2.
    int count = 0;
    for (const auto& [id, value] : clues) {
        if (value <= 0) break;
        ++count;
    }
    return count;
}

// A marks string merged as the client merges it: entries of the incoming string replace those of the
// same key, new keys are appended.
std::string mergeMarks(std::string stored, const std::string& incoming) {
    // With nothing stored yet the incoming text is taken whole, without being cut into entries.
    if (stored.empty()) return incoming;
    // An entry is eight characters from its opening bracket, and a shorter tail is ignored. The
    // search resumes behind the entry just handled.
    for (auto at = incoming.find('('); at != std::string::npos && at + 8 <= incoming.size();
         at = incoming.find('(', at + 8)) {
        const std::string entry = incoming.substr(at, 8);
        // The first six characters are the key, the last two the value and its end. Stored
        // "(ab,cd1)" merged with "(ab,cd0)(ef,gh1)" becomes "(ab,cd0)(ef,gh1)": the first entry is
        // replaced in place, the second appended.
        const auto found = stored.find(entry.substr(0, 6));
        if (found != std::string::npos)
            stored.replace(found, 8, entry);
        else
            stored += entry;
    }
    return stored;
}

// Refills the day's visits on a new day.
int staminaOf(sandbox::Account& account, const sandbox::World& world) {
    // Reading the stamina may write to the account, so callers must come through here and not read
    // "tili" directly, or they would see yesterday's rest. Unused visits do not pile up: the count
    // is set to three, not raised by three. Pill visits in "added" are left alone and outlast the
    // day.
    const int today = sandbox::pve::dayOf(world);
    if (account.getInt(kFeature, "tiliDay", -1) != today) {
        account.setInt(kFeature, "tiliDay", today);
        account.setInt(kFeature, "tili", kVisitsADay);
    }
    return account.getInt(kFeature, "tili");
}

// Both counts go out together: the day's own visits and those added by pills. Calling staminaOf
// here also performs the day's refill if it is still due.
void sendStamina(sandbox::Context& ctx, sandbox::Account& account) {
    RoleMsg role;
    role.set_type(RoleMsg::HaremTili);
    role.set_haremtili(staminaOf(account, ctx.world()));
    role.set_haremaddedtili(account.getInt(kFeature, "added"));
    ctx.send(MessageType::Role, role);
}

// One clue a day, to the first lady who is neither at court nor fully traced. The first day of an
// account only starts the count.
void grantDailyClues(sandbox::Account& account, const sandbox::World& world, const CourtTables& tables) {
    const int today = sandbox::pve::dayOf(world);
    const int last = account.getInt(kFeature, "clueDay", -1);
    // Stored before the early return, so that a first request starts the count and a second one on
    // the same day finds no day to pay for.
    account.setInt(kFeature, "clueDay", today);
    if (last < 0 || today <= last) return;
    const int days = std::min(today - last, kMaxCatchUpDays);
    // The search starts over for each day, since a clue may complete a lady. With last 10 and
    // today 13 three clues are due: if the first lady has nine, she gets one and the next lady
    // gets two.
    for (int day = 0; day < days; ++day) {
        for (const auto& [uid, cfg] : tables.ladies) {
            if (owns(account, uid)) continue;
            auto clues = cluesOf(account, uid);
            if (gatheredClues(clues) >= kCluesToSummon) continue;
            int next = 1;
            // The count test must come first: clues[next] on a missing id would insert a zero
            // entry. The loop stops at the lowest gap, so the run that gatheredClues counts grows
            // from its start.
            while (clues.count(next) && clues[next] > 0)
                ++next;
            clues[next] = 1;
            saveClues(account, uid, clues);
            break;
        }
    }
}

void addInfo(HaremMsg& msg, int uid, const Lady& lady) {
    auto* info = msg.add_info();
    info->set_uid(uid);
    info->set_intimacy(lady.intimacy);
    info->set_tempaddscore(lady.carried);
    info->set_behavior(lady.behavior);
}

// Pushes one lady's full record, not a difference. Callers save first and pass the same Lady, so
// client and account agree.
void sendChanged(sandbox::Context& ctx, int uid, const Lady& lady) {
    HaremMsg changed;
    changed.set_type(HaremMsg::CHANGEDCONCUBILINEINFO);
    addInfo(changed, uid, lady);
    ctx.send(MessageType::Harem, changed);
}

// Reports success only; refusals go through sendError and never reach this point.
void sendPropAnswer(sandbox::Context& ctx, HaremMsg::Type type, const std::string& id, int num) {
    HaremMsg answer;
    answer.set_type(type);
    answer.mutable_propinfo()->set_id(id);
    answer.mutable_propinfo()->set_num(num);
    answer.mutable_propinfo()->set_ispropsucc(true);
    ctx.send(MessageType::Harem, answer);
}

// ---- requests ----

void onAllInfos(sandbox::Context& ctx, sandbox::Account& account, const CourtTables& tables) {
    HaremMsg all;
    all.set_type(HaremMsg::ALLCONCUBIINEINFO);
    all.set_issendallinfo(true);
    for (const auto& [uid, cfg] : tables.ladies)
        if (owns(account, uid)) addInfo(all, uid, ladyOf(account, uid));
    ctx.send(MessageType::Harem, all);
    // Sent between the list and the closing message, so the client has the ladies and the visit
    // counts before it is told that all is complete.
    sendStamina(ctx, account);
    HaremMsg done;
    done.set_type(HaremMsg::ALLCONCUBLINEINFOSUCC);
    ctx.send(MessageType::Harem, done);
}

void onAllClues(sandbox::Context& ctx, sandbox::Account& account, const CourtTables& tables) {
    // Granted before the list is built, so that today's clue is already in this answer.
    grantDailyClues(account, ctx.world(), tables);
    ctx.changed();
    HaremMsg clues;
    clues.set_type(HaremMsg::All_CONCUBLINE_CLUEINFO);
    for (const auto& [uid, cfg] : tables.ladies) {
        // Clues stay in the account after a summons, but are no longer sent for a lady at court.
        if (owns(account, uid)) continue;
        for (const auto& [id, value] : cluesOf(account, uid)) {
            auto* entry = clues.add_culeinfo();
            entry->set_cuid(uid);
            entry->set_clueid(id);
            entry->set_cluevalue(value);
        }
    }
    ctx.send(MessageType::Harem, clues);
}

void onSummon(sandbox::Context& ctx, sandbox::Account& account, const CourtTables& tables, int uid) {
    if (!tables.ladies.count(uid)) {
        ctx.sendError(kConditionError, "No such lady is known at court.");
        return;
    }
    if (owns(account, uid)) {
        ctx.sendError(kConditionError, "She is already at your court.");
        return;
    }
    if (gatheredClues(cluesOf(account, uid)) < kCluesToSummon) {
        ctx.sendError(kConditionError, "Gather all ten clues before you send for her.");
        return;
    }
    // Starts from the defaults: intimacy 1, nothing carried, no marks. Saving this record is what
    // places her at court.
    const Lady lady;
    saveLady(account, uid, lady);
    ctx.changed();
    sendChanged(ctx, uid, lady);
    HaremMsg answer;
    answer.set_type(HaremMsg::SUMMONCONCUBILINE);
    answer.set_cuid(uid);
    answer.set_issummonsucc(true);
    ctx.send(MessageType::Harem, answer);
}

void onSelect(sandbox::Context& ctx, sandbox::Account& account, int uid, bool random) {
    if (!owns(account, uid)) {
        ctx.sendError(kConditionError, "She is not at your court.");
        return;
    }
    // Must run before the check below, because it refills the visits on a new day.
    const int stamina = staminaOf(account, ctx.world());
    const int added = account.getInt(kFeature, "added");
    if (stamina + added <= 0) {
        ctx.sendError(kConditionError, "No visits are left today.");
        return;
    }
    // The day's own visits go first, since they would be replaced tomorrow while pill visits keep.
    // With 0 left today and 2 added, the visit leaves 1 added.
    if (stamina > 0)
        account.setInt(kFeature, "tili", stamina - 1);
    else
        account.setInt(kFeature, "added", added - 1);
    // The carried favour goes into this visit.
    Lady lady = ladyOf(account, uid);
    lady.carried = 0;
    saveLady(account, uid, lady);
    // Overwrites any visit still open, which then can neither take gifts nor be rewarded; its cost
    // is not returned. The incense flag is cleared with it, so each visit may burn incense once.
    account.setInt(kFeature, "playing", uid);
    account.setInt(kFeature, "incense", 0);
    ctx.changed();
    sendStamina(ctx, account);
    sendChanged(ctx, uid, lady);
    HaremMsg answer;
    answer.set_type(HaremMsg::SELECTCONCUBILINE);
    answer.set_cuid(uid);
    answer.set_israndselectcon(random);
    answer.set_isselectsucc(true);
    ctx.send(MessageType::Harem, answer);
}

void onStaminaPill(sandbox::Context& ctx, sandbox::Account& account, const CourtTables& tables,
                   const std::string& id, int num) {
    const auto effect = tables.pillEffects.find(id);
    if (effect == tables.pillEffects.end()) {
        ctx.sendError(kConditionError, "That cannot be used here.");
        return;
    }
    sandbox::pve::Payout payout(ctx);
    // The order matters: takeGoods runs only once the number is positive and the stock suffices.
    // The visits are added after the pills are gone.
    if (num <= 0 || sandbox::pve::goodsCount(account, id) < num || !payout.takeGoods(id, num)) {
        ctx.sendError(kConditionError, "You have none of those pills.");
        return;
    }
    // The table's effect counts per pill: two pills of effect 3 add 6 visits.
    account.setInt(kFeature, "added", account.getInt(kFeature, "added") + effect->second * num);
    ctx.changed();
    sendStamina(ctx, account);
    sendPropAnswer(ctx, HaremMsg::PROP, id, num);
}

void onVisitProp(sandbox::Context& ctx, sandbox::Account& account, const CourtTables& tables,
                 const HaremMsg& msg) {
    const std::string& id = msg.propinfo().id();
    const int num = msg.propinfo().num();
    const int uid = msg.cuid();
    const cscommon::csGoodsInfo* prop = tables.props.getGoodsInfo(id);
    if (!prop || prop->type < 0) {
        ctx.sendError(kConditionError, "That is no gift for the court.");
        return;
    }
    // Owning the lady is not enough: the gift must be for the one whose visit is under way.
    if (!owns(account, uid) || account.getInt(kFeature, "playing") != uid) {
        ctx.sendError(kConditionError, "You are not visiting her now.");
        return;
    }
    const bool incense = prop->type == kIncenseType;
    if (incense && account.getInt(kFeature, "incense") != 0) {
        ctx.sendError(kConditionError, "The incense has already burned during this visit.");
        return;
    }
    // Incense alone may come with number 0; it then passes without anything being taken from the
    // goods. A gift needs at least 1.
    if (num < 0 || (!incense && num == 0) || sandbox::pve::goodsCount(account, id) < num) {
        ctx.sendError(kConditionError, "You do not have that many.");
        return;
    }
    sandbox::pve::Payout payout(ctx);
    if (num > 0 && !payout.takeGoods(id, num)) {
        ctx.sendError(kConditionError, "You do not have that many.");
        return;
    }
    Lady lady = ladyOf(account, uid);
    if (incense) {
        account.setInt(kFeature, "incense", 1);
        // What the incense revealed of her is remembered.
        for (const auto& info : msg.info())
            if (info.uid() == uid) lady.behavior = mergeMarks(lady.behavior, info.behavior());
    } else if (prop->addM > 0) {
        const auto cfg = tables.ladies.find(uid);
        // Without a usable ceiling the present intimacy serves as the top, so the gift is spent
        // but raises nothing. Otherwise the sum is cut: at 95 of 100, two gifts of 3 give 100, not
        // 101.
        const float top = cfg != tables.ladies.end() && cfg->second.intimacyMax > 0 ? cfg->second.intimacyMax
                                                                                    : lady.intimacy;
        lady.intimacy = std::min(top, lady.intimacy + static_cast<float>(prop->addM * num));
    }
    saveLady(account, uid, lady);
    ctx.changed();
    sendChanged(ctx, uid, lady);
    sendPropAnswer(ctx, HaremMsg::PROP, id, num);
}

void onBuy(sandbox::Context& ctx, sandbox::Account& account, const CourtTables& tables, const HaremMsg& msg) {
    const std::string& id = msg.propinfo().id();
    const int num = msg.propinfo().num();
    const cscommon::csGoodsInfo* prop = tables.props.getGoodsInfo(id);
    // The price is read from gameMoney but charged in ingots; a prop needs both the isAcer mark
    // and a price above 0 to be sold.
    if (!prop || !prop->isAcer || prop->gameMoney <= 0) {
        ctx.sendError(kConditionError, "That gift is not for sale.");
        return;
    }
    if (num <= 0 || num > 999) {
        ctx.sendError(kConditionError, "Choose how many to buy.");
        return;
    }
    // Widened before multiplying: 999 pieces at 3,000,000 make 2,997,000,000, more than a 32-bit
    // int holds. The narrowing cast below comes only after the comparison with the lord's ingots.
    const long long cost = static_cast<long long>(prop->gameMoney) * num;
    if (cost > account.role.ingots) {
        ctx.sendError(kConditionError, "You do not have enough ingots.");
        return;
    }
    sandbox::pve::Payout payout(ctx);
    payout.spendIngots(static_cast<int>(cost));
    payout.addGoods(id, num);
    payout.flushRole();
    ctx.changed();
    sendPropAnswer(ctx, HaremMsg::ON_BUY_PROP, id, num);
}

// A visit won: the value sent is her personality number, which must be that of the lady visited.
void onSuccess(sandbox::Context& ctx, sandbox::Account& account, const CourtTables& tables, int personality) {
    const int uid = account.getInt(kFeature, "playing");
    const auto cfg = tables.ladies.find(uid);
    // The visited lady is known from the account, not from the message; the number sent only has
    // to match her type.
    if (uid <= 0 || cfg == tables.ladies.end() || !owns(account, uid) || cfg->second.type != personality) {
        ctx.sendError(kConditionError, "There is no visit to reward.");
        return;
    }
    // Closes the visit before paying, so a repeated success message finds no visit and is refused.
    account.setInt(kFeature, "playing", 0);
    Lady lady = ladyOf(account, uid);
    // Without a ceiling the top is set to the full gain, so the min below lets all five points
    // through.
    const float top =
        cfg->second.intimacyMax > 0 ? cfg->second.intimacyMax : lady.intimacy + kSuccessIntimacy;
    lady.intimacy = std::min(top, lady.intimacy + kSuccessIntimacy);
    saveLady(account, uid, lady);

    HaremMsg answer;
    answer.set_type(HaremMsg::DARLINGS_SUCC);
    // The answer's cuid carries the personality number as the request did, while sendChanged below
    // names her by uid.
    answer.set_cuid(personality);
    // Her hall (the building of the chapter of her number) flourishes.
    bool atCap = false;
    // This call also fills atCap, so it must come before set_isupper reads it.
    answer.set_cityupgradeval(
        sandbox::explore::addProsperity(ctx.world(), account, uid, kSuccessProsperity, atCap));
    answer.set_isupper(atCap);
    sandbox::pve::Payout payout(ctx);
    payout.addCopper(kSuccessCopper);
    payout.addGoods(kSuccessGift, 1);
    auto* copper = answer.add_goodsinfo();
    copper->set_id("gameMoney");
    copper->set_num(kSuccessCopper);
    auto* gift = answer.add_goodsinfo();
    gift->set_id(kSuccessGift);
    gift->set_num(1);
    const std::string soul = "hs_" + cfg->second.strId;
    // Soul stones are given only if the souls table knows the id built from her strId; otherwise
    // the reward is copper and the gift alone.
    if (tables.souls.count(soul)) {
        payout.addGoods(soul, kSuccessSouls);
        auto* souls = answer.add_goodsinfo();
        souls->set_id(soul);
        souls->set_num(kSuccessSouls);
        souls->set_ishero(true);
    }
    // Called once, after the copper and all goods have been added.
    payout.flushRole();
    ctx.changed();
    sendChanged(ctx, uid, lady);
    ctx.send(MessageType::Harem, answer);
}

bool onHarem(sandbox::Context& ctx, const HaremMsg& msg) {
    sandbox::Account* account = ctx.account();
    // Without an account nothing is read or answered, and the result is false, as for a type not
    // listed below.
    if (!account) return false;
    const CourtTables tables = tablesOf(ctx.world());
    switch (msg.type()) {
    case HaremMsg::ALLCONCUBIINEINFO:
        onAllInfos(ctx, *account, tables);
        return true;
    case HaremMsg::All_CONCUBLINE_CLUEINFO:
        onAllClues(ctx, *account, tables);
        return true;
    case HaremMsg::SUMMONCONCUBILINE:
        onSummon(ctx, *account, tables, msg.cuid());
        return true;
    case HaremMsg::SELECTCONCUBILINE:
        onSelect(ctx, *account, msg.cuid(), msg.israndselectcon());
        return true;
    case HaremMsg::PROP:
        // One message type serves two uses: a negative cuid means a stamina pill, which needs no
        // visit; any other value names the lady who receives the gift.
        if (msg.cuid() < 0)
            onStaminaPill(ctx, *account, tables, msg.propinfo().id(), msg.propinfo().num());
        else
            onVisitProp(ctx, *account, tables, msg);
        return true;
    case HaremMsg::ON_BUY_PROP:
        onBuy(ctx, *account, tables, msg);
        return true;
    case HaremMsg::DARLINGS_SUCC:
        onSuccess(ctx, *account, tables, msg.cuid());
        return true;
    default:
        return false;
    }
}

} // namespace

int sandbox::harem::addCarriedFavour(sandbox::Context& ctx, sandbox::Account& account, int uid, int points) {
    // Points must be at least 1 from here on, because clamp below requires its upper bound not to
    // lie under its lower one.
    if (points <= 0 || !owns(account, uid)) return 0;
    const CourtTables tables = tablesOf(ctx.world());
    const auto cfg = tables.ladies.find(uid);
    if (cfg == tables.ladies.end()) return 0;
    Lady lady = ladyOf(account, uid);
    const int top = static_cast<int>(cfg->second.score);
    // Gives the smaller of the points and the room left: target 100, carried 80 and 30 points add
    // 20. At or above the target the room is clamped to 0, and nothing is saved or sent.
    const int added = std::clamp(top - lady.carried, 0, points);
    if (added == 0) return 0;
    lady.carried += added;
    saveLady(account, uid, lady);
    ctx.changed();
    sendChanged(ctx, uid, lady);
    return added;
}

// A lord who starts on the tutorial's road finds the first lady at court, and a pearl necklace for her:
// the tutorial's visit to the Inner Court gives it, long before her clues could be gathered.
void seatFirstLadyOnTheRoad(sandbox::Account& account, const sandbox::World& world) {
    constexpr int kTutorialOver = 99999;
    constexpr const char* kTutorialGift = "dj_zhenZhuXiangLian";
    // An account that already has the tutorial's end among its guides gets neither the lady nor
    // the necklace.
    if (std::find(account.guides.begin(), account.guides.end(), kTutorialOver) != account.guides.end())
        return;
    const CourtTables tables = tablesOf(world);
    // begin() is the lowest uid. If she is already at court the necklace is not given either, so
    // the pair is handed out once.
    if (tables.ladies.empty() || owns(account, tables.ladies.begin()->first)) return;
    saveLady(account, tables.ladies.begin()->first, Lady{});
    GoodsMsg gift;
    // Takes the next free uid and moves the counter on. The same uid must serve as the key in
    // account.goods below, so that record and key agree.
    gift.set_uid(account.nextGoodsUid++);
    gift.set_id(kTutorialGift);
    gift.set_num(1);
    gift.set_gdstype(cscommon::csGoodsCfg::getGoodsTypeByGoodsId(kTutorialGift));
    account.goods[gift.uid()] = sandbox::encodeRecord(gift);
}

KV_SANDBOX_FEATURE(harem) {
    registry.onMessage<HaremMsg>(MessageType::Harem, onHarem);
    // Runs on the account alone, without a Context, so the seating sends no messages; the client
    // learns of the lady when it asks for the court.
    registry.onNewAccount(seatFirstLadyOnTheRoad);
}
