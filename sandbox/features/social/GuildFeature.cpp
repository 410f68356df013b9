// Guilds: the lords' own guilds (each led by the lord the lords' table makes its leader, with his
// officers and members) and the guilds players found. A guild's uid is its founder's role id; its name
// and description are kept in the founder's "guild" section, and every member keeps his guild uid and
// office in his own. Applications to a guild wait in its founder's section until an officer answers;
// lords without a guild apply to a guild a player founds. Lords who send stamina leave a gift for each
// player of their guild once a day.

#include <algorithm>
#include <ctime>
#include <map>
#include <sstream>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/Lords.h"
#include "sandbox/Session.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"

using cscommon::MessageType;
namespace lords = sandbox::lords;

namespace {

// Section of an account under which this feature keeps its state. The keys fall into three kinds:
// "uid" and "office" belong to a member; "founded", "name", "desc" and "applicants" describe a
// guild and stay with its founder; "giftDay", "given", "received", "gifts", "gave" and
// "lordGiftDay" track one day's stamina gifts. Code about a guild therefore has to load the
// founder by the guild uid, even when the sender is its president.
const char* const kFeature = "guild";
// Code sent with each refusal; the text beside it tells the player which condition failed.
constexpr int kConditionError = 2;
// Checked when a player applies and again when an officer accepts, because the guild can fill up
// in between.
constexpr int kMaxMembers = 30;
// The refusal text in onCreate spells out this level and the copper price below as plain words, so
// a change here needs the same change there.
constexpr int kFoundingLevel = 5;
constexpr int kFoundingCopper = 10000;
constexpr int kGiftStamina = 5;
// One limit for two counters: gifts a player gives and gifts he takes. At 5 stamina a gift, taking
// ends at 10 * 5 = 50 stamina a day.
constexpr int kGiftsPerDay = 10;
// Measured in bytes, as std::string::size() counts them, so 36 allows 36 ASCII letters but only 12
// characters of three UTF-8 bytes each. The same holds for the description.
constexpr std::size_t kMaxNameBytes = 36;
constexpr std::size_t kMaxDescriptionBytes = 300;

// The order of the values carries the rank: rights are tested with >= kElder and by comparing two
// offices. The numbers also go out to the game, cast to GuildMsg_GuildOfficeType, so they have to
// stay equal to the message's own values.
enum Office : int {
    kNone = 0,
    kMember = 1,
    kElder = 3,
    kVice = 4,
    kPresident = 5,
};

// Reads a comma-separated list as setIds writes it: "12,7" gives {12, 7} in that order, and an
// empty text gives no ids. Empty pieces are skipped; a piece that is no number would come back as
// 0, since atoi reports no error.
std::vector<int> idsOf(const sandbox::Account& account, const std::string& key) {
    std::vector<int> ids;
    std::stringstream list(account.getText(kFeature, key));
    for (std::string id; std::getline(list, id, ',');)
        if (!id.empty()) ids.push_back(std::atoi(id.c_str()));
    return ids;
}

// Replaces the whole list, so callers read it with idsOf, change it and write it back. {12, 7}
// becomes "12,7" and {} becomes an empty text. Only the account in memory changes; saving is left
// to the caller.
void setIds(sandbox::Account& account, const std::string& key, const std::vector<int>& ids) {
    std::string text;
    for (const int id : ids) {
        if (!text.empty()) text += ',';
        text += std::to_string(id);
    }
    account.setText(kFeature, key, text);
}

// A lord's first look at his guild: the lords' table names the guild and his office.
void settleLords(sandbox::World& world) {
    // Two passes are needed: a guild's uid is its leader's id, so the leaders must all be known
    // before the first lord is placed, in whatever order the lords come.
    auto all = lords::all(world);
    std::map<std::string, int> founders;
    for (sandbox::Account* lord : all) {
        const auto traits = lords::traitsOf(*lord);
        if (traits.office == lords::Office::Leader && !traits.guild.empty())
            founders[traits.guild] = lord->id;
    }
    for (sandbox::Account* lord : all) {
        // The mark makes this a one-time step for each lord. Without it, a lord who was dismissed
        // or joined a player's guild would be put back into the guild of the lords' table at the
        // next guild message.
        if (lord->getInt(kFeature, "settled") != 0) continue;
        const auto traits = lords::traitsOf(*lord);
        lord->setInt(kFeature, "settled", 1);
        const auto founder = founders.find(traits.guild);
        if (founder != founders.end()) {
            lord->setInt(kFeature, "uid", founder->second);
            lord->setInt(kFeature, "office",
                         traits.office == lords::Office::Leader    ? kPresident
                         : traits.office == lords::Office::Officer ? kVice
                                                                   : kMember);
            // Only the leader's section gets the guild's name, description and "founded" mark, as
            // guilds() would otherwise list the same guild once for each lord who carried the
            // mark.
            if (founder->second == lord->id) {
                lord->setText(kFeature, "name", traits.guild);
                lord->setText(kFeature, "desc",
                              "The " + traits.guild + " welcomes every lord of good faith.");
                lord->setInt(kFeature, "founded", 1);
            }
        } else {
            // A lord whose guild is empty or has no leader in the table starts without one, which
            // makes him an applicant in lordsApply.
            lord->setInt(kFeature, "uid", -1);
        }
        world.accounts().save(*lord);
    }
}

// An account that has no "uid" yet reads as -1, the same value removeMember writes, so both count
// as belonging to no guild.
int guildOf(const sandbox::Account& account) {
    return account.getInt(kFeature, "uid", -1);
}

// The guild is looked at first, so an office left in the section means nothing without a guild. A
// member with no office stored counts as a plain member.
int officeOf(const sandbox::Account& account) {
    return guildOf(account) == -1 ? kNone : account.getInt(kFeature, "office", kMember);
}

// Goes through every account on each call, so the result is current but is no cheap lookup.
// Callers must rule out -1 first: it would match every account with a role and no guild. The
// accounts are walked as const, and findById supplies the pointer that may be changed.
std::vector<sandbox::Account*> membersOf(sandbox::World& world, int guildUid) {
    std::vector<sandbox::Account*> members;
    for (const auto& [id, account] : world.accounts().all()) {
        if (account.hasRole && guildOf(account) == guildUid) members.push_back(world.accounts().findById(id));
    }
    return members;
}

// Finds guilds by the "founded" mark and not by office. A founder may hand over the presidency and
// even leave, and his section still holds the guild's name, description and applicants.
std::vector<sandbox::Account*> guilds(sandbox::World& world) {
    std::vector<sandbox::Account*> founders;
    for (const auto& [id, account] : world.accounts().all()) {
        if (account.getInt(kFeature, "founded") != 0) founders.push_back(world.accounts().findById(id));
    }
    return founders;
}

// The president need not be the founder, so he is searched for among the members. With no
// president the name is empty.
std::string presidentOf(sandbox::World& world, int guildUid) {
    for (sandbox::Account* member : membersOf(world, guildUid))
        if (officeOf(*member) == kPresident) return member->role.name;
    return {};
}

// Needs the founder's account, whose id is the guild's uid. President and member count are worked
// out afresh from the accounts, so call it after a change of membership has been made.
void fillGuild(sandbox::World& world, GuildMsg_GuildListMsg* entry, sandbox::Account& founder) {
    entry->set_guilduid(founder.id);
    entry->set_guildname(founder.getText(kFeature, "name"));
    entry->set_guild_desc(founder.getText(kFeature, "desc"));
    entry->set_presidentname(presidentOf(world, founder.id));
    entry->set_curmembernum(static_cast<int>(membersOf(world, founder.id).size()));
    entry->set_maxmembernum(kMaxMembers);
}

// Lords have no need of a session to show as online; for anyone else a session decides.
bool online(sandbox::World& world, const sandbox::Account& account) {
    return lords::isLord(account) || world.sessionOf(account.id) != nullptr;
}

// Takes guild and office from the member's section as it stands now, so in onAnswer it runs after
// the applicant has been placed in the guild.
void fillMember(sandbox::World& world, GuildMsg_GuildMemberListMsg* entry, const sandbox::Account& member) {
    entry->set_guilduid(guildOf(member));
    entry->set_memberuid(member.id);
    entry->set_membernickname(member.role.name);
    entry->set_memberlevel(member.role.level);
    entry->set_office(static_cast<GuildMsg_GuildOfficeType>(officeOf(member)));
    entry->set_state(online(world, member));
}

// Tells a player's game which guild he now belongs to (none: -1); a name says he was accepted.
void sendGuildInfo(sandbox::World& world, const sandbox::Account& account, const std::string& joinedName) {
    // Guild and office are read from the account below, so the caller changes them before calling.
    // A player who is offline gets nothing.
    sandbox::Session* session = world.sessionOf(account.id);
    if (!session) return;
    RoleMsg role;
    role.set_type(RoleMsg_Type_GUILD_INFO);
    role.set_guilduid(guildOf(account));
    role.set_guildidstr(joinedName);
    role.set_guildoffice(officeOf(account));
    session->send(MessageType::Role, role);
}

// Drops the message if the account has no session; nothing is queued for later.
void pushTo(sandbox::World& world, int accountId, const GuildMsg& msg) {
    if (sandbox::Session* session = world.sessionOf(accountId)) session->send(MessageType::Guild, msg);
}

// Everyone of the guild who is online hears it.
void tellGuild(sandbox::World& world, int guildUid, const GuildMsg& msg, int except = -1) {
    // Membership is looked up at the time of the call. Someone just removed is no longer reached,
    // and someone just accepted is, unless he is named in the exception.
    for (sandbox::Account* member : membersOf(world, guildUid))
        if (member->id != except) pushTo(world, member->id, msg);
}

// Whole days since the clock's zero, so the day turns for everybody at a multiple of 86400: a time
// of 172799 is day 1 and 172800 is day 2. A gift at the end of one day does not block another a
// second later.
int dayOf(const sandbox::World& world) {
    return static_cast<int>(world.now() / 86400);
}

// Today's gift counters of an account: given and received.
std::pair<int, int> countersOf(const sandbox::World& world, const sandbox::Account& account) {
    // Counters of an earlier day count as zero without being written, which keeps this usable on
    // accounts that are only being read, as in sendStaminaState.
    if (account.getInt(kFeature, "giftDay") != dayOf(world)) return {0, 0};
    return {account.getInt(kFeature, "given"), account.getInt(kFeature, "received")};
}

// Adds one to a counter: onGive counts a gift given, onHarvest a gift taken. The old values must
// be read before the day is written, or yesterday's would pass for today's. With 7 given and 3
// received yesterday, the first gift given today leaves 1 and 0.
void count(const sandbox::World& world, sandbox::Account& account, bool given) {
    auto [g, r] = countersOf(world, account);
    account.setInt(kFeature, "giftDay", dayOf(world));
    account.setInt(kFeature, "given", g + (given ? 1 : 0));
    account.setInt(kFeature, "received", r + (given ? 0 : 1));
}

// Gifts waiting for the player: "gifts" lists the givers, "gave" whom he gave to, both for today.
std::vector<int> todays(const sandbox::World& world, const sandbox::Account& account, const char* key) {
    if (account.getInt(kFeature, "giftDay") != dayOf(world)) return {};
    return idsOf(account, key);
}

// Puts today's gifts of the giving lords into the player's list. It saves nothing itself; onGuild
// calls ctx.changed() right after it.
void leaveLordGifts(sandbox::World& world, sandbox::Account& player) {
    if (lords::isLord(player) || guildOf(player) == -1) return;
    // A day of its own is kept because "giftDay" may already be today through a fellow's gift. It
    // also stops a gift that was taken from coming back each time the member list is opened.
    if (player.getInt(kFeature, "lordGiftDay") == dayOf(world)) return;
    player.setInt(kFeature, "lordGiftDay", dayOf(world));
    // On the first gift business of a day, counters and both lists start empty, before anything is
    // added, as one day stamp covers them all.
    if (player.getInt(kFeature, "giftDay") != dayOf(world)) {
        player.setInt(kFeature, "giftDay", dayOf(world));
        player.setInt(kFeature, "given", 0);
        player.setInt(kFeature, "received", 0);
        setIds(player, "gifts", {});
        setIds(player, "gave", {});
    }
    auto waiting = idsOf(player, "gifts");
    for (sandbox::Account* member : membersOf(world, guildOf(player))) {
        // A lord accepted earlier today may have left his gift already through onAnswer, so one
        // who is already waiting is not added twice.
        if (lords::isLord(*member) && lords::traitsOf(*member).sendsStamina &&
            std::find(waiting.begin(), waiting.end(), member->id) == waiting.end())
            waiting.push_back(member->id);
    }
    setIds(player, "gifts", waiting);
}

// The members and, as a single guild entry, the guild itself. Without a guild the reply keeps its
// type but is empty.
GuildMsg memberList(sandbox::World& world, sandbox::Account& me) {
    GuildMsg reply;
    reply.set_type(GuildMsg_Type_GUILD_MEMBER_LIST_INFO);
    const int uid = guildOf(me);
    if (uid == -1) return reply;
    for (sandbox::Account* member : membersOf(world, uid))
        fillMember(world, reply.add_memberlistmsg(), *member);
    if (sandbox::Account* founder = world.accounts().findById(uid))
        fillGuild(world, reply.add_guildlistmsg(), *founder);
    return reply;
}

// Sends up to three messages: the day's counters of all members, whom the player gave to, and
// which gifts wait for him. The last two go out only when they have entries. The player must
// belong to a guild, and leaveLordGifts must run before this for the lords' gifts to show.
void sendStaminaState(sandbox::Context& ctx, sandbox::Account& me) {
    sandbox::World& world = ctx.world();
    GuildMsg counters;
    counters.set_type(GuildMsg_Type_MEMBER_TILI_CFG_INFO);
    for (sandbox::Account* member : membersOf(world, guildOf(me))) {
        const auto [given, received] = countersOf(world, *member);
        auto* entry = counters.add_tilitimeinfo();
        entry->set_roleid(member->id);
        entry->set_curgivetime(given);
        entry->set_curharvesttime(received);
    }
    ctx.send(MessageType::Guild, counters);
    GuildMsg gave;
    gave.set_type(GuildMsg_Type_GIVE_MEMBER_TILI);
    for (const int id : todays(world, me, "gave")) {
        auto* entry = gave.add_tilidetailedinfo();
        entry->set_give_tili_roleid(me.id);
        entry->set_harvest_tili_roleid(id);
    }
    if (gave.tilidetailedinfo_size()) ctx.send(MessageType::Guild, gave);
    GuildMsg waiting;
    waiting.set_type(GuildMsg_Type_HARVEST_MEMBER_TILI);
    for (const int id : todays(world, me, "gifts")) {
        auto* entry = waiting.add_tilidetailedinfo();
        entry->set_give_tili_roleid(id);
        entry->set_harvest_tili_roleid(me.id);
        entry->set_tili_num(kGiftStamina);
    }
    if (waiting.tilidetailedinfo_size()) ctx.send(MessageType::Guild, waiting);
}

// Asks for the same guild, at least an elder's office and a strictly higher one than the other's.
// A vice (4) can manage an elder (3), but two elders cannot manage each other, and nobody can
// manage himself.
bool canManage(const sandbox::Account& me, const sandbox::Account& other) {
    return guildOf(me) != -1 && guildOf(me) == guildOf(other) && officeOf(me) > officeOf(other) &&
           officeOf(me) >= kElder;
}

// Lords without a guild ask to join a guild a player has just founded.
void lordsApply(sandbox::World& world, sandbox::Account& founder) {
    // Adds to the list already there and skips lords who are on it. The lords only become
    // applicants; an officer still has to accept them through onAnswer.
    auto applicants = idsOf(founder, "applicants");
    for (sandbox::Account* lord : lords::all(world)) {
        if (guildOf(*lord) != -1) continue;
        if (std::find(applicants.begin(), applicants.end(), lord->id) == applicants.end())
            applicants.push_back(lord->id);
    }
    setIds(founder, "applicants", applicants);
}

// Returns true because the message has been dealt with, if only by an error. This lets handlers
// refuse in a single return statement.
bool refuse(sandbox::Context& ctx, const std::string& text) {
    ctx.sendError(kConditionError, text);
    return true;
}

// All conditions are checked before the copper is taken, so a refusal costs nothing. Level 5 with
// exactly 10000 copper is enough and leaves 0.
bool onCreate(sandbox::Context& ctx, sandbox::Account& me, const GuildMsg& msg) {
    sandbox::World& world = ctx.world();
    if (guildOf(me) != -1) return refuse(ctx, "You already belong to a guild.");
    if (msg.guildlistmsg_size() == 0) return refuse(ctx, "A guild needs a name.");
    const std::string name = msg.guildlistmsg(0).guildname();
    const std::string description = msg.guildlistmsg(0).guild_desc();
    if (name.empty() || name.size() > kMaxNameBytes)
        return refuse(ctx, "A guild needs a name of a few words.");
    if (description.size() > kMaxDescriptionBytes) return refuse(ctx, "That description is too long.");
    // Names are compared byte for byte, so a different capital letter makes a different name. A
    // guild that closed has lost its "founded" mark, and its name is free again.
    for (sandbox::Account* founder : guilds(world))
        if (founder->getText(kFeature, "name") == name)
            return refuse(ctx, "A guild of that name exists already.");
    if (me.role.level < kFoundingLevel || me.role.copper < kFoundingCopper)
        return refuse(ctx, "Founding a guild takes level 5 and 10000 copper.");
    sandbox::pve::Payout payout(ctx);
    payout.addCopper(-kFoundingCopper);
    payout.flushRole();
    me.setText(kFeature, "name", name);
    me.setText(kFeature, "desc", description);
    me.setInt(kFeature, "founded", 1);
    // The founder's own id becomes the guild's uid, which is how every later lookup gets from a
    // member to the guild's data.
    me.setInt(kFeature, "uid", me.id);
    me.setInt(kFeature, "office", kPresident);
    setIds(me, "applied", {});
    lordsApply(world, me);
    ctx.changed();
    // Has to follow the change of "uid" and "office", which it reads. The empty name marks this as
    // no acceptance.
    sendGuildInfo(world, me, "");
    GuildMsg reply;
    reply.set_type(GuildMsg_Type_CREATE_GUILD);
    reply.set_create_guild_succ(true);
    ctx.send(MessageType::Guild, reply);
    GuildMsg news;
    news.set_type(GuildMsg_Type_NEWUSER_APPLYGUILD);
    // True if at least one lord was without a guild and applied just now.
    news.set_isnewuserapplyguild(!idsOf(me, "applicants").empty());
    ctx.send(MessageType::Guild, news);
    return true;
}

// The application is noted on both sides: in the founder's "applicants" for the officers and in
// the player's "applied" for his own list. Applying twice adds no second entry and is answered
// like the first time.
bool onApply(sandbox::Context& ctx, sandbox::Account& me, const GuildMsg& msg) {
    sandbox::World& world = ctx.world();
    if (guildOf(me) != -1) return refuse(ctx, "You already belong to a guild.");
    sandbox::Account* founder = world.accounts().findById(msg.apply_guild_uid());
    if (!founder || founder->getInt(kFeature, "founded") == 0) return refuse(ctx, "That guild is no more.");
    // With 29 members an application still passes, with 30 it is refused. Waiting applications do
    // not count.
    if (membersOf(world, founder->id).size() >= static_cast<std::size_t>(kMaxMembers))
        return refuse(ctx, "That guild is full.");
    auto applicants = idsOf(*founder, "applicants");
    if (std::find(applicants.begin(), applicants.end(), me.id) == applicants.end())
        applicants.push_back(me.id);
    setIds(*founder, "applicants", applicants);
    auto applied = idsOf(me, "applied");
    if (std::find(applied.begin(), applied.end(), founder->id) == applied.end())
        applied.push_back(founder->id);
    setIds(me, "applied", applied);
    // The founder is another account than the sender's, so he is saved here by himself, while
    // ctx.changed() follows for the sender.
    world.accounts().save(*founder);
    ctx.changed();
    GuildMsg reply;
    reply.set_type(GuildMsg_Type_APPLY_GUILD);
    reply.set_apply_guild_succ(true);
    reply.set_apply_guild_uid(founder->id);
    ctx.send(MessageType::Guild, reply);
    GuildMsg news;
    news.set_type(GuildMsg_Type_NEWUSER_APPLYGUILD);
    news.set_isnewuserapplyguild(true);
    for (sandbox::Account* member : membersOf(world, founder->id))
        if (officeOf(*member) >= kElder) pushTo(world, member->id, news);
    return true;
}

bool onApplications(sandbox::Context& ctx, sandbox::Account& me) {
    sandbox::World& world = ctx.world();
    // Someone without a guild has office 0 and is turned away here too, so guildOf is a real uid
    // below.
    if (officeOf(me) < kElder) return refuse(ctx, "Only the guild's officers see its applications.");
    sandbox::Account* founder = world.accounts().findById(guildOf(me));
    GuildMsg reply;
    reply.set_type(GuildMsg_Type_APPLY_LIST_INFO);
    if (founder) {
        for (const int id : idsOf(*founder, "applicants")) {
            const sandbox::Account* other = world.accounts().findById(id);
            // Ids that lead to no account or to one without a role are left out of the reply but
            // stay in the stored list.
            if (!other || !other->hasRole) continue;
            auto* entry = reply.add_appointroleinfos();
            entry->set_roleid(id);
            entry->set_nickname(other->role.name);
            entry->set_level(other->role.level);
        }
    }
    ctx.send(MessageType::Guild, reply);
    return true;
}

// Takes the application off the list first and then accepts or declines. Accepting writes the
// applicant's section, tells him, and only then tells the guild, as those messages read his new
// guild and office.
bool onAnswer(sandbox::Context& ctx, sandbox::Account& me, const GuildMsg& msg) {
    sandbox::World& world = ctx.world();
    if (officeOf(me) < kElder) return refuse(ctx, "Only the guild's officers answer applications.");
    sandbox::Account* founder = world.accounts().findById(guildOf(me));
    const int roleId = msg.applyresult().roleid();
    // Without a founder the list is empty, so the search fails and the handler returns before
    // founder is used below.
    auto applicants = founder ? idsOf(*founder, "applicants") : std::vector<int>{};
    const auto it = std::find(applicants.begin(), applicants.end(), roleId);
    sandbox::Account* applicant = world.accounts().findById(roleId);
    if (it == applicants.end() || !applicant) return refuse(ctx, "That application is no longer waiting.");
    applicants.erase(it);
    setIds(*founder, "applicants", applicants);
    const bool accept = msg.applyresult().result();
    // A player may apply to several guilds. If the first accepts him, the second still has him
    // listed; its answer then ends here, with the outdated application removed and saved.
    if (accept && guildOf(*applicant) != -1) {
        world.accounts().save(*founder);
        return refuse(ctx, applicant->role.name + " has joined another guild meanwhile.");
    }
    // Checked only when accepting, so a full guild can still decline. The application is used up
    // either way.
    if (accept && membersOf(world, founder->id).size() >= static_cast<std::size_t>(kMaxMembers)) {
        world.accounts().save(*founder);
        return refuse(ctx, "The guild is full.");
    }
    if (accept) {
        applicant->setInt(kFeature, "uid", founder->id);
        applicant->setInt(kFeature, "office", kMember);
        // His other applications no longer matter to him once he belongs to a guild.
        setIds(*applicant, "applied", {});
        world.accounts().save(*applicant);
        sendGuildInfo(world, *applicant, founder->getText(kFeature, "name"));
    }
    world.accounts().save(*founder);
    ctx.changed();
    GuildMsg reply;
    reply.set_type(GuildMsg_Type_APPLY_RESULT);
    reply.set_apply_result_succ(true);
    reply.mutable_applyresult()->set_roleid(roleId);
    reply.mutable_applyresult()->set_result(accept);
    ctx.send(MessageType::Guild, reply);
    if (accept && lords::isLord(*applicant) && lords::traitsOf(*applicant).sendsStamina) {
        // A giving lord greets his new fellows with stamina at once.
        for (sandbox::Account* member : membersOf(world, founder->id)) {
            // Lords get no waiting gifts, and the new lord does not give to himself.
            if (lords::isLord(*member) || member->id == applicant->id) continue;
            // The member's lists may be from an earlier day; they are emptied before the gift is
            // added so that old givers do not show up as today's.
            if (member->getInt(kFeature, "giftDay") != dayOf(world)) {
                member->setInt(kFeature, "giftDay", dayOf(world));
                member->setInt(kFeature, "given", 0);
                member->setInt(kFeature, "received", 0);
                setIds(*member, "gifts", {});
                setIds(*member, "gave", {});
            }
            auto gifts = idsOf(*member, "gifts");
            // One gift from a giver waits at a time; if his is there already, the member is
            // neither changed nor told.
            if (std::find(gifts.begin(), gifts.end(), applicant->id) != gifts.end()) continue;
            gifts.push_back(applicant->id);
            setIds(*member, "gifts", gifts);
            world.accounts().save(*member);
            GuildMsg gift;
            gift.set_type(GuildMsg_Type_HARVEST_MEMBER_TILI);
            auto* entry = gift.add_tilidetailedinfo();
            entry->set_give_tili_roleid(applicant->id);
            entry->set_give_tili_name(applicant->role.name);
            entry->set_harvest_tili_roleid(member->id);
            entry->set_tili_num(kGiftStamina);
            if (member->id != me.id)
                pushTo(world, member->id, gift);
            else
                ctx.send(MessageType::Guild, gift);
        }
    }
    if (accept) {
        GuildMsg joined;
        joined.set_type(GuildMsg_Type_NEW_MEMBER_APPLY);
        fillMember(world, joined.add_memberlistmsg(), *applicant);
        // The applicant is left out, since sendGuildInfo has told him already.
        tellGuild(world, founder->id, joined, applicant->id);
    }
    return true;
}

// Shared by leaving and dismissal. The section is changed before the message, which then carries
// -1 as guild and office 0.
void removeMember(sandbox::World& world, sandbox::Account& member) {
    member.setInt(kFeature, "uid", -1);
    member.setInt(kFeature, "office", kNone);
    world.accounts().save(member);
    sendGuildInfo(world, member, "");
}

bool onLeave(sandbox::Context& ctx, sandbox::Account& me) {
    sandbox::World& world = ctx.world();
    const int uid = guildOf(me);
    if (uid == -1) return refuse(ctx, "You belong to no guild.");
    // Taken before the player is removed, so he is counted himself: size 1 means he is the last
    // one, and the guild closes below.
    const auto members = membersOf(world, uid);
    if (officeOf(me) == kPresident && members.size() > 1)
        return refuse(ctx, "Hand the presidency to another member before you leave.");
    removeMember(world, me);
    if (members.size() <= 1) {
        if (sandbox::Account* founder = world.accounts().findById(uid)) {
            // Clearing the mark takes the guild out of the list and makes onApply refuse it. The
            // founder is loaded by the uid because the last member may be someone else.
            founder->setInt(kFeature, "founded", 0);
            world.accounts().save(*founder);
        }
    }
    ctx.changed();
    GuildMsg reply;
    reply.set_type(GuildMsg_Type_EXIT_GUILD);
    reply.set_exit_guild_succ(true);
    reply.set_memberuid(me.id);
    ctx.send(MessageType::Guild, reply);
    // The leaver is no longer a member, so this reaches only those who stay and he does not hear
    // it twice.
    tellGuild(world, uid, reply);
    return true;
}

bool onDismiss(sandbox::Context& ctx, sandbox::Account& me, int memberUid) {
    sandbox::World& world = ctx.world();
    sandbox::Account* member = world.accounts().findById(memberUid);
    if (!member || !canManage(me, *member)) return refuse(ctx, "You cannot dismiss that member.");
    const int uid = guildOf(me);
    removeMember(world, *member);
    GuildMsg reply;
    reply.set_type(GuildMsg_Type_GETOUT_GUILD);
    reply.set_getout_member_succ(true);
    reply.set_memberuid(memberUid);
    ctx.send(MessageType::Guild, reply);
    tellGuild(world, uid, reply, me.id);
    // The dismissed player has dropped out of the guild's list, so tellGuild misses him and he is
    // told separately.
    pushTo(world, memberUid, reply);
    return true;
}

// Gives a lower-ranking fellow a new office. The tests come first because they compare with the
// sender's own office, which handing over the presidency changes.
bool onAppoint(sandbox::Context& ctx, sandbox::Account& me, const GuildMsg& msg) {
    sandbox::World& world = ctx.world();
    const int memberUid = msg.appointoffice().appointroleid();
    const int office = msg.appointoffice().office();
    sandbox::Account* member = world.accounts().findById(memberUid);
    if (!member || !canManage(me, *member) || office < kMember || office > kPresident)
        return refuse(ctx, "You cannot give that office.");
    // Others than the president can give only offices below their own: a vice may make an elder
    // but not a second vice. The president may give any, his own included.
    if (office >= officeOf(me) && officeOf(me) != kPresident)
        return refuse(ctx, "You cannot give that office.");
    // Handing over the presidency makes the old president a plain member at once, so the guild
    // does not end up with two.
    if (office == kPresident) me.setInt(kFeature, "office", kMember);
    member->setInt(kFeature, "office", office);
    world.accounts().save(*member);
    ctx.changed();
    GuildMsg reply;
    reply.set_type(GuildMsg_Type_APPOINT_OFFICE);
    reply.set_appointoffice_succ(true);
    reply.mutable_appointoffice()->set_appointroleid(memberUid);
    reply.mutable_appointoffice()->set_office(static_cast<GuildMsg_GuildOfficeType>(office));
    ctx.send(MessageType::Guild, reply);
    tellGuild(world, guildOf(me), reply, me.id);
    // A handover changes two offices, so a second message of the same type reports the old
    // president's step down to member.
    if (office == kPresident) {
        GuildMsg handed = reply;
        handed.mutable_appointoffice()->set_appointroleid(me.id);
        handed.mutable_appointoffice()->set_office(GuildMsg_GuildOfficeType_Member);
        ctx.send(MessageType::Guild, handed);
        tellGuild(world, guildOf(me), handed, me.id);
    }
    return true;
}

bool onDescription(sandbox::Context& ctx, sandbox::Account& me, const GuildMsg& msg) {
    sandbox::World& world = ctx.world();
    if (officeOf(me) < kElder) return refuse(ctx, "Only the guild's officers write its description.");
    // A request without a guild entry counts as an empty description, which is accepted and clears
    // the old one.
    const std::string description =
        msg.guildlistmsg_size() ? msg.guildlistmsg(0).guild_desc() : std::string();
    if (description.size() > kMaxDescriptionBytes) return refuse(ctx, "That description is too long.");
    sandbox::Account* founder = world.accounts().findById(guildOf(me));
    if (!founder) return refuse(ctx, "Your guild is no more.");
    founder->setText(kFeature, "desc", description);
    world.accounts().save(*founder);
    GuildMsg reply;
    reply.set_type(GuildMsg_Type_CHANGED_GUILD_DESC);
    reply.set_changed_desc_succ(true);
    fillGuild(world, reply.add_guildlistmsg(), *founder);
    ctx.send(MessageType::Guild, reply);
    tellGuild(world, founder->id, reply, me.id);
    return true;
}

// Checks the fellow, then the repeat, then both daily limits, and only then writes. The gift is a
// waiting entry for the other player; his stamina grows when he takes it in onHarvest.
bool onGive(sandbox::Context& ctx, sandbox::Account& me, const GuildMsg& msg) {
    sandbox::World& world = ctx.world();
    if (msg.tilidetailedinfo_size() == 0) return refuse(ctx, "Give stamina to whom?");
    const int to = msg.tilidetailedinfo(0).harvest_tili_roleid();
    sandbox::Account* other = world.accounts().findById(to);
    // The test for -1 is needed besides the comparison, as two players without a guild would
    // otherwise count as fellows.
    if (!other || other->id == me.id || guildOf(*other) != guildOf(me) || guildOf(me) == -1)
        return refuse(ctx, "You can give stamina only to your guild fellows.");
    auto gave = todays(world, me, "gave");
    if (std::find(gave.begin(), gave.end(), to) != gave.end())
        return refuse(ctx, "You gave to that member today.");
    if (countersOf(world, me).first >= kGiftsPerDay)
        return refuse(ctx, "You have given all your gifts today.");
    if (countersOf(world, *other).second >= kGiftsPerDay)
        return refuse(ctx, other->role.name + " has been given enough today.");
    count(world, me, true);
    gave = todays(world, me, "gave");
    gave.push_back(to);
    setIds(me, "gave", gave);
    // A gift to a lord uses up one of the giver's gifts and is answered as usual, but leaves
    // nothing waiting on the lord's side.
    if (!lords::isLord(*other)) {
        if (other->getInt(kFeature, "giftDay") != dayOf(world)) {
            other->setInt(kFeature, "giftDay", dayOf(world));
            other->setInt(kFeature, "given", 0);
            other->setInt(kFeature, "received", 0);
            setIds(*other, "gifts", {});
            setIds(*other, "gave", {});
        }
        auto gifts = idsOf(*other, "gifts");
        gifts.push_back(me.id);
        setIds(*other, "gifts", gifts);
        world.accounts().save(*other);
        GuildMsg notice;
        notice.set_type(GuildMsg_Type_HARVEST_MEMBER_TILI);
        auto* entry = notice.add_tilidetailedinfo();
        entry->set_give_tili_roleid(me.id);
        entry->set_give_tili_name(me.role.name);
        entry->set_harvest_tili_roleid(to);
        entry->set_tili_num(kGiftStamina);
        pushTo(world, to, notice);
    }
    ctx.changed();
    GuildMsg reply;
    reply.set_type(GuildMsg_Type_GIVE_MEMBER_TILI);
    auto* entry = reply.add_tilidetailedinfo();
    entry->set_give_tili_roleid(me.id);
    entry->set_harvest_tili_roleid(to);
    entry->set_harvest_tili_name(other->role.name);
    entry->set_tili_num(kGiftStamina);
    ctx.send(MessageType::Guild, reply);
    return true;
}

// Turns one waiting gift into stamina. The entry is removed before the payout, so asking again for
// the same gift finds nothing.
bool onHarvest(sandbox::Context& ctx, sandbox::Account& me, const GuildMsg& msg) {
    sandbox::World& world = ctx.world();
    if (msg.tilidetailedinfo_size() == 0) return refuse(ctx, "Take stamina from whom?");
    const int from = msg.tilidetailedinfo(0).give_tili_roleid();
    auto gifts = todays(world, me, "gifts");
    const auto it = std::find(gifts.begin(), gifts.end(), from);
    if (it == gifts.end()) return refuse(ctx, "No gift from that member is waiting.");
    // Gifts of lords and of fellows count alike. Past the limit the gift is refused but stays in
    // the list, as nothing has been written yet.
    if (countersOf(world, me).second >= kGiftsPerDay)
        return refuse(ctx, "You have taken all your gifts today.");
    gifts.erase(it);
    setIds(me, "gifts", gifts);
    count(world, me, false);
    sandbox::pve::Payout payout(ctx);
    payout.addStamina(kGiftStamina);
    payout.flushRole();
    ctx.changed();
    GuildMsg reply;
    reply.set_type(GuildMsg_Type_HARVEST_MEMBER_TILI);
    auto* entry = reply.add_tilidetailedinfo();
    entry->set_give_tili_roleid(from);
    entry->set_harvest_tili_roleid(me.id);
    entry->set_tili_num(kGiftStamina);
    ctx.send(MessageType::Guild, reply);
    return true;
}

// Entry for every guild message. True means the message was dealt with, refusals included; false
// leaves it unhandled, for want of an account or because the type is not known here.
bool onGuild(sandbox::Context& ctx, const GuildMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    sandbox::Account& me = *account;
    sandbox::World& world = ctx.world();
    // Comes before the switch because every branch may look at the lords' guilds. Once all lords
    // are settled it changes nothing.
    settleLords(world);
    switch (msg.type()) {
    case GuildMsg_Type_ALL_GUILD_LIST_INFO: {
        GuildMsg reply;
        reply.set_type(GuildMsg_Type_ALL_GUILD_LIST_INFO);
        for (sandbox::Account* founder : guilds(world))
            fillGuild(world, reply.add_guildlistmsg(), *founder);
        ctx.send(MessageType::Guild, reply);
        return true;
    }
    case GuildMsg_Type_USER_APPLYGUILD_LIST: {
        GuildMsg reply;
        reply.set_type(GuildMsg_Type_USER_APPLYGUILD_LIST);
        for (const int uid : idsOf(me, "applied")) {
            sandbox::Account* founder = world.accounts().findById(uid);
            // A guild may have closed since the player applied; it is passed over here, while its
            // uid stays in his list.
            if (!founder || founder->getInt(kFeature, "founded") == 0) continue;
            auto* entry = reply.add_userapplylist();
            entry->set_guilduid(uid);
            entry->set_guildname(founder->getText(kFeature, "name"));
        }
        ctx.send(MessageType::Guild, reply);
        return true;
    }
    case GuildMsg_Type_NEWUSER_APPLYGUILD: {
        GuildMsg reply;
        reply.set_type(GuildMsg_Type_NEWUSER_APPLYGUILD);
        sandbox::Account* founder = world.accounts().findById(guildOf(me));
        // Players below elder always get false, so an ordinary member does not learn that someone
        // applied.
        reply.set_isnewuserapplyguild(officeOf(me) >= kElder && founder &&
                                      !idsOf(*founder, "applicants").empty());
        ctx.send(MessageType::Guild, reply);
        return true;
    }
    case GuildMsg_Type_GUILD_MEMBER_LIST_INFO:
        if (guildOf(me) == -1) return refuse(ctx, "You belong to no guild.");
        // Order matters: the lords' gifts are put in the list first, so that the stamina state
        // sent next already contains them.
        leaveLordGifts(world, me);
        ctx.changed();
        sendStaminaState(ctx, me);
        ctx.send(MessageType::Guild, memberList(world, me));
        return true;
    case GuildMsg_Type_CREATE_GUILD:
        return onCreate(ctx, me, msg);
    case GuildMsg_Type_APPLY_GUILD:
        return onApply(ctx, me, msg);
    case GuildMsg_Type_APPLY_LIST_INFO:
        return onApplications(ctx, me);
    case GuildMsg_Type_APPLY_RESULT:
        return onAnswer(ctx, me, msg);
    case GuildMsg_Type_EXIT_GUILD:
        return onLeave(ctx, me);
    case GuildMsg_Type_GETOUT_GUILD:
        return onDismiss(ctx, me, msg.memberuid());
    case GuildMsg_Type_APPOINT_OFFICE:
        return onAppoint(ctx, me, msg);
    case GuildMsg_Type_CHANGED_GUILD_DESC:
        return onDescription(ctx, me, msg);
    case GuildMsg_Type_GIVE_MEMBER_TILI:
        return onGive(ctx, me, msg);
    case GuildMsg_Type_HARVEST_MEMBER_TILI:
        return onHarvest(ctx, me, msg);
    default:
        return false; // the dungeon
    }
}

} // namespace

// Every guild message type arrives at the one handler, which tells them apart by msg.type().
KV_SANDBOX_FEATURE(guild) {
    registry.onMessage<GuildMsg>(MessageType::Guild, onGuild);
}
