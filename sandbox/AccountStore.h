#pragma once
// The sandbox's accounts, one JSON file each under <data dir>/accounts. A file is replaced
// atomically (written beside it, flushed, renamed over it), so a kill at any moment leaves either
// the old or the new account, never half of one. Passwords are kept as libsodium hashes, and the signs
// handed out as hashes too.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "sandbox/Account.h"

namespace sandbox {

// Who names the account: a player registering (the client's rules: no spaces or ASCII punctuation,
// a password of 6 to 15 letters and digits), or the account platform, whose ids and keys are its own.
enum class AccountKind {
    Player,
    Platform
};

enum class RegisterResult {
    Created,
    NameTaken,
    BadName,
    BadPassword,
    StorageFailed
};

class AccountStore {
public:
    explicit AccountStore(std::filesystem::path dataDir);

    // Reads every account file. One that does not load is moved aside, never written over: it keeps its
    // name with ".damaged-<time>" after it, its id is not handed out again (also on later loads, from the
    // name), and the log says so. The account name it held, when that can still be read from it, is kept,
    // so that its player is told instead of being given a new, empty account.
    void load();
    // The file a damaged account of that name was moved to, or empty.
    std::string damagedFileOf(const std::string& user) const;

    RegisterResult registerAccount(const std::string& user, const std::string& password,
                                   AccountKind kind = AccountKind::Player);
    // The same in two steps, so that the slow hashing runs outside whatever lock guards the store: the
    // password's hash (empty when it cannot be made), made without touching the store, then the account
    // made with it.
    static std::string hashPassword(const std::string& password);
    static bool passwordMatches(const std::string& hash, const std::string& password);
    RegisterResult addAccount(const std::string& user, const std::string& password, const std::string& hash,
                              AccountKind kind = AccountKind::Player);
    // Ids from kFirstLordId up belong to the sandbox's own lords (sandbox/Lords.h), which have no
    // password and never log in; players' ids are counted below them.
    static constexpr int kFirstLordId = 900001;
    // A lord's account under that id and name, saved; null when the id or the name is taken or the
    // file cannot be written.
    Account* createLord(int id, const std::string& user);
    // The account when the password matches.
    Account* checkPassword(const std::string& user, const std::string& password);
    Account* findByUser(const std::string& user);
    Account* findBySign(const std::string& sign);
    Account* findById(int id);
    // A fresh random login sign for the account; only its hash is kept (saved).
    std::string issueSign(Account& account);

    bool save(const Account& account);
    // Saves the account when it differs from what was last read or written for it.
    bool saveIfChanged(const Account& account);
    std::size_t size() const { return _accounts.size(); }
    // Every account, in id order.
    const std::map<int, Account>& all() const { return _accounts; }

    static bool validUserName(const std::string& user, AccountKind kind = AccountKind::Player);
    static bool validPassword(const std::string& password, AccountKind kind = AccountKind::Player);
    static std::string randomToken();
    // Signs and tokens are random and long, so a plain keyless hash keeps them: the store, read by
    // another, gives away no sign that lets him in. Hex; empty for an empty sign.
    static std::string signHash(const std::string& sign);
    // In constant time; false for an empty hash.
    static bool signMatches(const std::string& hash, const std::string& sign);

private:
    std::filesystem::path _dir;
    std::map<int, Account> _accounts;
    std::map<int, std::string> _onDisk;          // id -> the text last read or written
    std::map<std::string, std::string> _damaged; // account name -> the file it was moved to
    std::set<int> _blocked; // ids of damaged files that could not be moved: never written
    int _nextId = 10001;
};

std::string accountToJson(const Account& account);
std::optional<Account> accountFromJson(const std::string& text);

} // namespace sandbox
