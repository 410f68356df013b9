#pragma once
// The server list: one cell a server of the last web login, sliding in one after another. Picking
// one runs the check-exist step and then enters the game or opens role creation.

#include <string>
#include <vector>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ListView;
} // namespace eng

class UserLogin;
struct ServerInfo;

class ServerSelect : public WndBase {
public:
    static constexpr float kSlideSeconds = 0.2f;

    static eng::Ptr<ServerSelect> create(eng::WeakPtr<UserLogin> login) { return make<ServerSelect>(login); }
    explicit ServerSelect(eng::WeakPtr<UserLogin> login);

    void onCheckExsit();
    void onHandleCheckExsit(bool exists);
    // The game login on the picked server; a refusal or no answer gives the picked cell back.
    void onEnterGame(const std::string& loginSign, const std::string& sign, const std::string& ip);
    void onHandleLoginFail();
    // The index of each cell, in list order (-1 for a cell without a server).
    std::vector<int> cellIndices() const;

private:
    struct Cell {
        eng::Button* button = nullptr;
        int index = -1;
        eng::Vec2 rest;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchCanceled(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void initServerList();
    void loadServerInfos();
    void setServerCellInfo(Cell& cell, int index, const ServerInfo& info);
    void showListItems();
    void showListItem(std::size_t n);
    void onTouchServerCell(const Cell& cell);

    eng::WeakPtr<UserLogin> _login;
    eng::Button* _back = nullptr;
    eng::ListView* _list = nullptr;
    std::vector<Cell> _cells;
    int chosenIndex = -1;
    eng::Button* chosenCell = nullptr;
    float _pressedScale = 1.0f;
};
