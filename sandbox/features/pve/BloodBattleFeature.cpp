// The blood battle on the sandbox: one hero fights the tollgates of the blood-battle chapter in a row,
// its blood carried from one to the next; the run can be reset once a day.

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"
#include "sandbox/features/rewards/TaskProgress.h"

namespace sandbox::pve {
namespace {

using cscommon::MessageType;

// Account section of the run: hero, progress, bloodTenths and resetDay.
const char* const kFeature = "xz";
constexpr int kChapter = 101;
constexpr float kFullBlood = 100.0f;
constexpr int kResetsPerDay = 1;

// progress is the tollgate to fight next, counted from 1; one more than the number of tollgates
// means all are passed. A lost run keeps its hero with blood 0, so "no run" and "run over" stay
// distinct.
struct Run {
    int heroUid = 0; // 0: no run
    int progress = 1;
    float blood = kFullBlood;
    int resetDay = -1;
};

Run loadRun(const Account& a) {
    Run run;
    run.heroUid = a.getInt(kFeature, "hero");
    // The lower bound keeps progress - 1 a valid index into the tollgates even if the stored
    // number is 0 or negative.
    run.progress = std::max(1, a.getInt(kFeature, "progress", 1));
    // The account keeps whole numbers, so blood is stored in tenths of a percent: 1000 is 100.0
    // and 734 is 73.4.
    run.blood = static_cast<float>(a.getInt(kFeature, "bloodTenths", 1000)) / 10.0f;
    run.resetDay = a.getInt(kFeature, "resetDay", -1);
    return run;
}

void saveRun(Account& a, const Run& run) {
    a.setInt(kFeature, "hero", run.heroUid);
    a.setInt(kFeature, "progress", run.progress);
    // The cast cuts off instead of rounding: 73.46 is stored as 734. Anything under 0.1 is stored
    // as 0, which the next message reads as a lost run.
    a.setInt(kFeature, "bloodTenths", static_cast<int>(run.blood * 10.0f));
    a.setInt(kFeature, "resetDay", run.resetDay);
}

int tollgateCount(const World& world) {
    const std::vector<Stage>* tollgates = catalogueOf(world).bloodChapter(kChapter);
    // A chapter missing from the catalogue counts as 0 tollgates, and START then refuses.
    return tollgates ? static_cast<int>(tollgates->size()) : 0;
}

void fillState(XuezhanMsg& msg, const Run& run, bool canReset) {
    msg.set_herouid(run.heroUid);
    msg.set_chapter(kChapter);
    msg.set_progress(run.progress);
    // Without a hero the blood shown is always full, whatever is stored.
    msg.set_lefthppercent(run.heroUid ? run.blood : kFullBlood);
    msg.set_canreset(canReset);
}

bool canReset(const World& world, const Run& run) {
    // There must be a run to give up, and the last reset must lie on another day. The initial
    // resetDay of -1 equals no real day, so the first reset is free.
    return run.heroUid != 0 && run.resetDay != dayOf(world);
}

void sendUpdate(Context& ctx, const Run& run) {
    XuezhanMsg reply;
    reply.set_type(XuezhanMsg::UPDATE);
    fillState(reply, run, canReset(ctx.world(), run));
    ctx.send(MessageType::Xuezhan, reply);
}

bool ownsHero(const Account& a, int uid) {
    // Uid 0 is ruled out explicitly because it stands for "no run" in the stored state.
    return uid > 0 && a.heroes.count(uid) > 0;
}

// One reward drawn from the clearance table for the role's level: a goods id by cumulative chance.
std::optional<Gain> clearanceDrop(const World& world, Account& account, int level) {
    cscommon::XmlTable table = cscommon::XmlTable::open(tablesFiles(world), "chapter/xz/huarongdao.xml");
    for (const cscommon::XmlRow entry : table.child("chapters").rows()) {
        // Only the first entry whose level range holds the role's level is used; if its roll finds
        // nothing, later entries are not tried.
        if (level < entry.integer("wuJiangLvMin") || level > entry.integer("wuJiangLvMax")) continue;
        const int r = rollFor(account, 1, 100);
        for (const cscommon::XmlRow drop : entry.rows())
            if (r <= drop.integer("gaiLv")) return Gain{drop.text("douJuId"), drop.integer("count", 1), 100};
        return std::nullopt;
    }
    return std::nullopt;
}

bool onXz(Context& ctx, const XuezhanMsg& msg) {
    if (!ctx.account()) return false;
    Account& account = *ctx.account();
    // A fresh copy for this message; changes to it last only through saveRun.
    Run run = loadRun(account);
    const int total = tollgateCount(ctx.world());
    switch (msg.type()) {
    case XuezhanMsg::REQUEST: {
        XuezhanMsg answered;
        answered.set_type(XuezhanMsg::REQUEST);
        ctx.send(MessageType::Xuezhan, answered);
        sendUpdate(ctx, run);
        return true;
    }
    case XuezhanMsg::RESET:
        if (!canReset(ctx.world(), run)) {
            ctx.sendError(ErrorMsg::conditionErr, "The blood battle can be reset once a day.");
            return true;
        }
        // A new Run also sets resetDay back to -1, so today's day must be written after it, or the
        // reset would not count.
        run = Run{};
        run.resetDay = dayOf(ctx.world());
        saveRun(account, run);
        ctx.changed();
        sendUpdate(ctx, run);
        return true;
    case XuezhanMsg::START: {
        XuezhanMsg reply;
        // A lost or completed run still has its hero and blocks a new start until it is reset.
        if (run.heroUid != 0 || !ownsHero(account, msg.herouid()) || total == 0) {
            reply.set_type(XuezhanMsg::REFUSE);
            ctx.send(MessageType::Xuezhan, reply);
            return true;
        }
        // The day of the last reset is carried into the new run; without it, a reset followed by a
        // start would allow another reset on the same day.
        const int resetDay = run.resetDay;
        run = Run{msg.herouid(), 1, kFullBlood, resetDay};
        saveRun(account, run);
        ctx.changed();
        sandbox::tasks::count(ctx, "pveHrd");
        reply.set_type(XuezhanMsg::START);
        fillState(reply, run, false);
        ctx.send(MessageType::Xuezhan, reply);
        return true;
    }
    case XuezhanMsg::WIN:
    case XuezhanMsg::FAIL: {
        XuezhanMsg end;
        end.set_type(XuezhanMsg::END);
        // Past this check progress lies between 1 and total, which also proves that the chapter
        // exists, so the lookup below can be dereferenced and indexed.
        if (run.heroUid == 0 || run.blood <= 0 || run.progress > total) {
            ctx.send(MessageType::Xuezhan, end); // nothing running: nothing to credit
            return true;
        }
        if (msg.type() == XuezhanMsg::FAIL) {
            // The hero and progress stay, so the page can show where the run ended; with no blood
            // left, later results are answered without credit.
            run.blood = 0;
        } else {
            const Stage& tollgate = (*catalogueOf(ctx.world()).bloodChapter(kChapter))[run.progress - 1];
            Payout pay(ctx);
            pay.addCopper(tollgate.copper);
            end.set_money(tollgate.copper);
            // The rewards follow the role's level, as the hero choice shows them.
            if (auto drop = clearanceDrop(ctx.world(), account, account.role.level)) {
                const Granted granted = pay.addGoods(drop->goodsId, drop->count);
                auto* gift = end.add_gifts();
                gift->set_goodses(granted.uid);
                gift->set_num(granted.count);
            }
            pay.flushRole();
            // The remaining blood is reported by the client and held within 0 to 100. A win
            // reported with 0 is paid, but the run is over after it.
            run.blood = std::clamp(msg.lefthppercent(), 0.0f, kFullBlood);
            ++run.progress;
        }
        // Read after progress has moved on: with 5 tollgates, winning the fifth makes progress 6,
        // and 6 > 5 means all passed.
        end.set_isallpassed(run.progress > total);
        fillState(end, run, canReset(ctx.world(), run));
        saveRun(account, run);
        ctx.changed();
        // The new state first, so that the result page already knows the blood carried on.
        sendUpdate(ctx, run);
        ctx.send(MessageType::Xuezhan, end);
        return true;
    }
    default:
        return false;
    }
}

} // namespace
} // namespace sandbox::pve

KV_SANDBOX_FEATURE(bloodBattle) {
    registry.onMessage<XuezhanMsg>(cscommon::MessageType::Xuezhan, sandbox::pve::onXz);
}
