/*
 * Builds a card formation message with an entry for each of the positions 1 to 6 and hands it to
 * the network manager.
 */
#include "features/pve/CradHeroFormatInteract.h"

#include "core/Singleton.h"
#include "core/net/NetworkMgr.h"
#include "cscommon/proto/CSMessage.pb.h"

namespace {
constexpr int kFirstPosition = 1;
constexpr int kLastPosition = 6;
} // namespace

CradHeroFormatInteract* CradHeroFormatInteract::getInstance() {
    return Singleton<CradHeroFormatInteract>::getInstance();
}

void CradHeroFormatInteract::destroy() {
    Singleton<CradHeroFormatInteract>::destroy();
}

PveMsg CradHeroFormatInteract::buildFormatMsg(std::map<int, std::string> formation) {
    PveMsg msg;
    msg.set_type(PveMsg::CARD_SEQUENCE);
    // try_emplace leaves a filled position alone and adds an empty id where one is missing, so a
    // map holding just position 2 still gives six entries.
    for (int position = kFirstPosition; position <= kLastPosition; ++position)
        formation.try_emplace(position);
    // The map iterates by ascending key, which puts the entries in position order.
    for (const auto& [position, heroId] : formation) {
        PveMsg_CardSequenceMsg* entry = msg.add_cardmsg();
        entry->set_sequence(position);
        entry->set_heroid(heroId);
    }
    return msg;
}

void CradHeroFormatInteract::sendFormatInfo(std::map<int, std::string> formation) {
    NetworkMgr::getInstance()->send(cscommon::MessageType::Pve, buildFormatMsg(std::move(formation)));
}
