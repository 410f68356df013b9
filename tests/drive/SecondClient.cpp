/*
 * Talks to the sandbox's game server over a loopback TCP socket, taking the login sign straight
 * from the account store in the same process. Received bytes gather in _buffer, readFrame cuts
 * whole frames from it, and keep files them as chat lines, mail titles or fight messages. Both the
 * login's readType and the regular poll go through that path, so a notice that arrives between two
 * login answers is still recorded. A login must succeed before anything can be sent; without an
 * open socket the senders return false with an error.
 */
#include "SecondClient.h"

#include "cscommon/MessageType.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Account.h"
#include "sandbox/AccountStore.h"
#include "sandbox/Sandbox.h"
#include "sandbox/World.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <mutex>

namespace drive {
namespace {

constexpr int kHeaderBytes = 8;
constexpr int kMaxFrameBytes = 1 << 20;
// A login answer comes at once from the sandbox in this process; only a broken one uses this up.
constexpr int kAnswerMs = 10000;
constexpr int kFramesSkipped = 200;

// Lowest byte first: 2C 01 00 00 gives 0x2C + (0x01 << 8) = 300. The step through unsigned char
// keeps a byte of 0x80 or more from sign-extending and setting the higher bits. The caller makes
// sure four bytes stand at `at`.
std::int32_t int32At(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return static_cast<std::int32_t>(value);
}

// Type in bytes 0 to 3, length in 4 to 7, in the order int32At reads. The length counts the
// payload alone, without these eight bytes.
std::string header(int type, int length) {
    std::string h(kHeaderBytes, '\0');
    for (int i = 0; i < 4; ++i) {
        h[static_cast<std::size_t>(i)] =
            static_cast<char>((static_cast<std::uint32_t>(type) >> (8 * i)) & 0xFF);
        h[4 + static_cast<std::size_t>(i)] =
            static_cast<char>((static_cast<std::uint32_t>(length) >> (8 * i)) & 0xFF);
    }
    return h;
}

} // namespace

SecondClient::~SecondClient() {
    closeSocket();
}

// May be called again on a closed client. The buffer goes too, or half a frame from the old
// connection would be read as the start of the next one's first frame.
void SecondClient::closeSocket() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    _buffer.clear();
}

bool SecondClient::login(sandbox::Sandbox& server, const std::string& user, std::string& error) {
    _server = &server;
    _user = user;
    _heard.clear();
    return loginAs(user, error);
}

// Logs in with two exchanges: the check sends the sign and gets a guid, then the login sends both
// back. A failure after the socket is opened closes it again, so loggedIn() holds only after a
// full login.
bool SecondClient::loginAs(const std::string& user, std::string& error) {
    closeSocket();
    sandbox::Sandbox& server = *_server;
    std::string sign;
    {
        // The world's mutex covers the account lookup and the new sign, and is released at the end
        // of this block, before the blocking exchange with the server.
        sandbox::World& world = server.world();
        std::lock_guard lock(world.mutex());
        sandbox::Account* account = world.accounts().findByUser(user);
        if (!account || !account->hasRole) {
            error = "the sandbox has no account " + user + " with a role (put tests/journeys/accounts/" +
                    user + ".json in place)";
            return false;
        }
        sign = world.accounts().issueSign(*account);
        _self = account->id;
    }
    _fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<unsigned short>(server.gamePort()));
    if (_fd < 0 || ::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        closeSocket();
        error = "the second player could not reach the game server";
        return false;
    }
    LoginMsg check;
    check.set_type(LoginMsg_Type_CHECK_EXIST);
    check.set_uuid(sign);
    std::string payload;
    LoginMsg answer;
    if (!sendFrame(static_cast<int>(cscommon::MessageType::Login), check.SerializeAsString()) ||
        !readType(static_cast<int>(cscommon::MessageType::Login), payload) ||
        !answer.ParseFromString(payload) || answer.type() != LoginMsg_Type_CHECK_EXIST) {
        closeSocket();
        error = "the game server did not let " + user + " check in";
        return false;
    }
    LoginMsg enter;
    enter.set_type(LoginMsg_Type_LOGIN);
    enter.set_uuid(sign);
    enter.set_guid(answer.guid());
    if (!sendFrame(static_cast<int>(cscommon::MessageType::Login), enter.SerializeAsString()) ||
        !readType(static_cast<int>(cscommon::MessageType::Login), payload) ||
        !answer.ParseFromString(payload) || answer.type() != LoginMsg_Type_OK) {
        closeSocket();
        error = "the game server refused " + user + ": " + answer.errormsg();
        return false;
    }
    return true;
}

// MSG_NOSIGNAL turns a connection closed by the server into a false return instead of a SIGPIPE
// that would end the process. A partly sent frame counts as a failure too.
bool SecondClient::sendFrame(int type, const std::string& payload) {
    if (_fd < 0) return false;
    const std::string bytes = header(type, static_cast<int>(payload.size())) + payload;
    return ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// Hands out one whole frame, from the buffer if it already holds one, otherwise after reading
// more. `waitMs` is a deadline for the whole call, not for each read, and the outputs are set only
// when it returns true.
bool SecondClient::readFrame(int waitMs, int& type, std::string& payload) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (_buffer.size() >= kHeaderBytes) {
            const int length = int32At(_buffer, 4);
            // Checked before the cast below, where a negative length would become a huge size that
            // the buffer never reaches.
            if (length < 0 || length > kMaxFrameBytes) {
                closeSocket(); // not our protocol any more
                return false;
            }
            // With a length of 300 the buffer must hold 308 bytes. Fewer means reading on, and
            // anything beyond them stays for the next call.
            if (_buffer.size() >= static_cast<std::size_t>(kHeaderBytes) + static_cast<std::size_t>(length)) {
                type = int32At(_buffer, 0);
                payload = _buffer.substr(kHeaderBytes, static_cast<std::size_t>(length));
                _buffer.erase(0, static_cast<std::size_t>(kHeaderBytes) + static_cast<std::size_t>(length));
                return true;
            }
        }
        if (_fd < 0) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd pfd{_fd, POLLIN, 0};
        // The clamp to 0 matters because a negative timeout makes ::poll wait without limit. With
        // 0 it still reports bytes that are already there. The :: is needed, as the plain name
        // would find the member poll().
        if (::poll(&pfd, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0) <= 0) return false;
        char chunk[4096];
        const ssize_t got = ::recv(_fd, chunk, sizeof chunk, 0);
        if (got <= 0) {
            closeSocket(); // the server ended the connection
            return false;
        }
        _buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

// The wait starts anew for every frame, so the count of skipped frames is what ends the loop when
// other messages keep coming.
bool SecondClient::readType(int type, std::string& payload) {
    for (int i = 0; i < kFramesSkipped; ++i) {
        int got = -1;
        if (!readFrame(kAnswerMs, got, payload)) return false;
        if (got == type) return true;
        keep(got, payload);
    }
    return false;
}

// Chat other than notices, mail other than additions, messages that do not parse and other types
// are dropped silently.
void SecondClient::keep(int type, const std::string& payload) {
    if (type == static_cast<int>(cscommon::MessageType::PvpBattle)) {
        keepArena(payload);
        return;
    }
    if (type == static_cast<int>(cscommon::MessageType::QualiyingBattle)) {
        keepRoom(payload);
        return;
    }
    if (type == static_cast<int>(cscommon::MessageType::Mail)) {
        MailMsg mail;
        if (!mail.ParseFromString(payload) || mail.type() != MailMsg_Type_NOTICE_ADD) return;
        for (const auto& entry : mail.mails())
            _mailTitles.push_back(entry.title());
        return;
    }
    if (type != static_cast<int>(cscommon::MessageType::Chat)) return;
    ChatMsg msg;
    if (!msg.ParseFromString(payload) || msg.type() != ChatMsg_Type_Notice) return;
    for (const auto& line : msg.chatinfo())
        _heard.push_back({line.sendrolename(), line.sendmsg()});
}

// Ends at the first moment no whole frame is ready; a partial one stays in _buffer and is
// completed by a later call.
void SecondClient::poll() {
    int type = -1;
    std::string payload;
    while (readFrame(0, type, payload))
        keep(type, payload);
}

// True means only that the socket took the whole frame; no answer is awaited. The same goes for
// the two requests below.
bool SecondClient::say(const std::string& text, std::string& error) {
    ChatMsg msg;
    msg.set_type(ChatMsg_Type_PushMsg);
    auto* line = msg.add_chatinfo();
    line->set_chattype(ChatMsg_ChatType_World);
    line->set_sendmsg(text);
    if (sendFrame(static_cast<int>(cscommon::MessageType::Chat), msg.SerializeAsString())) return true;
    error = "the second player is not logged in (sandbox second NAME first)";
    return false;
}

bool SecondClient::befriend(int roleId, std::string& error) {
    FriendMsg msg;
    msg.set_type(FriendMsg_Type_add);
    msg.set_friendid(roleId);
    if (sendFrame(static_cast<int>(cscommon::MessageType::Friend), msg.SerializeAsString())) return true;
    error = "the second player is not logged in (sandbox second NAME first)";
    return false;
}

bool SecondClient::inviteToDuel(int roleId, std::string& error) {
    FriendMsg msg;
    msg.set_type(FriendMsg_Type_sponsorFight);
    msg.set_pktype(FriendMsg_PkType_pk);
    msg.add_fightlist()->set_id(roleId);
    if (sendFrame(static_cast<int>(cscommon::MessageType::Friend), msg.SerializeAsString())) return true;
    error = "the second player is not logged in (sandbox second NAME first)";
    return false;
}

} // namespace drive
