#pragma once
// The server's side of a live battle in tests: the heroes of its opening frame, and the frames this
// client sent of one kind.
#include "cscommon/MessageType.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "support/NetCapture.h"

#include <vector>

// A hero of the test's usual strength, as the opening frame describes it.
inline void describeHero(HeroMsg& hero, const char* id) {
    hero.set_id(id);
    hero.set_shape(1);
    hero.set_level(10);
    hero.set_gong(120);
    hero.set_fang(60);
    hero.set_xue(900);
    hero.set_xuepercent(100);
}

// Where a role stands and its full blood, in an opening frame.
template <class Msg> void addPlaceAndBlood(Msg& msg, int roleId, float x, float y) {
    auto* pos = msg.add_posinfo();
    pos->set_roleid(roleId);
    pos->set_posx(x);
    pos->set_posy(y);
    auto* hp = msg.add_hpinfo();
    hp->set_roleid(roleId);
    hp->set_curhp(900);
    hp->set_maxhp(900);
}

// The frames of `type` this client sent whose message is of `kind`, oldest first.
template <class Msg>
std::vector<Msg> sentOfKind(const NetCapture& net, cscommon::MessageType type, typename Msg::Type kind) {
    std::vector<Msg> out;
    for (const auto& frame : net.sent)
        if (frame.type == type && frame.template as<Msg>().type() == kind)
            out.push_back(frame.template as<Msg>());
    return out;
}
