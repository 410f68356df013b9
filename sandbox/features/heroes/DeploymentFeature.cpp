// Which hero the lord sends where: the campaign hero, the arena hero, both, or the guard. A mode has one
// hero: the hero that held it gives it up, and every hero whose state changed is pushed, the one who gave
// it up first.

#include <vector>

#include "cscommon/GameTypes.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"

using cscommon::MessageType;

namespace {

constexpr int kCondition = ErrorMsg_ErrorType_conditionErr;
// A state that names no post is a request no client makes: the request itself is refused, with words
// the player can read (the bare text "error" would show him nothing).
constexpr int kMessage = ErrorMsg_ErrorType_msgErr;

// The bits of a state: the campaign 1, the arena 2 (3 both); the guard stands apart.
int modesOf(int state) {
    return state == cscommon::HeroStateGuard ? 0 : state;
}

// What is left of `state` once `taken` has gone to another hero.
int without(int state, int taken) {
    if (taken == cscommon::HeroStateGuard) return state == cscommon::HeroStateGuard ? 0 : state;
    if (state == cscommon::HeroStateGuard) return state;
    return state & ~modesOf(taken);
}

bool onState(sandbox::Context& ctx, const HeroMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account || msg.type() != HeroMsg::STATE) return false;
    auto chosen = account->heroes.find(msg.uid());
    if (chosen == account->heroes.end()) {
        ctx.sendError(kCondition, "That hero is not yours.");
        return true;
    }
    if (msg.state() < cscommon::HeroStateNone || msg.state() > cscommon::HeroStateGuard) {
        ctx.sendError(kMessage, "A hero can only be sent to the campaign, the arena or the guard.");
        return true;
    }
    std::vector<HeroMsg> pushes;
    auto push = [&pushes](int uid, int state) {
        HeroMsg update;
        update.set_type(HeroMsg::STATE);
        update.set_uid(uid);
        update.set_state(state);
        pushes.push_back(update);
    };
    for (auto& [uid, bytes] : account->heroes) {
        if (uid == msg.uid()) continue;
        HeroMsg hero = sandbox::decodeRecord<HeroMsg>(bytes);
        const int left = without(hero.state(), msg.state());
        if (left == hero.state()) continue;
        hero.set_state(left);
        bytes = sandbox::encodeRecord(hero);
        push(uid, left);
    }
    HeroMsg hero = sandbox::decodeRecord<HeroMsg>(chosen->second);
    hero.set_state(msg.state());
    chosen->second = sandbox::encodeRecord(hero);
    push(msg.uid(), msg.state());
    ctx.changed();
    for (const HeroMsg& update : pushes)
        ctx.send(MessageType::Hero, update);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(deployment) {
    registry.onMessage<HeroMsg>(MessageType::Hero, onState);
}
