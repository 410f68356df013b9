#include "core/login/WebLoginReply.h"

#include <rapidjson/document.h>

#include <charconv>
#include <optional>

#include "cscommon/Log.h"

namespace {

// The JSON reader descends one call per nesting level, so a reply nested beyond any real one is refused
// before it could exhaust the stack. Ours are three deep.
constexpr int kMaxNesting = 32;
// A list longer than any real one is cut: it is shown and stored whole.
constexpr std::size_t kMaxServers = 200;
constexpr std::size_t kMaxHostLength = 253;
constexpr rapidjson::SizeType kMaxNameBytes = 64;
constexpr int kMaxPort = 65535;

bool nestsTooDeep(std::string_view body) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : body) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxNesting) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// A JSON value that is a decimal text or a whole number; 0 otherwise. Text is read like atoi (leading
// blanks and a sign, digits up to the first other character) but one out of the int range reads 0.
int intOf(const rapidjson::Value& object, const char* key) {
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd()) {
        return 0;
    }
    if (it->value.IsString()) {
        std::string_view text(it->value.GetString(), it->value.GetStringLength());
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
            text.remove_prefix(1);
        }
        if (!text.empty() && text.front() == '+') {
            text.remove_prefix(1);
        }
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() ? value : 0;
    }
    return it->value.IsInt() ? it->value.GetInt() : 0;
}

std::string textOf(const rapidjson::Value& object, const char* key) {
    const auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

// A whole number, given as a number or as decimal text, or nothing.
std::optional<int> wholeOf(const rapidjson::Value& object, const char* key) {
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd()) {
        return std::nullopt;
    }
    if (it->value.IsInt()) {
        return it->value.GetInt();
    }
    if (!it->value.IsString()) {
        return std::nullopt;
    }
    const std::string_view text(it->value.GetString(), it->value.GetStringLength());
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// A host name or address: printable, without blanks, of a length a host can have.
bool plausibleHost(const std::string& host) {
    if (host.empty() || host.size() > kMaxHostLength) {
        return false;
    }
    for (const char c : host) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 0x7F || c == '/' || c == '\\' || c == '@') {
            return false;
        }
    }
    return true;
}

// Why an entry of the list is not a server the player can pick, or null when it is one.
const char* whyUnfit(const rapidjson::Value& entry) {
    if (!entry.IsObject()) {
        return "not an object";
    }
    const auto index = wholeOf(entry, "index");
    if (!index || *index < 0) {
        return "no whole, non-negative index";
    }
    const auto ip = entry.FindMember("ip");
    if (ip == entry.MemberEnd() || !ip->value.IsString() ||
        !plausibleHost(std::string(ip->value.GetString(), ip->value.GetStringLength()))) {
        return "no address";
    }
    const auto port = wholeOf(entry, "port");
    if (!port || *port < 1 || *port > kMaxPort) {
        return "no port from 1 to 65535";
    }
    const auto name = entry.FindMember("name");
    if (name == entry.MemberEnd() || !name->value.IsString() || name->value.GetStringLength() == 0 ||
        name->value.GetStringLength() > kMaxNameBytes) {
        return "no name";
    }
    if (entry.HasMember("state")) {
        const auto state = wholeOf(entry, "state");
        if (!state || *state < ServerInfo::New || *state > ServerInfo::Closed) {
            return "a state that is none of new, normal and closed";
        }
    }
    return nullptr;
}

ServerInfo serverOf(const rapidjson::Value& entry) {
    ServerInfo server;
    server.index = intOf(entry, "index");
    server.ip = textOf(entry, "ip");
    server.port = intOf(entry, "port");
    server.name = textOf(entry, "name");
    server.state = intOf(entry, "state");
    if (const auto time = entry.FindMember("loginTime"); time != entry.MemberEnd()) {
        server.loginTime = time->value.IsString() ? textOf(entry, "loginTime")
                           : time->value.IsInt()  ? std::to_string(time->value.GetInt())
                                                  : "";
    }
    return server;
}

} // namespace

WebLoginReply WebLoginReply::parse(std::string_view body) {
    WebLoginReply reply;
    if (nestsTooDeep(body)) {
        return reply;
    }
    rapidjson::Document doc;
    doc.Parse(body.data(), body.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        return reply;
    }
    const auto recode = doc.FindMember("recode");
    if (recode == doc.MemberEnd() || !recode->value.IsInt()) {
        reply.shape = NoCode;
        return reply;
    }
    reply.recode = recode->value.GetInt();
    if (reply.recode != 0) {
        reply.shape = Refused;
        reply.error = textOf(doc, "error");
        return reply;
    }
    reply.shape = Accepted;
    if (const auto sign = doc.FindMember("userLoginSign");
        sign != doc.MemberEnd() && sign->value.IsString()) {
        reply.loginSign = textOf(doc, "userLoginSign");
    }
    if (const auto list = doc.FindMember("server"); list != doc.MemberEnd() && list->value.IsArray()) {
        std::vector<ServerInfo>& servers = reply.servers.emplace();
        std::size_t position = 0;
        for (const auto& entry : list->value.GetArray()) {
            if (servers.size() == kMaxServers) {
                cscommon::logf("login: the server list is cut at {} of its {} entries", kMaxServers,
                               list->value.Size());
                break;
            }
            if (const char* why = whyUnfit(entry)) {
                cscommon::logf("login: server entry {} left out: {}", position, why);
            } else {
                servers.push_back(serverOf(entry));
            }
            ++position;
        }
    }
    return reply;
}
