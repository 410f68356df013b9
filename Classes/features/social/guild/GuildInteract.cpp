/*
 * Turns guild actions into GuildMsg requests and the server's messages into stored data and
 * events. Each send method fills one message of a given type and returns what the network layer
 * says. Incoming messages reach handle, which switches on the type, writes to GuildManager for the
 * guild or GuildCopyManager for the dungeon, and in most cases posts a DataChange so that
 * listeners read the stores. Apart from sendBeginBattle, which resets the pending fight state,
 * sending leaves those stores alone.
 */
#include "features/social/guild/GuildInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/Log.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/social/guild/GuildCopyManager.h"
#include "features/social/guild/GuildManager.h"

namespace {

void post(DataChange id) {
    DataChangeNotification::getInstance()->notification(id);
}

// The result tells only how the sending went; the server's verdict arrives as a message of its own
// through handle.
bool send(const GuildMsg& msg) {
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Guild, msg);
}

GuildMsg request(GuildMsg::Type type) {
    GuildMsg msg;
    msg.set_type(type);
    return msg;
}

} // namespace

GuildInteract::GuildInteract() : MessageHandler(cscommon::MessageType::Guild) {}

// Peeks first, so that a missing instance is built by create and handed to the singleton through
// adopt.
GuildInteract* GuildInteract::getInstance() {
    if (GuildInteract* live = Singleton<GuildInteract>::peekInstance()) return live;
    return create();
}

GuildInteract* GuildInteract::create() {
    return Singleton<GuildInteract>::adopt(std::make_unique<GuildInteract>());
}

// Pointers taken from getInstance earlier are dead after this; the next getInstance builds a new
// handler.
void GuildInteract::destroy() {
    Singleton<GuildInteract>::destroy();
}

bool GuildInteract::sendGetAllInfoOfGuilds() {
    return send(request(GuildMsg::ALL_GUILD_LIST_INFO));
}

bool GuildInteract::sendGetInfo_SelfGuild() {
    return send(request(GuildMsg::GUILD_MEMBER_LIST_INFO));
}

// The new guild travels as a single entry of the guild list with just its name and description
// set; the uid stays unset.
bool GuildInteract::sendCreateGuild(const std::string& name, const std::string& description) {
    GuildMsg msg = request(GuildMsg::CREATE_GUILD);
    auto* guild = msg.add_guildlistmsg();
    guild->set_guildname(name);
    guild->set_guild_desc(description);
    return send(msg);
}

// The applicant goes into appointroleinfos, the same list from which handle reads the applications
// of APPLY_LIST_INFO.
bool GuildInteract::sendApplyGuild(int guildUid, int roleId, int level, const std::string& nickname) {
    GuildMsg msg = request(GuildMsg::APPLY_GUILD);
    msg.set_apply_guild_uid(guildUid);
    auto* role = msg.add_appointroleinfos();
    role->set_roleid(roleId);
    role->set_nickname(nickname);
    role->set_level(level);
    return send(msg);
}

bool GuildInteract::sendGetListOfApplyEnterGuild() {
    return send(request(GuildMsg::APPLY_LIST_INFO));
}

bool GuildInteract::sendResultOfApplyGuild(int roleId, bool accept) {
    GuildMsg msg = request(GuildMsg::APPLY_RESULT);
    // The first mutable_applyresult call creates the sub-message and the second returns the same
    // one, so both fields end up together.
    msg.mutable_applyresult()->set_roleid(roleId);
    msg.mutable_applyresult()->set_result(accept);
    return send(msg);
}

bool GuildInteract::sendExitGuild() {
    return send(request(GuildMsg::EXIT_GUILD));
}

bool GuildInteract::sendGetOutMember(int memberUid) {
    GuildMsg msg = request(GuildMsg::GETOUT_GUILD);
    msg.set_memberuid(memberUid);
    return send(msg);
}

bool GuildInteract::sendAppointMember(int memberUid, int office) {
    GuildMsg msg = request(GuildMsg::APPOINT_OFFICE);
    msg.mutable_appointoffice()->set_appointroleid(memberUid);
    // The cast checks nothing: the caller must pass a number that GuildOfficeType defines.
    msg.mutable_appointoffice()->set_office(static_cast<GuildMsg::GuildOfficeType>(office));
    return send(msg);
}

bool GuildInteract::sendChangeGuildDesc(int guildUid, const std::string& description) {
    GuildMsg msg = request(GuildMsg::CHANGED_GUILD_DESC);
    auto* guild = msg.add_guildlistmsg();
    guild->set_guilduid(guildUid);
    guild->set_guild_desc(description);
    return send(msg);
}

// Giver first here, receiver first in sendGetTiLi. Both are plain ints, so swapped arguments
// compile without a word.
bool GuildInteract::sendTiLi(int giverId, int receiverId) {
    GuildMsg msg = request(GuildMsg::GIVE_MEMBER_TILI);
    auto* gift = msg.add_tilidetailedinfo();
    gift->set_give_tili_roleid(giverId);
    gift->set_harvest_tili_roleid(receiverId);
    return send(msg);
}

bool GuildInteract::sendGetTiLi(int receiverId, int giverId) {
    GuildMsg msg = request(GuildMsg::HARVEST_MEMBER_TILI);
    auto* gift = msg.add_tilidetailedinfo();
    // The fields keep their meaning in both directions; only the message type tells giving from
    // harvesting.
    gift->set_give_tili_roleid(giverId);
    gift->set_harvest_tili_roleid(receiverId);
    return send(msg);
}

bool GuildInteract::sendEnterGuildTollgate() {
    return send(request(GuildMsg::JOIN_GUILD_TRANCRIPT));
}

bool GuildInteract::sendBeginBattle(int grade) {
    // Blood, time-over and boss death reported for an earlier fight or grade must not reach this one.
    GuildCopyManager::getInstance()->prepareChallenge();
    // The reset above comes before the sending, so that it cannot wipe anything the server reports
    // in reply. It also happens when the sending fails.
    GuildMsg msg = request(GuildMsg::GUILD_TRANCRIPT_BEGIN);
    msg.set_trancriptlevel(grade);
    return send(msg);
}

bool GuildInteract::sendEndBattle() {
    return send(request(GuildMsg::GUILD_TRANCRIPT_END));
}

// The answer replaces the whole damage ranking, whereas the figures in onCopyData are merged into
// it.
bool GuildInteract::sendMemberHurtList(int grade) {
    GuildMsg msg = request(GuildMsg::MEMBER_HART_LIST);
    msg.set_trancriptlevel(grade);
    return send(msg);
}

bool GuildInteract::sendDamageToBoss(int sequence, int damage) {
    GuildMsg msg = request(GuildMsg::HERO_HART_INFO);
    auto* hit = msg.add_booshartinfo();
    hit->set_sequence(sequence);
    hit->set_hartval(damage);
    return send(msg);
}

// Shared by entering the dungeon, the end of a battle and the main boss's death. All three
// therefore post GuildCopyEntered, the latter two ahead of their own event.
void GuildInteract::onCopyData(const GuildMsg& msg) {
    auto* copy = GuildCopyManager::getInstance();
    for (const auto& rank : msg.roletran_cfginfo()) {
        copy->setSelfRankAndGrade(rank.trancriptlevel(), rank.rolecurranking());
    }
    for (const auto& b : msg.tranciptbossinfo()) {
        // The braces fill GuildBossInfo by position, so this order must match the order of its
        // fields. Two blood values or two flags swapped would still compile.
        copy->setBossInfo(b.maplevel(), {b.sequence(), b.curblood(), b.maxblood(), b.apn(), b.atn(),
                                         b.ismainboss(), b.isdie()});
    }
    // Not cleared first: known roles are updated in place, new ones appended.
    for (const auto& hurt : msg.memberhartlist()) {
        copy->setDamageListInfo(hurt.ationvals(), hurt.ationroleid(), hurt.ationrolename());
    }
    post(DataChange::GuildCopyEntered);
}

// Blood is gathered first, then the feed is rebuilt, then update pushes the blood into the fight.
// The event comes last, so listeners find all of it in place.
void GuildInteract::onBossBlood(const GuildMsg& msg) {
    auto* copy = GuildCopyManager::getInstance();
    for (const auto& boss : msg.tranciptbossinfo()) {
        copy->updateCurBoosBlood(boss.sequence(), boss.curblood());
    }
    // A long report is a whole new feed; a short one keeps the roles shown, their damage counted afresh.
    constexpr int kWholeFeed = 2;
    // Three hits or more empty the feed; two, one or none just zero it. With A at 100 and B at 50,
    // a report of A 30 leaves A at 30 and B at 0. A role named twice in one report is summed.
    if (msg.booshartinfo_size() > kWholeFeed) {
        copy->clearDamageInfoInBattle();
    } else {
        copy->resetDamageInfoInBattle();
    }
    for (const auto& hit : msg.booshartinfo()) {
        copy->updateDamageInfoInBattle(hit.hartval(), hit.ationroleid(), hit.headicon());
    }
    // Does nothing when no boss's blood has changed since the last delivery.
    copy->update();
    post(DataChange::GuildCopyBossChanged);
}

bool GuildInteract::sendGetInfo_guildApplyed() {
    return send(request(GuildMsg::USER_APPLYGUILD_LIST));
}

bool GuildInteract::sendGetNewMember_join() {
    return send(request(GuildMsg::NEWUSER_APPLYGUILD));
}

void GuildInteract::onGuildList(const GuildMsg& msg) {
    cscommon::logf("recive applyOrCreateGuild begin");
    auto* store = GuildManager::getInstance();
    // The message is taken as the full list, so guilds it does not name drop out.
    store->clear_listOfGuilds();
    for (const auto& guild : msg.guildlistmsg()) {
        store->setInfo_listOfGuilds(guild.guilduid(), guild.curmembernum(), guild.maxmembernum(),
                                    guild.guildname(), guild.guild_desc(), guild.presidentname());
    }
    cscommon::logf("recive applyOrCreateGuild end");
    post(DataChange::GuildListReceived);
}

void GuildInteract::onSelfGuild(const GuildMsg& msg) {
    auto* store = GuildManager::getInstance();
    store->clear_listOfSelfGuild();
    for (const auto& m : msg.memberlistmsg()) {
        store->setInfo_selfGuild(m.guilduid(), m.memberuid(), m.memberlevel(), m.office(), m.state(),
                                 m.membernickname());
    }
    // The guild list of this message replaces the stored one too, even if it is empty.
    // GuildListReceived goes out from here before sortInfo_selfGuild has run; GuildOwnInfoReceived
    // is the event that follows the sorting.
    onGuildList(msg);
    store->sortInfo_selfGuild();
    post(DataChange::GuildOwnInfoReceived);
}

// The flag picks the direction: for stamina given, the receivers are recorded, for stamina
// harvested, the givers.
void GuildInteract::onStamina(const GuildMsg& msg, bool given) {
    auto* store = GuildManager::getInstance();
    for (const auto& gift : msg.tilidetailedinfo()) {
        if (given) {
            store->updateSendInfo_tiLi(gift.harvest_tili_roleid());
        } else {
            store->updateReciveInfo_tiLi(gift.give_tili_roleid());
        }
    }
    // The counts above are kept up in any case; the single record and the event are for an open
    // guild window. The check for an empty list also guards the access to entry 0 below.
    if (msg.tilidetailedinfo().empty() || !guildWindowOpen) return;
    // One event goes out per message, and it stands for the first gift even when several were
    // counted.
    const auto& first = msg.tilidetailedinfo(0);
    if (given) {
        store->setSendInfo_single(first.harvest_tili_roleid());
        post(DataChange::GuildStaminaGiven);
    } else {
        store->setReciveInfo_single(first.give_tili_roleid());
        post(DataChange::GuildStaminaReceived);
    }
}

void GuildInteract::handle(const GuildMsg& msg) {
    cscommon::logf("rev guild msg begin succes");
    auto* store = GuildManager::getInstance();
    switch (msg.type()) {
    case GuildMsg::ALL_GUILD_LIST_INFO:
        return onGuildList(msg);
    case GuildMsg::GUILD_MEMBER_LIST_INFO:
        return onSelfGuild(msg);
    case GuildMsg::CREATE_GUILD:
        // onSelfGuild stores the guild list again, which is harmless as it is cleared each time.
        // Listeners get GuildListReceived twice, then GuildOwnInfoReceived, then GuildCreated.
        onGuildList(msg);
        onSelfGuild(msg);
        return post(DataChange::GuildCreated);
    case GuildMsg::APPLY_GUILD:
        return post(DataChange::GuildApplied);
    case GuildMsg::APPLY_LIST_INFO:
        // Cleared first, so that applications already dealt with do not linger from an earlier
        // list.
        store->clearInfo_applyGuildList();
        for (const auto& role : msg.appointroleinfos()) {
            store->setResult_applyGuildList(role.roleid(), role.level(), role.nickname());
        }
        return post(DataChange::GuildApplicationsReceived);
    case GuildMsg::APPLY_RESULT:
        store->setInfo_applicationResult(msg.applyresult().roleid(), msg.applyresult().result());
        return post(DataChange::GuildApplicationAnswered);
    case GuildMsg::EXIT_GUILD:
        // Leaving and dismissal take the same steps and differ in which uid is noted and which
        // event is posted. The uid is noted before the event, for its listeners to read.
        store->setLeftUid(msg.memberuid());
        store->setInfo_getOutOrExitGuild(msg.memberuid());
        store->sortInfo_selfGuild();
        return post(DataChange::GuildMemberLeft);
    case GuildMsg::GETOUT_GUILD:
        store->setDismissedUid(msg.memberuid());
        store->setInfo_getOutOrExitGuild(msg.memberuid());
        store->sortInfo_selfGuild();
        return post(DataChange::GuildMemberDismissed);
    case GuildMsg::APPOINT_OFFICE:
        store->setInfo_AppointResult(msg.appointoffice().appointroleid(), msg.appointoffice().office());
        return post(DataChange::GuildOfficeAppointed);
    case GuildMsg::CHANGED_GUILD_DESC:
        // Not cleared first, unlike in onGuildList, so guilds missing from this message stay in
        // the store.
        for (const auto& guild : msg.guildlistmsg()) {
            store->setInfo_listOfGuilds(guild.guilduid(), guild.curmembernum(), guild.maxmembernum(),
                                        guild.guildname(), guild.guild_desc(), guild.presidentname());
        }
        return post(DataChange::GuildDescriptionChanged);
    case GuildMsg::NEW_MEMBER_APPLY:
        for (const auto& m : msg.memberlistmsg()) {
            // The newcomer is stored twice: as the new member and as an entry of the own guild's
            // member list, which is then sorted again.
            store->setInfo_newMember(m.guilduid(), m.memberuid(), m.memberlevel(), m.office(), m.state(),
                                     m.membernickname());
            store->setInfo_selfGuild(m.guilduid(), m.memberuid(), m.memberlevel(), m.office(), m.state(),
                                     m.membernickname());
            store->sortInfo_selfGuild();
        }
        return post(DataChange::GuildMemberJoined);
    case GuildMsg::MEMBER_STATE_CHANGED:
        for (const auto& m : msg.memberlistmsg()) {
            store->setInfo_changeState(m.memberuid(), m.memberlevel(), m.state());
        }
        return post(DataChange::GuildMemberStateChanged);
    case GuildMsg::MEMBER_TILI_CFG_INFO:
        // No event follows; the counters are simply there for the next reader.
        for (const auto& counter : msg.tilitimeinfo()) {
            store->updateTiLiInfo_allMembers(counter.roleid(), counter.curgivetime(),
                                             counter.curharvesttime());
        }
        return;
    case GuildMsg::GIVE_MEMBER_TILI:
        return onStamina(msg, true);
    case GuildMsg::HARVEST_MEMBER_TILI:
        return onStamina(msg, false);
    case GuildMsg::USER_APPLYGUILD_LIST:
        for (const auto& applied : msg.userapplylist()) {
            store->setGuildInfo_applyed(applied.guilduid());
        }
        return;
    case GuildMsg::NEWUSER_APPLYGUILD:
        // The event is posted for false as well, so listeners must read the flag rather than take
        // the event as a yes.
        store->setIsNewMember_join(msg.isnewuserapplyguild());
        return post(DataChange::GuildNewApplicant);
    case GuildMsg::JOIN_GUILD_TRANCRIPT:
        return onCopyData(msg);
    case GuildMsg::GUILD_TRANCRIPT_BEGIN:
        return post(DataChange::GuildCopyBattleBegan);
    case GuildMsg::GUILD_TRANCRIPT_END:
        onCopyData(msg);
        return post(DataChange::GuildCopyBattleEnded);
    case GuildMsg::MEMBER_HART_LIST: {
        auto* copy = GuildCopyManager::getInstance();
        // Here the ranking starts empty, so roles the message leaves out disappear from it.
        copy->clearDamageListInfo();
        for (const auto& hurt : msg.memberhartlist()) {
            copy->setDamageListInfo(hurt.ationvals(), hurt.ationroleid(), hurt.ationrolename());
        }
        for (const auto& rank : msg.roletran_cfginfo()) {
            copy->setSelfRankAndGrade(rank.trancriptlevel(), rank.rolecurranking());
        }
        return post(DataChange::GuildCopyHurtList);
    }
    case GuildMsg::GUILD_MIANBOSS_DIE:
        onCopyData(msg);
        // Raised after onCopyData, so a listener of GuildCopyEntered does not see it yet, while
        // one of GuildCopyBossDied does.
        GuildCopyManager::getInstance()->isMainBossDiePending = true;
        return post(DataChange::GuildCopyBossDied);
    case GuildMsg::BOSS_INFO_CHANGED:
        return onBossBlood(msg);
    case GuildMsg::TRANCRIPT_OVER:
        // The flag outlasts the event, so a fight can still find it later; prepareChallenge lowers
        // it for the next one.
        GuildCopyManager::getInstance()->isTimeOverPending = true;
        return post(DataChange::GuildCopyTimeOver);
    default:
        return;
    }
}
