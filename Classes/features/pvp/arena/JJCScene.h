#pragma once
// The arena's scene: the lobby, the wait for a match, the hero picker and the common top menu, whose
// back button steps from the wait or the picker to the lobby and from the lobby home. Its mode is the
// arena (0) or the ranked rooms (1); the lobby of the ranked rooms opens the room list at once. One at
// a time: a scene the director let go is built anew by the next getInstance.

#include "engine/scene/Scene.h"

class JJCMatchWnd;
class JJCMatchWaitWnd;
class HeroSelectWnd;
class GeneralMenuWnd;

class JJCScene : public eng::Scene {
public:
    enum Mode : int {
        Arena = 0,
        RankedRooms = 1
    };
    enum State : int {
        Lobby = 0,
        MatchWait = 1,
        HeroPicker = 2
    };
    static constexpr int kLobbyZ = 1;
    static constexpr int kMenuZ = 100;
    static constexpr int kPickerZ = 200;
    static constexpr int kWaitZ = 300;
    static constexpr int kFriendsWaitZ = 15000;
    static constexpr float kFirstShowDelay = 0.2f;
    static constexpr const char* kSceneName = "JJCScene";

    // The scene in the making or running; null when its lobby cannot be built.
    static JJCScene* getInstance();
    static void destroy();
    // Builds the scene in that mode and has it replace the running one; the PvP mode word follows.
    static JJCScene* show(int mode);

    void setMode(int mode) { _mode = mode; }
    int getMode() const { return _mode; }
    int getState() const { return _state; }
    void setState(int state) { _state = state; }

    JJCMatchWnd* getJJCMatchWnd() const { return _lobby; }
    JJCMatchWaitWnd* getJJCMatchWaitWnd();
    HeroSelectWnd* getHeroSelectWnd();

    // The top menu's back button and the back key.
    void onQuit();
    void onQuitJJCMatchWait();
    void onQuitHeroSelect();
    void onQuitJJCMatch();

    JJCScene() = default;
    bool init() override;
    void onEnter() override;

protected:
    ~JJCScene() override;

private:
    int _mode = Arena;
    int _state = Lobby;
    JJCMatchWnd* _lobby = nullptr;
    JJCMatchWaitWnd* _wait = nullptr;
    HeroSelectWnd* _picker = nullptr;
    GeneralMenuWnd* _menu = nullptr;
};
