// The inner court: the lord's consorts and what is known of each. A new lord has none; the court's
// first visit asks for both lists, and the server answers with what the account holds.

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/Session.h"

using cscommon::MessageType;

namespace {

bool onHarem(sandbox::Context& ctx, const HaremMsg& msg) {
    if (!ctx.account()) return false;
    switch (msg.type()) {
    case HaremMsg::ALLCONCUBIINEINFO: {
        HaremMsg all;
        all.set_type(HaremMsg::ALLCONCUBIINEINFO);
        all.set_issendallinfo(true);
        ctx.send(MessageType::Harem, all);
        HaremMsg done;
        done.set_type(HaremMsg::ALLCONCUBLINEINFOSUCC);
        ctx.send(MessageType::Harem, done);
        return true;
    }
    case HaremMsg::All_CONCUBLINE_CLUEINFO: {
        HaremMsg clues;
        clues.set_type(HaremMsg::All_CONCUBLINE_CLUEINFO);
        ctx.send(MessageType::Harem, clues);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

KV_SANDBOX_FEATURE(harem) {
    registry.onMessage<HaremMsg>(MessageType::Harem, onHarem);
}
