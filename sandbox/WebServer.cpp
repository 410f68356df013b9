/*
 * Answers account requests and serves update files over HTTP on the loopback address. The routes
 * set up in start() turn request parameters into calls of answerLogin and answerAccountCheck,
 * which return JSON with recode 0 or 1. A platform login takes two requests: the account check
 * leaves a short-lived entry in the vouched map, and the channel login uses it up. The map and the
 * accounts are touched only under the world lock, which is let go while passwords are hashed or
 * checked, so whatever was read before is compared again afterwards.
 */
#include "sandbox/WebServer.h"

#include <httplib.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "cscommon/Log.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

// What a successful account check leaves for the channel login that follows it.
struct Vouched {
    // The world's time at the check, in the same unit as kCheckLifetime.
    std::int64_t at = 0;
    std::string sessionHash;
};

constexpr const char* kPlatformFeature = "platform";
constexpr const char* kSessionKey = "session"; // the hash of the account's own session token
constexpr std::size_t kMaxUin = 128;
constexpr std::size_t kMaxSession = 256;

} // namespace

struct WebServer::Impl {
    httplib::Server server;
    // True while no listen loop runs. start() clears it before it creates the thread, and the
    // thread sets it again as its last act; stop() waits on it.
    std::atomic<bool> finished{true};
    std::map<std::string, Vouched> vouched; // role platform id -> its last successful check (world lock)
};

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Adds a "server" array with one entry to the object the caller has open. Index, port and state go
// out as strings, not as JSON numbers.
void writeServers(Writer& w, const ServerEntry& server) {
    w.Key("server");
    w.StartArray();
    w.StartObject();
    const auto put = [&w](const char* key, const std::string& value) {
        w.Key(key);
        w.String(value.c_str());
    };
    put("index", std::to_string(server.index));
    put("ip", server.host);
    put("port", std::to_string(server.port));
    put("name", server.name);
    put("state", std::to_string(server.state));
    w.EndObject();
    w.EndArray();
}

// The counterpart of success(): recode 1 and a text, where success() gives recode 0, the sign and
// the server.
std::string failure(const std::string& text) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("recode");
    w.Int(1);
    w.Key("error");
    w.String(text.c_str());
    w.EndObject();
    return buffer.GetString();
}

// The role id prefix the client puts before a channel's user ids (config/PlatformIdInfo.xml).
std::string rolePrefixOf(const cscommon::ContentFiles& content, const std::string& channel) {
    // The table is opened anew for each call, and the first row with this platformId decides. A
    // channel that is not listed gives an empty prefix, so the role id is then the uin alone.
    const cscommon::XmlTable table = cscommon::XmlTable::open(content, "config/PlatformIdInfo.xml");
    for (const cscommon::XmlRow row : table.rows("platforminfo")) {
        if (row.view("platformId") == channel) {
            return std::string(row.view("roleIdPreFix"));
        }
    }
    return {};
}

std::string success(const std::string& sign, const ServerEntry& server) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("recode");
    w.Int(0);
    w.Key("userLoginSign");
    w.String(sign.c_str());
    writeServers(w, server);
    w.EndObject();
    return buffer.GetString();
}

} // namespace

WebServer::WebServer(World& world, std::filesystem::path updateDir, std::filesystem::path stagedDir)
    : _world(world), _updateDir(std::move(updateDir)), _stagedDir(std::move(stagedDir)),
      _impl(std::make_unique<Impl>()) {}

// The listening thread uses this object and its Impl, and a std::thread destroyed while joinable
// ends the process, so it has to be joined first.
WebServer::~WebServer() {
    stop();
}

// Each kind reads only its own parameters: register, login and channel use the name and password,
// sign uses only the sign. Every path ends in a JSON text, with an unknown kind answered as a
// failure.
std::string WebServer::answerLogin(const std::string& kind, const std::string& user,
                                   const std::string& password, const std::string& sign) {
    // Passwords are hashed and checked outside the world lock: each takes a good part of a second, and
    // the players in the game wait on that lock.
    const auto damaged = [this, &user] {
        // The caller holds the world lock. True when no account of this name is loaded but a
        // damaged file of it is known, so that its owner is told of the damage instead of getting
        // a wrong password or a fresh account.
        AccountStore& accounts = _world.accounts();
        return !accounts.findByUser(user) && !accounts.damagedFileOf(user).empty();
    };
    const std::string damagedText =
        "Your account's saved file is damaged. It has been set aside, not deleted; "
        "please ask the keeper of this server to mend it before you log in again.";
    // The stored hash of the account, read under the lock; empty for none.
    const auto storedHash = [this, &user] {
        std::lock_guard lock(_world.mutex());
        const Account* account = _world.accounts().findByUser(user);
        return account ? account->passwordHash : std::string();
    };
    // Under the lock again: the account, if its hash is still the one checked.
    const auto signIn = [this, &user](const std::string& checkedHash) {
        std::lock_guard lock(_world.mutex());
        AccountStore& accounts = _world.accounts();
        Account* account = accounts.findByUser(user);
        // The lock was free during the password check, so the account may have gone or have a new
        // password by now. Comparing the hashes catches both.
        if (!account || account->passwordHash != checkedHash) {
            return failure("Wrong account name or password.");
        }
        return success(accounts.issueSign(*account), _world.server());
    };

    if (kind == "register") {
        {
            // The inner block ends the lock before the slow hashing further down; std::mutex
            // cannot be locked twice by one thread either, and the lock is taken again below.
            std::lock_guard lock(_world.mutex());
            if (damaged()) return failure(damagedText);
        }
        // The cheap checks come first, so a name or password that cannot be accepted costs no
        // hashing.
        if (!AccountStore::validUserName(user)) {
            return failure(
                "An account name is made of letters and digits, with no spaces or punctuation marks.");
        }
        if (!AccountStore::validPassword(password)) {
            return failure("A password is 6 to 15 letters and digits.");
        }
        const std::string hash = AccountStore::hashPassword(password);
        std::lock_guard lock(_world.mutex());
        AccountStore& accounts = _world.accounts();
        // Two requests may register the same name at once and both get this far. The lock lets one
        // in first, and the other gets NameTaken, its hash unused.
        switch (accounts.addAccount(user, password, hash)) {
        case RegisterResult::Created:
            break;
        case RegisterResult::NameTaken:
            return failure("That account name is taken.");
        case RegisterResult::BadName:
            return failure(
                "An account name is made of letters and digits, with no spaces or punctuation marks.");
        case RegisterResult::BadPassword:
            return failure("A password is 6 to 15 letters and digits.");
        case RegisterResult::StorageFailed:
            return failure("The account could not be stored. Please try again.");
        }
        // Still under the lock that covered addAccount, so the account just created is found.
        Account* account = accounts.findByUser(user);
        return success(accounts.issueSign(*account), _world.server());
    }
    if (kind == "login") {
        {
            std::lock_guard lock(_world.mutex());
            if (damaged()) return failure(damagedText);
        }
        const std::string hash = storedHash();
        // An unknown name, for which the hash is empty, and a wrong password get the same text, so
        // a refusal does not tell them apart.
        if (!AccountStore::passwordMatches(hash, password)) {
            return failure("Wrong account name or password.");
        }
        return signIn(hash);
    }
    if (kind == "sign") {
        std::lock_guard lock(_world.mutex());
        AccountStore& accounts = _world.accounts();
        if (!accounts.findBySign(sign)) {
            return failure("Please log in again.");
        }
        return success(sign, _world.server()); // only its hash is kept: the sign it came with
    }
    if (kind == "channel") {
        const std::string notVouched =
            "The account platform has not confirmed this login. Please log in again.";
        std::string vouched; // the hash of the session token its account check saw
        {
            std::lock_guard lock(_world.mutex());
            if (damaged()) return failure(damagedText);
            const auto it = _impl->vouched.find(user);
            if (it != _impl->vouched.end()) {
                const std::int64_t age = _world.now() - it->second.at;
                // Both ends count: an age of 0 and one of exactly kCheckLifetime pass. A negative
                // age means the clock went back, as with a check at 1000 and a login at 990, and
                // is refused.
                if (age >= 0 && age <= kCheckLifetime) {
                    vouched = it->second.sessionHash;
                }
                // The entry goes even if it was too old or if the login fails further down;
                // another try needs a new account check.
                _impl->vouched.erase(it); // one login per check
            }
        }
        if (vouched.empty()) {
            cscommon::logf("sandbox: channel login of {} refused: no account check of it shortly before",
                           user);
            return failure(notVouched);
        }
        // Under the lock: the account signs in when its session is still the one checked (or it has none
        // yet: it takes this one).
        const auto enter = [&](Account& account) {
            AccountStore& accounts = _world.accounts();
            const std::string own = account.getText(kPlatformFeature, kSessionKey);
            // An account without a session takes the vouched one and keeps it. From then on only a
            // check made with that same session gets in.
            if (!own.empty() && own != vouched) {
                return failure(notVouched);
            }
            if (own.empty()) {
                account.setText(kPlatformFeature, kSessionKey, vouched);
            }
            return success(accounts.issueSign(account), _world.server());
        };
        // An empty hash can mean no account or an account without a password, so a second lookup
        // tells them apart. Should the account be made between the two, the hash here stays empty
        // and the comparison at the end refuses the login.
        std::string hash = storedHash();
        bool known = false;
        {
            std::lock_guard lock(_world.mutex());
            known = _world.accounts().findByUser(user) != nullptr;
        }
        if (!known) {
            // The account check vouched for the user; his account is made on first sight.
            if (!AccountStore::validUserName(user, AccountKind::Platform) ||
                !AccountStore::validPassword(password, AccountKind::Platform)) {
                return failure("The platform account is not accepted.");
            }
            // Hashed before the lock is taken, as in a registration.
            const std::string made = AccountStore::hashPassword(password);
            std::lock_guard lock(_world.mutex());
            AccountStore& accounts = _world.accounts();
            const auto result = accounts.addAccount(user, password, made, AccountKind::Platform);
            // NameTaken is no failure here: another request made the account after the lookup
            // above. This login then goes on as for a known account, with its password checked
            // against that account's hash.
            if (result != RegisterResult::Created && result != RegisterResult::NameTaken) {
                return failure("The platform account is not accepted.");
            }
            Account* account = accounts.findByUser(user);
            if (!account) {
                return failure("The platform account is not accepted.");
            }
            if (result == RegisterResult::Created) {
                return enter(*account);
            }
            hash = account->passwordHash; // made meanwhile by another request: checked below
        }
        // An account prepared by hand has no password; the platform has vouched for it.
        if (!hash.empty() && !AccountStore::passwordMatches(hash, password)) {
            return failure("The platform account is not accepted.");
        }
        std::lock_guard lock(_world.mutex());
        Account* account = _world.accounts().findByUser(user);
        // The same second look as in signIn, since the password was checked without the lock. For
        // an account with no password it makes sure that none was set in between.
        if (!account || account->passwordHash != hash) {
            return failure("The platform account is not accepted.");
        }
        return enter(*account);
    }
    return failure("Unknown request.");
}

std::string WebServer::answerAccountCheck(const std::string& channel, const std::string& uin,
                                          const std::string& session) {
    // The bounds are in bytes and inclusive: a uin of 128 passes, one of 129 does not. They also
    // limit what one check can add to the map.
    if (uin.empty() || session.empty() || uin.size() > kMaxUin || session.size() > kMaxSession) {
        return failure("The account check is incomplete.");
    }
    // This string is the key of the vouched map, so the channel login has to send exactly the same
    // prefix and uin as its user.
    const std::string user = rolePrefixOf(_world.content(), channel) + uin;
    const std::string sessionHash = AccountStore::signHash(session);
    std::lock_guard lock(_world.mutex());
    const std::int64_t now = _world.now();
    for (auto it = _impl->vouched.begin(); it != _impl->vouched.end();) {
        // Drops the checks that no login followed in time, or the map would grow with each new
        // user. An entry of exactly kCheckLifetime is kept, which agrees with the test in the
        // channel login.
        it = now - it->second.at > kCheckLifetime ? _impl->vouched.erase(it) : std::next(it);
    }
    if (Account* account = _world.accounts().findByUser(user)) {
        const std::string own = account->getText(kPlatformFeature, kSessionKey);
        if (!own.empty() && !AccountStore::signMatches(own, session)) {
            // A refused check also takes back an earlier one for this user, so no login can follow
            // on the strength of that.
            _impl->vouched.erase(user);
            cscommon::logf("sandbox: account check of {} refused: not the session of its own device", user);
            return failure("This account is kept on another device.");
        }
    }
    // A repeated check replaces the one before it: the newest session and time count.
    _impl->vouched[user] = Vouched{now, sessionHash};
    return "{\"recode\":0}";
}

// Sets up the routes, binds, and only then starts the thread. Returns the bound port, or 0 if the
// bind failed, in which case no thread exists and stop() has nothing to do.
int WebServer::start(int port) {
    auto& server = _impl->server;
    server.Post("/login.php", [this](const httplib::Request& request, httplib::Response& response) {
        // A parameter that was not sent reads as an empty string, so the answer functions need no
        // separate case for it.
        const auto value = [&request](const char* key) {
            return request.has_param(key) ? request.get_param_value(key) : std::string();
        };
        response.set_content(
            answerLogin(value("reType"), value("user"), value("password"), value("userLoginSign")),
            "application/json");
    });
    server.Get("/YJSdkLogin.php", [this](const httplib::Request& request, httplib::Response& response) {
        const auto value = [&request](const char* key) {
            return request.has_param(key) ? request.get_param_value(key) : std::string();
        };
        response.set_content(answerAccountCheck(value("sdk"), value("uin"), value("sess")),
                             "application/json");
    });
    // A newer update staged in the data folder wins over the one the client ships.
    server.Get(R"(/update/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.matches[1].str();
        const std::filesystem::path relative(name);
        bool safe = !relative.is_absolute() && !name.empty();
        // Looks at whole components, like safeName in UpdateStage.cpp: a/../b is refused even
        // though it would stay below the folder.
        for (const auto& part : relative) {
            safe = safe && part != ".." && part != ".";
        }
        std::ifstream in;
        if (safe) {
            // The choice is made for each file, so a name that is not staged still comes from the
            // shipped folder.
            in.open(_stagedDir / relative, std::ios::binary);
            if (!in.is_open()) {
                in.open(_updateDir / relative, std::ios::binary);
            }
        }
        // A refused name was never opened, so it ends here with the same 404 as a file found in
        // neither folder.
        if (!in.is_open()) {
            response.status = 404;
            response.set_content(failure("No such file."), "application/json");
            return;
        }
        std::stringstream text;
        text << in.rdbuf();
        response.set_content(text.str(), "application/octet-stream");
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // The 404 of the update route brings its own body, which is kept; an error without one
        // gets a JSON text too.
        if (response.body.empty()) {
            response.set_content(failure("Unknown request."), "application/json");
        }
    });
    // Binding here and not in the thread makes the port known when start() returns. For port 0 the
    // system picks one; a failed bind gives a negative number in both cases.
    _port = port == 0 ? server.bind_to_any_port("127.0.0.1")
                      : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (_port <= 0) {
        cscommon::logf("sandbox: web port {} is not free", port);
        _port = 0;
        return 0;
    }
    // Has to come before the thread starts. If stop() still read true, it would skip the loop that
    // ends the server and wait in join for a thread that goes on listening.
    _impl->finished = false;
    _thread = std::thread([this] {
        // Blocks until the server is stopped.
        _impl->server.listen_after_bind();
        _impl->finished = true;
    });
    return _port;
}

void WebServer::stop() {
    // Covers a server that was not started, one whose bind failed and one already stopped, so the
    // destructor can call this again.
    if (!_thread.joinable()) {
        return;
    }
    // A stop that comes before the listen loop has started is lost, so ask until the loop is over.
    while (!_impl->finished.load()) {
        _impl->server.stop();
        std::this_thread::yield();
    }
    _thread.join();
}

} // namespace sandbox
