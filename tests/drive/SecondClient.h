#pragma once
// A second player on the journey's sandbox: a bare client of the framed game protocol that logs in as
// another account, keeps the chat lines it hears and the mails it
// gets, can say a line and ask a role to be friends. It has no screen; journeys use it to
// see that what the game sends reaches other players, and to send the game something from one.
// It also fights: it asks for an arena match or joins a ranked room, and then plays its own turns by
// itself (a short wait, a launch at the other hero, a blow on him), keeping count of everything the
// referee tells it, so that a journey can expect what it saw.
#include <map>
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

    // Asks for a one-on-one arena match with its first hero.
    bool askArena(std::string& error);
    // Joins the ranked room listed first as a fighter, with its first hero; opens a normal room of its
    // own; leaves the room it fights in.
    bool joinRoom(std::string& error);
    bool createRoom(std::string& error);
    bool leaveRoom(std::string& error);
    // Watches the ranked room listed first.
    bool watchRoom(std::string& error);
    // Reads what has arrived and plays its turn when it is its own, a moment after it came; the runner
    // calls it once every frame.
    void play();
    // Drops the connection in the middle of whatever it does, and comes back into its arena fight.
    void drop();
    bool comeBack(std::string& error);
    // Uses the skill at the start of its next arena turn, before its launch.
    void useSkill(const std::string& skillId) { _skill = skillId; }
    // Whether its blow lands on the other hero (the default) or its turn ends with no hit, its launch
    // heading away from him.
    void setBlows(bool land) { _blows = land; }
    // How many battle messages of that type name ("START", "DAMAGE", "END", ...) it has been told, of
    // the arena's or the ranked rooms' kind; "SKILL:ID" counts the other player's uses of skill ID.
    int seen(const std::string& typeName) const;
    const std::string& lastResult() const { return _result; }

private:
    bool sendFrame(int type, const std::string& payload);
    // The next frame of `type`, skipping others, within a bounded real wait; false when none came.
    bool readType(int type, std::string& payload);
    bool readFrame(int waitMs, int& type, std::string& payload);
    void keep(int type, const std::string& payload);
    void keepArena(const std::string& payload);
    void keepRoom(const std::string& payload);
    void playArenaTurn();
    void playRoomTurn();
    bool loginAs(const std::string& user, std::string& error);
    int firstHeroUid() const;
    void closeSocket();

    int _fd = -1;
    std::string _buffer; // bytes read but not yet a whole frame
    std::vector<Line> _heard;
    std::vector<std::string> _mailTitles;

    enum class Fight {
        None,
        Arena,
        Room
    };
    struct Place {
        float x = 0, y = 0, angle = 0; // its own view, unscaled
    };
    sandbox::Sandbox* _server = nullptr;
    std::string _user;
    int _self = 0;
    Fight _fight = Fight::None;
    bool _myTurn = false;
    int _turnStep = 0; // 0 waiting to launch, 1 launched, 2 done
    int _thinking = 0; // frames until its next move
    int _round = 0;
    int _room = 0;
    bool _watching = false;       // in its room as a watcher
    std::map<int, Place> _places; // role id -> where its hero stands
    std::map<std::string, int> _seen;
    std::string _skill; // to use at the start of its next arena turn
    bool _blows = true;
    std::string _result;
};

} // namespace drive
