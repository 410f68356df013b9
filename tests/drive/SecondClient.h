#pragma once
// A second player on the journey's sandbox: a bare client of the framed game protocol that logs in as
// another account, keeps the chat lines it hears and the mails it
// gets, can say a line and ask a role to be friends. It has no screen; journeys use it to
// see that what the game sends reaches other players, and to send the game something from one.
#include <string>
#include <vector>

namespace sandbox {
class Sandbox;
}

namespace drive {

class SecondClient {
public:
    // Heard chat lines, "name: text" as a player would read them.
    struct Line {
        std::string name;
        std::string text;
    };

    SecondClient() = default;
    ~SecondClient();
    SecondClient(const SecondClient&) = delete;
    SecondClient& operator=(const SecondClient&) = delete;

    // Logs in as the sandbox account `user` (which must have a role); false with `error`.
    bool login(sandbox::Sandbox& server, const std::string& user, std::string& error);
    bool loggedIn() const { return _fd >= 0; }
    // Reads whatever has arrived, without waiting.
    void poll();
    // A line on the world channel.
    bool say(const std::string& text, std::string& error);
    const std::vector<Line>& heard() const { return _heard; }
    // Asks the role to be friends.
    bool befriend(int roleId, std::string& error);
    // Invites a friend to a friend duel, as its leader.
    bool inviteToDuel(int roleId, std::string& error);
    // The titles of the mails that reached the mailbox while logged in.
    const std::vector<std::string>& mailTitles() const { return _mailTitles; }

private:
    bool sendFrame(int type, const std::string& payload);
    // The next frame of `type`, skipping others, within a bounded real wait; false when none came.
    bool readType(int type, std::string& payload);
    bool readFrame(int waitMs, int& type, std::string& payload);
    void keep(int type, const std::string& payload);
    void closeSocket();

    int _fd = -1;
    std::string _buffer; // bytes read but not yet a whole frame
    std::vector<Line> _heard;
    std::vector<std::string> _mailTitles;
};

} // namespace drive
