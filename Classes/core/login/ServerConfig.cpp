/*
 * Keeps the login data in memory and mirrors it in an XML file under the writable path: login
 * sign, user id name, default server and server list. The constructor settles the web login
 * address and reads the file; after that each save changes the members first and then has editFile
 * rewrite the file. Signs go through protectSign on the way out and unprotectSign on the way in,
 * so the members hold the usable form. readFile does not load the server list, which comes from
 * saveServerInfos.
 */
#include "core/login/ServerConfig.h"

#include <tinyxml2.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "core/AtomicFile.h"
#include "core/Singleton.h"
#include "core/WritablePath.h"
#include "core/login/SignProtector.h"
#include "cscommon/Log.h"
#include "cscommon/table/XmlTable.h"
#include "data/ClientContent.h"

namespace {

constexpr const char* kDefaultWebLogin = "http://127.0.0.1:8700/login.php";

std::string& webLoginOverride() {
    static std::string url;
    return url;
}

std::string& accountCheck() {
    static std::string url = "http://127.0.0.1:8700/YJSdkLogin.php";
    return url;
}

// Cleared first, because a failed load can leave remains in the document. The root element is what
// editFile's callers hang their elements on.
void newDocument(tinyxml2::XMLDocument& doc) {
    doc.Clear();
    doc.InsertEndChild(doc.NewDeclaration());
    doc.InsertEndChild(doc.NewElement("root"));
}

// Gives the existing element or adds one, so saving the same value again changes it in place and
// does not pile up copies.
tinyxml2::XMLElement* childOf(tinyxml2::XMLElement* root, const char* name) {
    tinyxml2::XMLElement* element = root->FirstChildElement(name);
    return element ? element : root->InsertNewChildElement(name);
}

// The seven attributes of a server record; the sign protected.
void saveServerInfo(const ServerInfo& server, tinyxml2::XMLElement* element) {
    element->SetAttribute("index", server.index);
    element->SetAttribute("ip", server.ip.c_str());
    element->SetAttribute("port", server.port);
    element->SetAttribute("name", server.name.c_str());
    element->SetAttribute("sign", core::protectSign(server.sign).c_str());
    element->SetAttribute("loginTime", server.loginTime.c_str());
    element->SetAttribute("state", server.state);
}

// A missing attribute and text that does not start with a number both give 0.
int intOf(const tinyxml2::XMLElement* element, const char* name) {
    const char* text = element->Attribute(name);
    return text ? std::atoi(text) : 0;
}

// The null check is needed because a std::string must not be built from a null pointer.
std::string textOf(const tinyxml2::XMLElement* element, const char* name) {
    const char* text = element->Attribute(name);
    return text ? text : "";
}

// The file's elements, each null when absent or for a null argument.
tinyxml2::XMLElement* getXMLRootElem(tinyxml2::XMLDocument& doc) {
    return doc.RootElement();
}
tinyxml2::XMLElement* namedChild(tinyxml2::XMLElement* root, const char* name) {
    return root ? root->FirstChildElement(name) : nullptr;
}
tinyxml2::XMLElement* getLoginSignElem(tinyxml2::XMLElement* root) {
    return namedChild(root, "LoginSign");
}
tinyxml2::XMLElement* getUserIDNameElem(tinyxml2::XMLElement* root) {
    return namedChild(root, "UserIDName");
}
tinyxml2::XMLElement* getDefaulServerElem(tinyxml2::XMLElement* root) {
    return namedChild(root, "DefaultServer");
}
// The "node" of a server list with that index, or null.
tinyxml2::XMLElement* getServerElem(int index, tinyxml2::XMLElement* serverRoot) {
    if (!serverRoot) return nullptr;
    for (auto* e = serverRoot->FirstChildElement("node"); e; e = e->NextSiblingElement("node"))
        if (intOf(e, "index") == index) return e;
    return nullptr;
}

// The default server of the file: only a record with an address counts.
std::optional<ServerInfo> getDefaultServerFromXML(tinyxml2::XMLElement* root) {
    const tinyxml2::XMLElement* server = getDefaulServerElem(root);
    // Without both attributes there is no default server, and getDefaultServer falls back to the
    // server list.
    if (!server || !server->Attribute("ip") || !server->Attribute("port")) return std::nullopt;
    ServerInfo info;
    info.ip = textOf(server, "ip");
    info.port = intOf(server, "port");
    info.index = intOf(server, "index");
    info.name = textOf(server, "name");
    info.sign = core::unprotectSign(textOf(server, "sign"));
    info.loginTime = textOf(server, "loginTime");
    info.state = intOf(server, "state");
    return info;
}

// Servers without a login time must come last in an ascending sort, so an empty, zero or
// non-numeric time becomes the largest int: "5" gives 5, "" gives INT_MAX.
int loginTimeKey(const ServerInfo& server) {
    const int time = std::atoi(server.loginTime.c_str());
    return server.loginTime.empty() || time == 0 ? INT_MAX : time;
}

} // namespace

ServerConfig* ServerConfig::getInstance() {
    if (!Singleton<ServerConfig>::exists()) {
        // The constructor needs the content files, so the object is made here and handed to
        // Singleton, which owns it until destroy.
        Singleton<ServerConfig>::adopt(std::make_unique<ServerConfig>(clientContent()));
    }
    return Singleton<ServerConfig>::peekInstance();
}

void ServerConfig::destroy() {
    Singleton<ServerConfig>::destroy();
}

// The override is kept apart from the store, so it also works when set before the store exists; a
// store already made is updated at once. An empty url drops the override for stores made later but
// leaves the address of the present one.
void ServerConfig::setWebLoginUrlOverride(std::string url) {
    webLoginOverride() = std::move(url);
    if (ServerConfig* store = Singleton<ServerConfig>::peekInstance(); store && !webLoginOverride().empty()) {
        store->_webLoginUrl = webLoginOverride();
    }
}

void ServerConfig::setAccountCheckUrl(std::string url) {
    accountCheck() = std::move(url);
}

const std::string& ServerConfig::accountCheckUrl() {
    return accountCheck();
}

// The web login address is settled in three steps, each beating the one before: the built-in
// default, the "value" of the configuration row if it has one, and an override that is not empty.
ServerConfig::ServerConfig(const cscommon::ContentFiles& content)
    : _filePath(core::writablePath() / "ServerCfg.xml"), _webLoginUrl(kDefaultWebLogin) {
    cscommon::XmlTable table = cscommon::XmlTable::open(content, "config/serverConfig.xml");
    if (const cscommon::XmlRow row = table.child("webLoginIp"); row && row.has("value")) {
        _webLoginUrl = row.text("value");
    }
    if (!webLoginOverride().empty()) {
        _webLoginUrl = webLoginOverride();
    }
    readFile();
}

void ServerConfig::readFile() {
    tinyxml2::XMLDocument doc;
    if (!core::loadXmlFile(_filePath, doc)) {
        // Missing, empty, damaged or without a root: start again with an empty file.
        std::error_code error;
        // Separates a first start, where there is simply no file, from a file that is there but
        // cannot be used. The calls with an error_code report trouble through it instead of
        // throwing.
        if (std::filesystem::exists(_filePath, error)) {
            // Kept for a look, under a name that says why; only this file is made anew.
            const std::time_t now = std::time(nullptr);
            // The time in the name keeps copies set aside at different moments apart.
            const auto aside = _filePath.string() + ".damaged-" + std::to_string(now);
            std::filesystem::rename(_filePath, aside, error);
            cscommon::logf("server list: {} was damaged; set aside as {} and made anew",
                           _filePath.filename().string(), std::filesystem::path(aside).filename().string());
            _setAside = true;
            // Noted for the message that tellOfSetAsideFiles shows the player.
            core::noteSetAside(core::SavedFile::ServerList);
        }
        newDocument(doc);
        if (!core::saveXmlAtomically(doc, _filePath)) {
            cscommon::logf("server list: {} cannot be written; nothing is remembered", _filePath.string());
        }
        // Nothing was read, so sign, name and default server keep their initial values.
        return;
    }
    tinyxml2::XMLElement* root = getXMLRootElem(doc);
    if (const auto* sign = getLoginSignElem(root)) {
        _loginSign = core::unprotectSign(textOf(sign, "value"));
    }
    if (const auto* name = getUserIDNameElem(root)) {
        _userIDName = textOf(name, "value");
    }
    if (auto info = getDefaultServerFromXML(root)) {
        defaultServer = std::move(info);
    }
}

// Loads the file anew for each edit, so the parts that change does not touch are carried over. A
// file that cannot be loaded is replaced by an empty document, which gives change a root to work
// on. A failed write is only logged: the members keep the new value for this run, but it is not
// there at the next start.
template <class Change> void ServerConfig::editFile(Change change) {
    tinyxml2::XMLDocument doc;
    if (!core::loadXmlFile(_filePath, doc)) {
        newDocument(doc);
    }
    change(doc.RootElement());
    if (!core::saveXmlAtomically(doc, _filePath)) {
        cscommon::logf("server list: {} cannot be written", _filePath.string());
    }
}

// The pointer leads into this object and is null when there is neither a default nor a list. One
// taken from the list must not be kept across saveServerInfos, which clears that list.
ServerInfo* ServerConfig::getDefaultServer() {
    if (!defaultServer) {
        return serverInfos.empty() ? nullptr : &serverInfos.begin()->second;
    }
    // Matches by name and refreshes only the state, in memory: a default stored with state 3 whose
    // name is listed with state 1 is returned with state 1.
    for (const auto& [index, server] : serverInfos) {
        if (server.name == defaultServer->name) {
            defaultServer->state = server.state;
            break;
        }
    }
    return &*defaultServer;
}

void ServerConfig::saveLoginSign(const std::string& sign) {
    _loginSign = sign;
    editFile([&](tinyxml2::XMLElement* root) {
        childOf(root, "LoginSign")->SetAttribute("value", core::protectSign(sign).c_str());
    });
}

void ServerConfig::saveUserIDName(const std::string& name) {
    _userIDName = name;
    editFile([&](tinyxml2::XMLElement* root) {
        childOf(root, "UserIDName")->SetAttribute("value", name.c_str());
    });
}

void ServerConfig::saveDefaultServer(const ServerInfo& server) {
    // The index kept here is what saveServerInfos later uses to find this server in a newer list.
    defaultServer = server;
    editFile([&](tinyxml2::XMLElement* root) { saveServerInfo(server, childOf(root, "DefaultServer")); });
}

// Sorts by the lesser key first and by state second; the stable second sort keeps the login-time
// order among equal states. State 2 with time 5, state 1 without a time and state 1 with time 9
// end as 1 with 9, 1 without, 2 with 5.
void ServerConfig::sortServer(std::vector<ServerInfo>& servers) {
    std::stable_sort(servers.begin(), servers.end(), [](const ServerInfo& a, const ServerInfo& b) {
        return loginTimeKey(a) < loginTimeKey(b);
    });
    std::stable_sort(servers.begin(), servers.end(),
                     [](const ServerInfo& a, const ServerInfo& b) { return a.state < b.state; });
}

void ServerConfig::saveServerInfos(std::vector<ServerInfo>& servers) {
    // An empty list is ignored, so the servers known so far stay in memory and in the file.
    if (servers.empty()) {
        return;
    }
    // Reorders the caller's own vector as well, and the nodes in the file follow this order.
    sortServer(servers);
    serverInfos.clear();
    for (const auto& server : servers) {
        // Of two records with the same index, the first after sorting stays in the map.
        serverInfos.try_emplace(server.index, server);
    }
    // The default server is the one of the same index in the newest list: its address may have moved since
    // it was stored (a local server on other ports), and an old address leads nowhere.
    bool defaultMoved = false;
    if (defaultServer) {
        if (const auto it = serverInfos.find(defaultServer->index); it != serverInfos.end()) {
            const ServerInfo& now = it->second;
            ServerInfo& stored = *defaultServer;
            // Compared before the copy below, as afterwards nothing would differ. A default with
            // index 3 and port 9000 takes port 9100 when the new list has that for index 3, and
            // defaultMoved becomes true. Sign and login time are left out of both, so the stored
            // ones stay.
            defaultMoved = stored.ip != now.ip || stored.port != now.port || stored.name != now.name ||
                           stored.state != now.state;
            stored.ip = now.ip;
            stored.port = now.port;
            stored.name = now.name;
            stored.state = now.state;
        }
    }
    editFile([&](tinyxml2::XMLElement* root) {
        tinyxml2::XMLElement* list = childOf(root, "ServerRoot"); // getServerRootElem, made when absent
        // The old nodes go first, so servers missing from the new list do not linger in the file.
        list->DeleteChildren();
        for (const auto& server : servers) {
            // The list was just emptied, so a node is found only for an index already written in
            // this loop; it is then overwritten and no second one is added.
            tinyxml2::XMLElement* node = getServerElem(server.index, list);
            saveServerInfo(server, node ? node : list->InsertNewChildElement("node"));
        }
        // Done inside the same edit, so the list and the moved default reach the disk in one
        // write.
        if (defaultMoved) {
            saveServerInfo(*defaultServer, childOf(root, "DefaultServer"));
        }
    });
}
