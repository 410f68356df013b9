/*
 * Holds the accounts in memory and writes each to its own JSON file, named by its id. Loading
 * fills the account map, remembers the text of each account, and reserves the ids and names of
 * files that do not parse. Writing goes through one save function, which refuses to replace a file
 * that the store has not read or written itself; loading therefore has to come before accounts are
 * created or changed. Passwords and login signs are stored as libsodium hashes, and lookups by
 * name or sign scan the map.
 */
#include "sandbox/AccountStore.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sodium.h>

#include <cctype>
#include <charconv>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>

#include "cscommon/DurableFile.h"
#include "cscommon/Log.h"

namespace sandbox {

namespace {

constexpr std::size_t kMaxUserBytes = 64; // sixteen characters of any script
constexpr std::size_t kMinPasswordLength = 6;
constexpr std::size_t kMaxPasswordLength = 15;
constexpr std::size_t kMaxPlatformKey = 128;

// Covers the printable ASCII characters that are neither letters nor digits. Control bytes are not
// included, and bytes from 0x80 up do not match, so letters of other scripts pass.
bool isSpaceOrPunctuation(unsigned char c) {
    return c == 0x20 || (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

// Well-formed UTF-8: no stray continuation byte, no cut sequence, no overlong or surrogate form.
bool validUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        unsigned value = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The high bits of the lead byte tell how many continuation bytes follow; the remaining
        // bits start the value. A stray continuation byte (10xxxxxx) fits none of the patterns and
        // is refused.
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            value = lead & 0x07;
        } else {
            return false;
        }
        // The last byte needed is at i + extra, so this also keeps the loop below inside the text.
        if (i + extra >= text.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits. C3 A9 starts with 3 and becomes 3 * 64 + 0x29
            // = 0xE9.
            value = (value << 6) | (next & 0x3F);
        }
        // The smallest value that needs each length, indexed by the number of continuation bytes.
        // C0 AF decodes to 0x2F, below 0x80, so it is an overlong form and refused.
        static constexpr unsigned kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void writeString(Writer& w, const char* key, const std::string& value) {
    w.Key(key);
    w.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

void writeInt(Writer& w, const char* key, int value) {
    w.Key(key);
    w.Int(value);
}

// Encoded records are arbitrary bytes, which JSON text cannot carry as they are. The length macro
// counts a terminating zero: three bytes need 5 characters here and leave 4 after the resize.
std::string toBase64(const std::string& bytes) {
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1); // the terminating zero
    return out;
}

// Decoded data is shorter than its base64 text, so a buffer of the text's size is enough. With no
// characters to ignore and no end pointer given, a stray character fails the whole text.
std::optional<std::string> fromBase64(const std::string& text) {
    std::string out(text.size(), '\0');
    std::size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(),
                          nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
        return std::nullopt;
    }
    out.resize(length);
    return out;
}

// A number too large for an int counts as no int and gives the fallback, as a missing member does.
// A file written before a field existed therefore still loads.
int readInt(const rapidjson::Value& object, const char* key, int fallback = 0) {
    const auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : fallback;
}

std::string readString(const rapidjson::Value& object, const char* key) {
    const auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsString()
               ? std::string(it->value.GetString(), it->value.GetStringLength())
               : std::string();
}

} // namespace

// Equal accounts must give identical text, because saveIfChanged compares it: the fields come in a
// fixed order and the maps are sorted by key. A new field has to be added here and in
// accountFromJson, or it is lost at the next load.
std::string accountToJson(const Account& a) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    writeInt(w, "id", a.id);
    writeString(w, "user", a.user);
    writeString(w, "passwordHash", a.passwordHash);
    writeString(w, "loginSignHash", a.loginSignHash);
    w.Key("hasRole");
    w.Bool(a.hasRole);
    w.Key("role");
    w.StartObject();
    writeString(w, "name", a.role.name);
    writeInt(w, "sex", a.role.sex);
    writeInt(w, "level", a.role.level);
    writeInt(w, "exp", a.role.exp);
    writeInt(w, "copper", a.role.copper);
    writeInt(w, "ingots", a.role.ingots);
    writeInt(w, "stamina", a.role.stamina);
    writeInt(w, "vip", a.role.vip);
    writeString(w, "headIcon", a.role.headIcon);
    writeInt(w, "tieXueLing", a.role.tieXueLing);
    writeInt(w, "tiliInfo", a.role.tiliInfo);
    writeInt(w, "packCapacity", a.role.packCapacity);
    writeInt(w, "pveChapter", a.role.pveChapter);
    writeInt(w, "pveMission", a.role.pveMission);
    writeInt(w, "pveContacts", a.role.pveContacts);
    writeInt(w, "pveHits", a.role.pveHits);
    writeInt(w, "cardDuels", a.role.cardDuels);
    w.EndObject();
    w.Key("guides");
    w.StartArray();
    for (int id : a.guides) {
        w.Int(id);
    }
    w.EndArray();
    // Object names in JSON are strings, so the uid is written as text and turned back into a
    // number by readRecords.
    const auto writeRecords = [&w](const char* key, const std::map<int, std::string>& records) {
        w.Key(key);
        w.StartObject();
        for (const auto& [uid, bytes] : records) {
            const auto name = std::to_string(uid);
            w.Key(name.c_str());
            const auto text = toBase64(bytes);
            w.String(text.c_str());
        }
        w.EndObject();
    };
    writeRecords("heroes", a.heroes);
    writeRecords("goods", a.goods);
    writeInt(w, "nextHeroUid", a.nextHeroUid);
    writeInt(w, "nextGoodsUid", a.nextGoodsUid);
    w.Key("features");
    w.StartObject();
    for (const auto& [feature, values] : a.features) {
        w.Key(feature.c_str());
        w.StartObject();
        for (const auto& [key, value] : values) {
            writeString(w, key.c_str(), value);
        }
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
    return buffer.GetString();
}

// Only text that is not a JSON object, an unusable id or an empty user name rejects the account.
// Other members that are missing or of the wrong type fall back to defaults.
std::optional<Account> accountFromJson(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        return std::nullopt;
    }
    Account a;
    a.id = readInt(doc, "id");
    a.user = readString(doc, "user");
    a.passwordHash = readString(doc, "passwordHash");
    a.loginSignHash = readString(doc, "loginSignHash");
    if (const std::string clear = readString(doc, "loginSign"); !clear.empty() && a.loginSignHash.empty()) {
        a.loginSignHash = AccountStore::signHash(clear); // a file of an older sandbox kept the sign as sent
    }
    // Ids are handed out upward from the highest one on disk, so the highest an int holds is none.
    if (a.id <= 0 || a.id == std::numeric_limits<int>::max() || a.user.empty()) {
        return std::nullopt;
    }
    const auto hasRole = doc.FindMember("hasRole");
    a.hasRole = hasRole != doc.MemberEnd() && hasRole->value.IsBool() && hasRole->value.GetBool();
    const auto role = doc.FindMember("role");
    if (role != doc.MemberEnd() && role->value.IsObject()) {
        const auto& r = role->value;
        a.role.name = readString(r, "name");
        a.role.sex = readInt(r, "sex");
        a.role.level = readInt(r, "level", 1);
        a.role.exp = readInt(r, "exp");
        a.role.copper = readInt(r, "copper");
        a.role.ingots = readInt(r, "ingots");
        a.role.stamina = readInt(r, "stamina");
        a.role.vip = readInt(r, "vip");
        a.role.headIcon = readString(r, "headIcon");
        a.role.tieXueLing = readInt(r, "tieXueLing");
        a.role.tiliInfo = readInt(r, "tiliInfo");
        a.role.packCapacity = readInt(r, "packCapacity");
        a.role.pveChapter = readInt(r, "pveChapter");
        a.role.pveMission = readInt(r, "pveMission");
        a.role.pveContacts = readInt(r, "pveContacts");
        a.role.pveHits = readInt(r, "pveHits");
        a.role.cardDuels = readInt(r, "cardDuels");
    }
    const auto guides = doc.FindMember("guides");
    if (guides != doc.MemberEnd() && guides->value.IsArray()) {
        for (const auto& id : guides->value.GetArray()) {
            if (id.IsInt()) {
                a.guides.push_back(id.GetInt());
            }
        }
    }
    const auto readRecords = [&doc](const char* key, std::map<int, std::string>& records) {
        const auto it = doc.FindMember(key);
        if (it == doc.MemberEnd() || !it->value.IsObject()) {
            return;
        }
        for (const auto& entry : it->value.GetObject()) {
            if (!entry.value.IsString()) {
                continue;
            }
            // atoi gives 0 for a name that does not start with a number, and the test below drops
            // it. An entry that does not decode is skipped as well, without failing the account.
            const int uid = std::atoi(entry.name.GetString());
            if (auto bytes = fromBase64(entry.value.GetString()); bytes && uid > 0) {
                records[uid] = std::move(*bytes);
            }
        }
    };
    readRecords("heroes", a.heroes);
    readRecords("goods", a.goods);
    a.nextHeroUid = readInt(doc, "nextHeroUid", 1);
    a.nextGoodsUid = readInt(doc, "nextGoodsUid", 1);
    const auto features = doc.FindMember("features");
    if (features != doc.MemberEnd() && features->value.IsObject()) {
        for (const auto& section : features->value.GetObject()) {
            if (!section.value.IsObject()) {
                continue;
            }
            // Creates the section even when it turns out empty, so an empty section survives
            // saving and loading.
            auto& values = a.features[section.name.GetString()];
            for (const auto& value : section.value.GetObject()) {
                if (value.value.IsString()) {
                    values[value.name.GetString()] = value.value.GetString();
                }
            }
        }
    }
    return a;
}

// Remembers the folder and starts libsodium; no account is read until load(). sodium_init returns
// 1 when the library is already running, so only a negative result is a failure.
AccountStore::AccountStore(std::filesystem::path dataDir) : _dir(dataDir / "accounts") {
    if (sodium_init() < 0) {
        cscommon::logf("sandbox: the crypto library does not start");
    }
}

namespace {

// Stands between the old file name and the time stamp. load() recognises files set aside by it;
// with another mark, the ids and names held by existing ones would no longer be reserved.
constexpr const char* kDamagedMark = ".damaged-";

// The id a file name starts with ("10003.json", "10003.json.damaged-..."), or 0.
int idOfName(const std::string& name) {
    int id = 0;
    // Parsing stops at the first character that is not a digit, which has to be the dot. For a
    // name of digits alone, `end` points at the string's terminating zero, so the result is 0.
    const auto [end, failure] = std::from_chars(name.data(), name.data() + name.size(), id);
    return failure == std::errc() && end != name.data() && *end == '.' && id > 0 ? id : 0;
}

// The account name a damaged file still shows, or empty.
std::string salvageUser(const std::string& text) {
    // The file does not parse, so this is a plain text search. It relies on the compact form
    // accountToJson writes, with no space after the colon. The user comes second there, right
    // after the id, so a file cut off further on still shows it.
    static const std::string key = "\"user\":\"";
    const auto at = text.find(key);
    if (at == std::string::npos) {
        return {};
    }
    const auto start = at + key.size();
    const auto end = text.find('"', start);
    // A missing closing quote means the text was cut inside the name; part of a name is not
    // returned.
    if (end == std::string::npos || end - start > kMaxUserBytes) {
        return {};
    }
    return text.substr(start, end - start);
}

// UTC, with no character that a file name could not hold. The 16 characters and the terminating
// zero fit the buffer.
std::string nowStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

} // namespace

// A repeated load starts the three maps afresh but keeps _nextId and _blocked, so an id once
// handed out or blocked stays that way.
void AccountStore::load() {
    _accounts.clear();
    _onDisk.clear();
    _damaged.clear();
    std::error_code error;
    std::filesystem::create_directories(_dir, error);
    // The paths are gathered first because the loop below renames files in this folder, and
    // whether a running directory_iterator sees such changes is unspecified.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(_dir, error)) {
        files.push_back(entry.path());
    }
    for (const auto& path : files) {
        const std::string name = path.filename().string();
        if (name.find(kDamagedMark) != std::string::npos) {
            // Set aside at an earlier load: its id and its account name stay taken.
            if (const int id = idOfName(name); id > 0 && id < kFirstLordId) {
                // Ids from kFirstLordId up belong to createLord and do not move the counter. A
                // damaged 10003 below that limit raises _nextId to at least 10004, so its id is
                // not given to a new account.
                _nextId = std::max(_nextId, id + 1);
            }
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (const std::string user = salvageUser(text.str()); !user.empty()) {
                // emplace leaves an existing entry alone, while a file set aside in this run
                // overwrites it further down. The newly moved file is thus the one remembered for
                // a name, whichever is met first.
                _damaged.emplace(user, name);
            }
            continue;
        }
        if (path.extension() != ".json") {
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto account = accountFromJson(text.str());
        if (!account) {
            const std::string aside = name + kDamagedMark + nowStamp();
            // Renaming keeps the contents for a later repair. A successful rename also clears
            // `error`, so the tests of it below speak of this move alone.
            std::filesystem::rename(path, path.parent_path() / aside, error);
            const int id = idOfName(name);
            if (id > 0 && id < kFirstLordId) {
                _nextId = std::max(_nextId, id + 1);
            }
            const std::string user = salvageUser(text.str());
            if (!user.empty()) {
                _damaged[user] = aside;
            }
            cscommon::logf("sandbox: account file {} does not load; moved aside as {}{}", name,
                           error ? name + " (the move failed; it stays, and is not written over)" : aside,
                           user.empty() ? std::string() : ", account " + user);
            // The damaged file still has its ordinary name, so its id is blocked and save() will
            // not write over it. Where no user name could be read, the file name serves as the
            // key.
            if (error) {
                _damaged[user.empty() ? name : user] = name;
                _onDisk.erase(id);
                _blocked.insert(id);
            }
            continue;
        }
        // Keeps the counter above every loaded id below the lord range; a highest id of 41 makes
        // the next account at least 42.
        if (account->id < kFirstLordId) {
            _nextId = std::max(_nextId, account->id + 1);
        }
        const int id = account->id;
        // Made anew from the parsed account and not copied from the file, so that saveIfChanged
        // compares like with like and a mere difference in layout causes no write.
        _onDisk[id] = accountToJson(*account);
        _accounts.insert_or_assign(id, std::move(*account));
    }
}

// The limit counts bytes, not characters. An ordinary name may hold letters of any script but no
// ASCII punctuation: "red_fox" is refused there and accepted as a platform name.
bool AccountStore::validUserName(const std::string& user, AccountKind kind) {
    if (user.empty() || user.size() > kMaxUserBytes || !validUtf8(user)) {
        return false;
    }
    // Going byte by byte is enough: in valid UTF-8 all bytes of a multi-byte character are 0x80 or
    // higher, so none can be mistaken for a control or punctuation character.
    for (const char c : user) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return false;
        }
        // Platform ids are url-encoded and may carry a channel prefix: printable ASCII, no space.
        if (kind == AccountKind::Platform ? (byte == ' ' || byte > 0x7E) : isSpaceOrPunctuation(byte)) {
            return false;
        }
    }
    return true;
}

// A platform key may hold any bytes, up to 128 of them; an ordinary password is 6 to 15 letters
// and digits.
bool AccountStore::validPassword(const std::string& password, AccountKind kind) {
    if (kind == AccountKind::Platform) {
        return !password.empty() && password.size() <= kMaxPlatformKey;
    }
    if (password.size() < kMinPasswordLength || password.size() > kMaxPasswordLength) {
        return false;
    }
    for (const char c : password) {
        // isalnum is undefined for negative values, which a plain char above 0x7F can have; hence
        // the cast.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// An empty sign gives an empty hash and not the digest of nothing, so "no login yet" stays
// distinct from any real sign. Otherwise the result is 64 hex digits. Changing the hash would
// invalidate each stored loginSignHash.
std::string AccountStore::signHash(const std::string& sign) {
    if (sign.empty()) {
        return {};
    }
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof(digest), reinterpret_cast<const unsigned char*>(sign.data()),
                       sign.size(), nullptr, 0);
    char hex[sizeof(digest) * 2 + 1];
    sodium_bin2hex(hex, sizeof(hex), digest, sizeof(digest));
    return hex;
}

// An account without a login has an empty hash and matches nothing, not even an empty sign. The
// sizes are compared first because sodium_memcmp reads the same number of bytes from both; its
// running time does not tell where they differ.
bool AccountStore::signMatches(const std::string& hash, const std::string& sign) {
    const std::string given = signHash(sign);
    return !hash.empty() && given.size() == hash.size() &&
           sodium_memcmp(given.data(), hash.data(), hash.size()) == 0;
}

// 24 random bytes from libsodium's generator, written as 48 hex digits.
std::string AccountStore::randomToken() {
    unsigned char bytes[24];
    randombytes_buf(bytes, sizeof(bytes));
    char hex[sizeof(bytes) * 2 + 1];
    sodium_bin2hex(hex, sizeof(hex), bytes, sizeof(bytes));
    return hex;
}

// The cheap checks come before hashPassword, which is slow by design, so a refused name costs no
// hashing. addAccount repeats them and so does not depend on its caller for them.
RegisterResult AccountStore::registerAccount(const std::string& user, const std::string& password,
                                             AccountKind kind) {
    if (!validUserName(user, kind)) {
        return RegisterResult::BadName;
    }
    if (!validPassword(password, kind)) {
        return RegisterResult::BadPassword;
    }
    // The name of a damaged account stays taken, or someone else could register it while the file
    // waits for repair.
    if (findByUser(user) || _damaged.count(user)) {
        return RegisterResult::NameTaken;
    }
    return addAccount(user, password, hashPassword(password), kind);
}

// The result holds the random salt and the cost settings along with the hash, so checking needs
// nothing else, and hashing a password twice gives two different strings. It is empty when hashing
// fails, for example for lack of memory.
std::string AccountStore::hashPassword(const std::string& password) {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return {};
    }
    return hash;
}

bool AccountStore::passwordMatches(const std::string& hash, const std::string& password) {
    return !hash.empty() && crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// The password is only checked against the rules here; what gets stored is `hash`. The caller must
// have made it from this same password, as nothing here compares the two.
RegisterResult AccountStore::addAccount(const std::string& user, const std::string& password,
                                        const std::string& hash, AccountKind kind) {
    if (!validUserName(user, kind)) {
        return RegisterResult::BadName;
    }
    if (!validPassword(password, kind)) {
        return RegisterResult::BadPassword;
    }
    if (findByUser(user) || _damaged.count(user)) {
        return RegisterResult::NameTaken;
    }
    // An empty hash means hashPassword failed. Ordinary ids stop below kFirstLordId; once the
    // counter reaches it, registration fails and does not run into the lords' range.
    if (hash.empty() || _nextId >= kFirstLordId) {
        return RegisterResult::StorageFailed;
    }
    Account account;
    account.id = _nextId;
    account.user = user;
    account.passwordHash = hash;
    // The file is written before the counter and the map change. If that fails, memory is as it
    // was and the same id is used for the next attempt.
    if (!save(account)) {
        return RegisterResult::StorageFailed;
    }
    ++_nextId;
    _accounts.emplace(account.id, std::move(account));
    return RegisterResult::Created;
}

// Gives the file name that load() noted for this user, or an empty string if there is none.
std::string AccountStore::damagedFileOf(const std::string& user) const {
    const auto it = _damaged.find(user);
    return it == _damaged.end() ? std::string() : it->second;
}

// The caller picks the id, which must be kFirstLordId or higher. Null means that the id or name is
// in use or the file could not be written. The password hash stays empty, so checkPassword refuses
// the account whatever password is given.
Account* AccountStore::createLord(int id, const std::string& user) {
    if (id < kFirstLordId || _accounts.count(id) || findByUser(user)) {
        return nullptr;
    }
    Account account;
    account.id = id;
    account.user = user;
    if (!save(account)) {
        return nullptr;
    }
    return &_accounts.emplace(id, std::move(account)).first->second;
}

// An unknown user, an account without a password and a wrong password all give the same null, so
// the caller cannot tell them apart.
Account* AccountStore::checkPassword(const std::string& user, const std::string& password) {
    Account* account = findByUser(user);
    if (!account || account->passwordHash.empty()) {
        return nullptr;
    }
    if (crypto_pwhash_str_verify(account->passwordHash.c_str(), password.data(), password.size()) != 0) {
        return nullptr;
    }
    return account;
}

// Names compare byte for byte, so "Fox" and "fox" are two accounts.
Account* AccountStore::findByUser(const std::string& user) {
    for (auto& [id, account] : _accounts) {
        if (account.user == user) {
            return &account;
        }
    }
    return nullptr;
}

Account* AccountStore::findBySign(const std::string& sign) {
    if (sign.empty()) {
        return nullptr;
    }
    // The map is keyed by id, so each account is tried in turn; those that have not logged in have
    // an empty hash and cannot match.
    for (auto& [id, account] : _accounts) {
        if (signMatches(account.loginSignHash, sign)) {
            return &account;
        }
    }
    return nullptr;
}

Account* AccountStore::findById(int id) {
    const auto it = _accounts.find(id);
    return it == _accounts.end() ? nullptr : &it->second;
}

// Returns the sign in clear, while the account keeps its hash, so it cannot be read back later.
// The new hash replaces the old one, and a sign from an earlier login stops matching.
std::string AccountStore::issueSign(Account& account) {
    std::string sign = randomToken();
    account.loginSignHash = signHash(sign);
    save(account);
    return sign;
}

// Writes the account only if its file is this store's to replace. The two refusals come before the
// text is built, and false leaves both the file and _onDisk untouched.
bool AccountStore::save(const Account& account) {
    if (_blocked.count(account.id)) {
        cscommon::logf("sandbox: account {} is not saved over a damaged file", account.id);
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(_dir, error);
    const auto path = _dir / (std::to_string(account.id) + ".json");
    // _onDisk has an entry for each id this store has read or written. A new account has neither
    // entry nor file and passes; a file without an entry stops the save.
    if (!_onDisk.count(account.id) && std::filesystem::exists(path, error)) {
        // A file this store never read (it appeared later, or did not load): not ours to replace.
        cscommon::logf("sandbox: account {} is not saved over a file it did not read", account.id);
        return false;
    }
    std::string text = accountToJson(account);
    if (!cscommon::replaceFileDurably(path, text)) {
        cscommon::logf("sandbox: account {} could not be saved", account.id);
        return false;
    }
    // Updated only after the write has succeeded. After a failure the old text stays, so
    // saveIfChanged still sees a difference and tries again.
    _onDisk[account.id] = std::move(text);
    return true;
}

// Compares with the text last read or written, not with the file itself, so an unchanged account
// costs no disk access. True means that there was nothing to write or that the write succeeded.
bool AccountStore::saveIfChanged(const Account& account) {
    const auto known = _onDisk.find(account.id);
    if (known != _onDisk.end() && known->second == accountToJson(account)) {
        return true;
    }
    return save(account);
}

} // namespace sandbox
