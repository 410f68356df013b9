// The tutorial's road: the played guides of a lord, reported one by one as he finishes them, and the
// mark that the whole tutorial is over. Which new lord starts on the road is the world's choice
// (World::createRole).
#include <algorithm>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/Session.h"
#include "sandbox/World.h"

namespace {
using cscommon::MessageType;

constexpr int kTutorialOver = 99999;
constexpr int kLastGuide = 620; // the last town guide, at level 20: the road ends with it

void addPlayed(sandbox::Account& account, int id) {
    if (std::find(account.guides.begin(), account.guides.end(), id) == account.guides.end())
        account.guides.push_back(id);
}

// The played list; a finished guide is added to it (once) and the reply to the report carries the list.
bool onGuide(sandbox::Context& ctx, const GuideMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account || (msg.type() != GuideMsg_Type_INFO && msg.type() != GuideMsg_Type_ADD)) {
        return false;
    }
    if (msg.type() == GuideMsg_Type_ADD) {
        for (int id : msg.guideid()) {
            if (id == kTutorialOver) continue; // only the server ends the tutorial
            addPlayed(*account, id);
            if (id == kLastGuide) addPlayed(*account, kTutorialOver);
        }
        ctx.changed();
    }
    GuideMsg reply;
    reply.set_type(msg.type());
    for (int id : account->guides) {
        reply.add_guideid(id);
    }
    ctx.send(MessageType::Guide, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(guide) {
    registry.onMessage<GuideMsg>(MessageType::Guide, onGuide);
}
