#include "core/login/WebLoginReply.h"

#include <rapidjson/document.h>

#include <charconv>

namespace {

// The JSON reader descends one call per nesting level, so a reply nested beyond any real one is refused
// before it could exhaust the stack. Ours are three deep.
constexpr int kMaxNesting = 32;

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
        for (const auto& entry : list->value.GetArray()) {
            if (entry.IsObject() && entry.HasMember("index") && entry.HasMember("ip") &&
                entry.HasMember("port") && entry.HasMember("name")) {
                servers.push_back(serverOf(entry));
            }
        }
    }
    return reply;
}
