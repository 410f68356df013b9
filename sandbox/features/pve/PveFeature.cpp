// The campaign on the sandbox: stage begin, end, sweep and reset, the star and fight-count records,
// the card formation, and the tutorial battle's acknowledgement.

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"
#include "sandbox/features/cardcapture/CaptureOffer.h"
#include "sandbox/features/pve/PveAccount.h"
#include "sandbox/features/rewards/TaskProgress.h"

namespace sandbox::pve {
namespace {

using cscommon::MessageType;

const char* const kFeature = "pve";
const char* const kLastEnd = "lastEnd"; // the last END reply, sent again for a repeated end
const char* const kTutorialHero = "zhangChunHua";
const char* const kSweepTicket = "dj_saoDang";

std::string toHex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The saved reply back to bytes; a damaged save gives nothing rather than a wrong reply.
std::string fromHex(const std::string& hex) {
    std::string out;
    if (hex.size() % 2 != 0) return out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return {};
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

void addFightTimes(PveMsg& msg, const PveState& state, int chapter, int mission) {
    auto it = state.stages.find(packStage(chapter, mission));
    auto* entry = msg.add_fighttimesinfo();
    entry->set_stage(packStage(chapter, mission));
    if (it == state.stages.end()) return;
    entry->set_fighttimes(it->second.fights);
    entry->set_resettimes(it->second.resets);
}

// Pays the outcome of a won fight or a sweep, tells the client every change, and ends with END.
void payAndEnd(Context& ctx, PveState& state, const Outcome& out) {
    Account& account = *ctx.account();
    Payout pay(ctx);
    PveMsg end;
    end.set_type(PveMsg::END);
    auto* gifts = end.mutable_giftsinfo();
    if (out.won) {
        pay.spendStamina(out.staminaSpent);
        if (out.ticketsSpent > 0) pay.takeGoods(kSweepTicket, out.ticketsSpent);
        pay.addCopper(out.copper);
        // The heroes grow up to the level the lord had when the fight began; a level he reaches with it
        // leaves them room for the pills the tutorial then teaches.
        for (const auto& [heroId, exp] : pay.addFormationExp(out.heroExp)) {
            auto* e = gifts->add_expheros();
            e->set_heroid(heroId);
            e->set_exps(exp);
        }
        pay.addRoleExp(out.roleExp);
        for (const Gain& gain : out.goods) {
            const Granted granted = pay.addGoods(gain.goodsId, gain.count);
            auto* g = gifts->add_goodses();
            g->set_goodses(granted.uid);
            g->set_num(granted.count);
        }
        if (out.frontierMoved) pay.moveFrontier(state.chapter, state.mission);
        gifts->set_money(out.copper);
        gifts->set_exphero(out.heroExp);
        gifts->set_exprole(out.roleExp);
        gifts->set_starlevel(out.stars);
        gifts->set_firstpass(out.firstPass);
        gifts->set_threepass(out.threeStarPass);
    }
    pay.flushRole();

    PveMsg score;
    score.set_type(PveMsg::ScoreInfo);
    auto* s = score.add_allscore();
    s->set_chapter(out.chapter);
    s->set_mission(out.mission);
    s->set_score(state.stages[packStage(out.chapter, out.mission)].stars);
    ctx.send(MessageType::Pve, score);

    PveMsg times;
    times.set_type(PveMsg::FIGHT_TIMES_CHANGE);
    addFightTimes(times, state, out.chapter, out.mission);
    ctx.send(MessageType::Pve, times);

    saveState(account, state);
    account.setText(kFeature, kLastEnd, toHex(end.SerializeAsString()));
    ctx.send(MessageType::Pve, end);
    ctx.changed();
}

void onBegin(Context& ctx, const PveMsg& msg) {
    Account& account = *ctx.account();
    const PveRules rules(catalogueOf(ctx.world()), rollerFor(*ctx.account()));
    PveState state = loadState(account);
    rules.startDay(state, dayOf(ctx.world()));
    const Outcome out = rules.begin(state, purseOf(account), msg.chapter(), msg.mission());
    PveMsg reply;
    reply.set_type(PveMsg::BEGIN);
    reply.set_retcode(out.ok() ? PveMsg::PveRetCode_OK : PveMsg::PveRetCode_ERROR);
    reply.set_chapter(msg.chapter());
    reply.set_mission(msg.mission());
    reply.set_cardpktime(account.role.cardDuels);
    saveState(account, state);
    ctx.changed();
    ctx.send(MessageType::Pve, reply);
}

void onEnd(Context& ctx, const PveMsg& msg) {
    Account& account = *ctx.account();
    const PveRules rules(catalogueOf(ctx.world()), rollerFor(*ctx.account()));
    PveState state = loadState(account);
    if (!state.battle) {
        // The same end again (a re-sync after a lost connection): the battle was credited once, so
        // the client only hears its reward again.
        PveMsg last;
        // Without a sound record of it (none saved, or a damaged save) the answer is still an END.
        if (!last.ParseFromString(fromHex(account.getText(kFeature, kLastEnd))) ||
            last.type() != PveMsg::END) {
            last.Clear();
            last.set_type(PveMsg::END);
        }
        ctx.send(MessageType::Pve, last);
        return;
    }
    Outcome out;
    if (msg.fight_rslt() == PveMsg::WIN) {
        const int stars = msg.iscardfight() ? PveRules::starsForLosses(msg.cardfightdieheroval())
                                            : PveRules::starsForBloodLeft(msg.hpleftpercent());
        out = rules.win(state, purseOf(account), stars);
    } else {
        out = rules.lose(state);
    }
    capture::noteStageEnd(account, out.chapter, out.mission, out.won);
    payAndEnd(ctx, state, out);
    if (out.won) {
        sandbox::tasks::count(ctx, "pve");
        sandbox::tasks::count(ctx, "level", 0); // the win's experience may have raised the level
    }
}

void onSweep(Context& ctx, const PveMsg& msg) {
    Account& account = *ctx.account();
    const PveRules rules(catalogueOf(ctx.world()), rollerFor(*ctx.account()));
    PveState state = loadState(account);
    rules.startDay(state, dayOf(ctx.world()));
    const Outcome out = rules.sweep(state, purseOf(account), msg.chapter(), msg.mission());
    if (!out.ok()) {
        ctx.sendError(ErrorMsg::conditionErr, "This stage cannot be swept now.");
        return;
    }
    payAndEnd(ctx, state, out);
    sandbox::tasks::count(ctx, "pve");
}

void onReset(Context& ctx, const PveMsg& msg) {
    Account& account = *ctx.account();
    const PveRules rules(catalogueOf(ctx.world()), rollerFor(*ctx.account()));
    PveState state = loadState(account);
    rules.startDay(state, dayOf(ctx.world()));
    const Outcome out = rules.reset(state, purseOf(account), msg.chapter(), msg.mission());
    PveMsg reply;
    reply.set_type(PveMsg::RESET);
    reply.set_retcode(out.ok() ? PveMsg::PveRetCode_OK : PveMsg::PveRetCode_ERROR);
    if (out.ok()) {
        Payout pay(ctx);
        pay.spendIngots(out.ingotsSpent);
        pay.flushRole();
        addFightTimes(reply, state, msg.chapter(), msg.mission());
    }
    saveState(account, state);
    ctx.changed();
    ctx.send(MessageType::Pve, reply);
}

void onRecords(Context& ctx, PveMsg::Type type) {
    Account& account = *ctx.account();
    PveState state = loadState(account);
    const PveRules rules(catalogueOf(ctx.world()), rollerFor(*ctx.account()));
    rules.startDay(state, dayOf(ctx.world()));
    PveMsg reply;
    reply.set_type(type);
    for (const auto& [packed, record] : state.stages) {
        if (type == PveMsg::ScoreInfo) {
            if (record.stars == 0) continue;
            auto* s = reply.add_allscore();
            s->set_chapter(packed / kStagePack);
            s->set_mission(packed % kStagePack);
            s->set_score(record.stars);
        } else {
            auto* t = reply.add_fighttimesinfo();
            t->set_stage(packed);
            t->set_fighttimes(record.fights);
            t->set_resettimes(record.resets);
        }
    }
    saveState(account, state);
    ctx.changed();
    ctx.send(MessageType::Pve, reply);
}

void onFormation(Context& ctx, const PveMsg& msg) {
    std::map<int, std::string> formation;
    for (const auto& entry : msg.cardmsg())
        if (!entry.heroid().empty()) formation[entry.sequence()] = entry.heroid();
    saveFormation(*ctx.account(), formation);
    ctx.changed();
}

void onPlayGuide(Context& ctx) {
    Payout pay(ctx);
    pay.addHero(kTutorialHero);
    ctx.changed();
    PveMsg reply;
    reply.set_type(PveMsg::PLAY_GUIDE);
    ctx.send(MessageType::Pve, reply);
}

void onCount(Context& ctx, PveMsg::Type type) {
    RoleRecord& role = ctx.account()->role;
    int& count = type == PveMsg::CARD_PKINFO    ? role.cardDuels
                 : type == PveMsg::CONTACT_INTO ? role.pveContacts
                                                : role.pveHits;
    ++count;
    ctx.changed();
}

bool onPve(Context& ctx, const PveMsg& msg) {
    if (!ctx.account()) return false;
    switch (msg.type()) {
    case PveMsg::BEGIN:
        onBegin(ctx, msg);
        return true;
    case PveMsg::END:
        onEnd(ctx, msg);
        return true;
    case PveMsg::FAST_WIN:
        onSweep(ctx, msg);
        return true;
    case PveMsg::RESET:
        onReset(ctx, msg);
        return true;
    case PveMsg::ScoreInfo:
        onRecords(ctx, PveMsg::ScoreInfo);
        return true;
    case PveMsg::FIGHT_TIMES:
        onRecords(ctx, PveMsg::FIGHT_TIMES);
        return true;
    case PveMsg::CARD_SEQUENCE:
        onFormation(ctx, msg);
        return true;
    case PveMsg::PLAY_GUIDE:
        onPlayGuide(ctx);
        return true;
    // Counters of the early battles and the card duels: kept on the role, nothing to answer.
    case PveMsg::CARD_PKINFO:
    case PveMsg::CONTACT_INTO:
    case PveMsg::HIT_INFO:
        onCount(ctx, msg.type());
        return true;
    // The copper picked up in a battle is only reported: the battle's end pays what the stage gives.
    case PveMsg::PICKUPGAMEMONEY:
        return true;
    default:
        return false;
    }
}

} // namespace
} // namespace sandbox::pve

KV_SANDBOX_FEATURE(pve) {
    registry.onMessage<PveMsg>(cscommon::MessageType::Pve, sandbox::pve::onPve);
}
