// The login road: game-server login and role creation, the role record, and the hero and goods
// loads that complete a login.

#include <algorithm>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/Session.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"

using cscommon::MessageType;

namespace {

// Goods per page. onGoods uses it both to skip the earlier pages and to cap the current one, so
// the two always agree.
constexpr int kGoodsPageSize = 20;
constexpr std::size_t kMaxRoleNameBytes = 21; // seven three-byte characters, or 21 letters
// The section of the account's features that holds "guidHash", and in older files "guid". Renaming
// it would orphan the signs already saved.
const char* const kFeature = "login";

const char* const kMenNames[] = {"Brave Lin", "Swift Ao", "Stern Gao", "Noble Jun", "Bold Heng", "Steady Wu"};
const char* const kWomenNames[] = {"Kind Mei",  "Bright Yan", "Calm Shu",
                                   "Quick Rui", "Fair Lan",   "Clear Yue"};

// Each ask gives the next name of the list, so that asking again always changes the name.
std::string suggestName(LoginMsg_SexType sex, std::int64_t now) {
    // Static, so the count runs on across all calls and connections rather than per account.
    static std::int64_t turn = 0; // handlers run one at a time under the world lock
    // Adding the turn makes two asks within the same second differ. With now = 1000 and turn = 1
    // the pick is 1001, and 1001 % 6 = 5 gives the sixth name; the next ask in that second gives
    // 1002 % 6 = 0, the first.
    const std::int64_t pick = now + ++turn;
    if (sex == LoginMsg_SexType_WOMAN) {
        return kWomenNames[pick % static_cast<std::int64_t>(std::size(kWomenNames))];
    }
    return kMenNames[pick % static_cast<std::int64_t>(std::size(kMenNames))];
}

constexpr int kNoGuild = -1;

// Copies the stored role into a message the caller owns. The server time is not part of it; onRole
// adds that.
void fillRole(const sandbox::Account& account, RoleMsg& role) {
    const auto& r = account.role;
    role.set_id(account.id);
    role.set_name(r.name);
    role.set_gamemoney(r.copper);
    role.set_realmoney(r.ingots);
    role.set_tili(r.stamina);
    role.set_vip(r.vip);
    role.set_level(r.level);
    role.set_exp(r.exp);
    role.set_packcapability(r.packCapacity);
    role.set_pvechapter0(r.pveChapter);
    role.set_pvemission0(r.pveMission);
    role.set_sex(r.sex);
    role.set_headicon(r.headIcon);
    role.set_tiexueling(r.tieXueLing);
    role.set_tiliinfo(r.tiliInfo);
    role.set_pvecontacttime(r.pveContacts);
    role.set_pvehittime(r.pveHits);
    // The guild the account belongs to; -1 for none (0 would read as a guild's uid).
    role.set_guilduid(account.getInt("guild", "uid", kNoGuild));
    role.set_guildoffice(account.getInt("guild", "office", 0));
    // The card formation: the one the client last reported, or the first heroes of a new lord.
    for (const auto& [position, heroId] : sandbox::pve::formationOf(account)) {
        auto* card = role.add_cardmsg();
        card->set_sequence(position);
        card->set_heroid(heroId);
    }
}

void replyLogin(sandbox::Context& ctx, LoginMsg_Type type, const std::string& error = {}) {
    LoginMsg reply;
    reply.set_type(type);
    // Without a text the error field stays unset, as for OK and GUID_ERR.
    if (!error.empty()) {
        reply.set_errormsg(error);
    }
    ctx.send(MessageType::Login, reply);
}

// The server sign (the guid the game server hands out on CHECK_EXIST) is kept as a hash only. A file of an
// older sandbox that holds it as sent is moved over to the hash at first sight.
std::string serverSignHashOf(sandbox::World& world, sandbox::Account& account) {
    auto& values = account.features[kFeature];
    if (const auto clear = values.find("guid"); clear != values.end()) {
        // An empty old sign is dropped without a hash, so the account then counts as having
        // whatever hash it held before.
        if (!clear->second.empty()) {
            values["guidHash"] = sandbox::AccountStore::signHash(clear->second);
        }
        // Erased only after its value has been hashed, and saved at once so that the clear sign
        // does not stay in the store.
        values.erase(clear);
        world.accounts().save(account);
    }
    return account.getText(kFeature, "guidHash");
}

// Not a pure check: the first call on an older account also moves its sign to the hash and saves
// it, hence the non-const account.
bool serverSignMatches(sandbox::World& world, sandbox::Account& account, const std::string& guid) {
    return sandbox::AccountStore::signMatches(serverSignHashOf(world, account), guid);
}

// The sign a CHECK_EXIST gets: the one it brings when that is the account's, else a fresh one, which
// replaces it (the old one lets nobody in after that).
std::string serverSignFor(sandbox::World& world, sandbox::Account& account, const std::string& offered) {
    // Only the hash is stored, so a sign can be handed back only when the client itself brings it;
    // in every other case a new one has to be made.
    if (serverSignMatches(world, account, offered)) {
        return offered;
    }
    // The clear sign lives only in this string, for the reply; the account gets its hash.
    std::string guid = sandbox::AccountStore::randomToken();
    account.setText(kFeature, "guidHash", sandbox::AccountStore::signHash(guid));
    world.accounts().save(account);
    return guid;
}

// The length is counted in bytes: seven three-byte characters make 21 and pass, an eighth makes 24
// and fails. Control characters are refused, while a space (0x20) is allowed.
bool validRoleName(const std::string& name) {
    if (name.empty() || name.size() > kMaxRoleNameBytes) {
        return false;
    }
    // The unsigned type matters: as signed char, the bytes of multi-byte characters would be
    // negative, fall below 0x20 and be refused.
    for (const unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

// Walks the ids upward from 10001 and stops at the first one without an account, so it depends on
// ids being given out without gaps. Accounts without a role are passed over, and names are
// compared byte for byte, so case counts.
bool nameTaken(sandbox::World& world, const std::string& name, int self) {
    for (int id = 10001;; ++id) {
        sandbox::Account* other = world.accounts().findById(id);
        if (!other) {
            return false;
        }
        if (other->id != self && other->hasRole && other->role.name == name) {
            return true;
        }
    }
}

// Makes this connection the one playing the account; an older connection of it is closed.
void enter(sandbox::Context& ctx, sandbox::Account& account) {
    sandbox::Session* old = ctx.world().sessionOf(account.id);
    // A connection that logs in again to its own account must not close itself.
    if (old && old != &ctx.session()) {
        old->close();
    }
    ctx.world().bind(account.id, &ctx.session());
    ctx.session().setAccountId(account.id);
    replyLogin(ctx, LoginMsg_Type_OK);
}

// CHECK_EXIST looks up the account by uuid and hands out the guid. REAL_NAME_LOGIN then creates
// the role, or LOGIN enters with an existing one; both need that guid.
bool onLogin(sandbox::Context& ctx, const LoginMsg& msg) {
    auto& world = ctx.world();
    switch (msg.type()) {
    case LoginMsg_Type_CHECK_EXIST: {
        sandbox::Account* account = world.accounts().findBySign(msg.uuid());
        if (!account) {
            replyLogin(ctx, LoginMsg_Type_LOGIN_ERROR, "Your login has expired. Please log in again.");
            return true;
        }
        // Remembered on the session because REAL_NAME_LOGIN finds its account through this id, not
        // through a uuid.
        ctx.session().setPendingAccountId(account->id);
        LoginMsg reply;
        reply.set_type(LoginMsg_Type_CHECK_EXIST);
        reply.set_guid(serverSignFor(world, *account, msg.guid()));
        reply.set_role_exist(account->hasRole);
        ctx.send(MessageType::Login, reply);
        return true;
    }
    case LoginMsg_Type_CREATE_NAME: {
        LoginMsg reply;
        reply.set_type(LoginMsg_Type_CREATE_NAME);
        reply.set_name(suggestName(msg.sex(), world.now()));
        ctx.send(MessageType::Login, reply);
        return true;
    }
    case LoginMsg_Type_REAL_NAME_LOGIN: {
        sandbox::Account* account = world.accounts().findById(ctx.session().pendingAccountId());
        // The null test comes first because serverSignMatches takes a reference.
        if (!account || !serverSignMatches(world, *account, msg.guid())) {
            replyLogin(ctx, LoginMsg_Type_GUID_ERR);
            return true;
        }
        // Stops a repeated request from creating a role over the existing one.
        if (account->hasRole) {
            replyLogin(ctx, LoginMsg_Type_LOGIN_ERROR, "This account already has a role here.");
            return true;
        }
        if (!validRoleName(msg.name())) {
            replyLogin(ctx, LoginMsg_Type_LOGIN_ERROR, "Please choose another name.");
            return true;
        }
        if (nameTaken(world, msg.name(), account->id)) {
            replyLogin(ctx, LoginMsg_Type_LOGIN_ERROR, "That name is taken. Please choose another.");
            return true;
        }
        // The role must exist before enter answers OK. Sex is stored as 1 for a woman and 0 for
        // any other value.
        world.createRole(*account, msg.name(), msg.sex() == LoginMsg_SexType_WOMAN ? 1 : 0);
        enter(ctx, *account);
        return true;
    }
    case LoginMsg_Type_LOGIN: {
        // Looks the account up afresh instead of using the pending id, so a client that still has
        // its guid can log in on a new connection without another CHECK_EXIST.
        sandbox::Account* account = world.accounts().findBySign(msg.uuid());
        if (!account || !serverSignMatches(world, *account, msg.guid())) {
            replyLogin(ctx, LoginMsg_Type_GUID_ERR);
            return true;
        }
        if (!account->hasRole) {
            replyLogin(ctx, LoginMsg_Type_LOGIN_ERROR, "No role on this server yet.");
            return true;
        }
        enter(ctx, *account);
        return true;
    }
    default:
        return false;
    }
}

bool onRole(sandbox::Context& ctx, const RoleMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) {
        return false;
    }
    RoleMsg reply;
    switch (msg.type()) {
    case RoleMsg_Type_BASE_INFO:
        fillRole(*account, reply);
        reply.set_severtime(static_cast<std::int32_t>(ctx.world().now()));
        break;
    case RoleMsg_Type_TILI_INFO:
        reply.set_type(RoleMsg_Type_TILI_INFO);
        reply.set_tiliinfo(account->role.tiliInfo);
        break;
    case RoleMsg_Type_HEADICON:
        // The limit is 64 bytes. A refused icon leaves the account as it was, and the error takes
        // the place of the usual reply.
        if (msg.headicon().empty() || msg.headicon().size() > 64) {
            ctx.sendError(ErrorMsg_ErrorType_msgErr, "error");
            return true;
        }
        account->role.headIcon = msg.headicon();
        ctx.changed();
        reply.set_type(RoleMsg_Type_HEADICON);
        reply.set_headicon(account->role.headIcon);
        break;
    default:
        return false;
    }
    ctx.send(MessageType::Role, reply);
    return true;
}

// Sends BEGIN with the number of heroes, one ADD per hero, then END. Three heroes make five
// messages; with none, BEGIN carries 0 and END follows directly.
bool onHero(sandbox::Context& ctx, const HeroMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account || msg.type() != HeroMsg_Type_BEGIN) {
        return false;
    }
    HeroMsg begin;
    begin.set_type(HeroMsg_Type_BEGIN);
    begin.set_param(static_cast<int>(account->heroes.size()));
    ctx.send(MessageType::Hero, begin);
    for (const auto& [uid, bytes] : account->heroes) {
        auto hero = sandbox::decodeRecord<HeroMsg>(bytes);
        // Type and uid are set after decoding so that they override what the record holds; the map
        // key is the uid that counts.
        hero.set_type(HeroMsg_Type_ADD);
        hero.set_uid(uid);
        ctx.send(MessageType::Hero, hero);
    }
    HeroMsg end;
    end.set_type(HeroMsg_Type_END);
    ctx.send(MessageType::Hero, end);
    return true;
}

bool onGoods(sandbox::Context& ctx, const GoodsMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account || msg.type() != GoodsMsg_Type_BEGIN) {
        return false;
    }
    // Pages count from 1, and anything lower is read as the first page.
    const int page = msg.index() < 1 ? 1 : msg.index();
    GoodsMsg reply;
    reply.set_type(GoodsMsg_Type_GOODARRAY);
    reply.set_index(page);
    // With 45 goods, page 3 skips 40 and sends 5.
    int skip = (page - 1) * kGoodsPageSize;
    int count = 0;
    int left = 0;
    for (const auto& [uid, bytes] : account->goods) {
        if (skip > 0) {
            --skip;
            continue;
        }
        if (count == kGoodsPageSize) {
            // Goods beyond this page are only counted; whether any are left decides the end flag.
            ++left;
            continue;
        }
        auto* item = reply.add_goodsarray();
        *item = sandbox::decodeRecord<GoodsMsg>(bytes);
        // Must follow the assignment above, which overwrites the whole item.
        item->set_uid(uid);
        ++count;
    }
    // The number on this page, not the total. A page past the end is answered with 0 items and the
    // end flag set.
    reply.set_param(count);
    reply.set_isendpack(left == 0);
    ctx.send(MessageType::Goods, reply);
    return true;
}

} // namespace

// Only onLogin works without an account on the context; the other three return false until there
// is one.
KV_SANDBOX_FEATURE(login) {
    registry.onMessage<LoginMsg>(MessageType::Login, onLogin);
    registry.onMessage<RoleMsg>(MessageType::Role, onRole);
    registry.onMessage<HeroMsg>(MessageType::Hero, onHero);
    registry.onMessage<GoodsMsg>(MessageType::Goods, onGoods);
}
