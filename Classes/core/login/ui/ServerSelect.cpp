/*
 * Shows the servers held by ServerConfig as cells and takes the picked one on to the game login or
 * to role creation. init() builds the cells, then fills them, then starts the slide; the last two
 * walk the _cells vector that the first one makes. A released cell sets chosenIndex and
 * chosenCell, and the check-exist request goes out for that server. Its answer arrives in
 * onHandleCheckExsit, which either calls onEnterGame or puts a RoleCreateWnd on top of this
 * window.
 */
#include "core/login/ui/ServerSelect.h"

#include "core/KVGame.h"
#include "core/login/LoginRoad.h"
#include "core/login/ServerConfig.h"
#include "core/login/UserDataInteract.h"
#include "core/login/ui/RoleCreateWnd.h"
#include "core/login/ui/UserLogin.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "ui/UICommonInterface.h"

namespace {
constexpr unsigned kCheckSeconds = 100;
constexpr float kPressedScale = 0.98f;
constexpr float kSlideDistance = 200.0f;
constexpr int kRoleCreateZ = 100;
} // namespace

ServerSelect::ServerSelect(eng::WeakPtr<UserLogin> login)
    : WndBase("ccsRes/ui_dengLu_XuanZeFuWuQi.csb", Placement::ByCreator), _login(std::move(login)) {}

bool ServerSelect::init() {
    _back = find<eng::Button>("Button_1_fanHui");
    listen(_back);
    initServerList();
    loadServerInfos();
    showListItems();
    return true;
}

// One cell a server (at least one), from the list's model cell.
void ServerSelect::initServerList() {
    _list = find<eng::ListView>("ListView_1");
    _list->setItemModel(find<eng::Widget>("Panel_1"));
    const std::size_t servers = ServerConfig::getInstance()->getServerInfos().size();
    // Starts at 1 because the list already has one cell: three servers add two more, while none or
    // one adds nothing.
    for (std::size_t i = 1; i < servers; ++i) {
        _list->pushBackDefaultItem();
    }
    // The layout must be done before the loop below reads each button's position, since that
    // position is kept as the place where its slide ends.
    _list->doLayout();
    for (const auto& item : _list->getItems()) {
        Cell cell;
        cell.button = findIn<eng::Button>(item.get(), "Button_2");
        cell.rest = cell.button->getPosition();
        findIn<eng::Text>(cell.button, "Image_4")->setVisible(false);
        listen(cell.button);
        _cells.push_back(cell);
    }
}

// The cells and the servers, in ascending index, together; a cell without a server says there is none.
void ServerSelect::loadServerInfos() {
    const auto& servers = ServerConfig::getInstance()->getServerInfos();
    auto server = servers.begin();
    for (Cell& cell : _cells) {
        if (server != servers.end()) {
            // The map's key becomes the cell's index and is what a later lookup uses; the number
            // shown on the cell comes from the ServerInfo itself.
            setServerCellInfo(cell, server->first, server->second);
            ++server;
        } else {
            // The cell's index stays at -1, which onTouchServerCell does not find among the
            // servers, so picking this cell starts no check.
            findIn<eng::Text>(cell.button, "Label_1")->setString("");
            findIn<eng::Text>(cell.button, "Label_3")->setString("No server yet");
            findIn<eng::ImageView>(cell.button, "Image_6")->setVisible(false);
            findIn<eng::ImageView>(cell.button, "Image_5")->setVisible(false);
        }
    }
}

// A new server shows its marks with the NEW light; a closed one its mark and takes no touch; a state the
// client does not know leaves the cell as laid out.
void ServerSelect::setServerCellInfo(Cell& cell, int index, const ServerInfo& info) {
    cell.index = index;
    findIn<eng::Text>(cell.button, "Label_1")->setString(std::to_string(info.index));
    findIn<eng::Text>(cell.button, "Label_3")->setString(info.name);
    auto* shine = findIn<eng::ImageView>(cell.button, "Image_6");
    auto* fresh = findIn<eng::ImageView>(cell.button, "Image_5");
    auto* closed = findIn<eng::Text>(cell.button, "Image_4");
    // Hidden first, so that only the closed state brings it up.
    closed->setVisible(false);
    switch (info.state) {
    case ServerInfo::New:
        shine->setVisible(true);
        fresh->setVisible(true);
        UICommonInterface::playAnimateOfNewLight(fresh);
        cell.button->setTouchEnabled(true);
        break;
    case ServerInfo::Normal:
        shine->setVisible(false);
        fresh->setVisible(false);
        cell.button->setTouchEnabled(true);
        break;
    case ServerInfo::Closed:
        shine->setVisible(false);
        fresh->setVisible(false);
        closed->setVisible(true);
        cell.button->setTouchEnabled(false);
        break;
    default:
        break;
    }
}

// The cells slide in from the right, one after the other.
void ServerSelect::showListItems() {
    for (const Cell& cell : _cells) {
        // Each button waits to the right of its place by its own width plus 200: one 300 wide that
        // rests at x 50 starts at x 550. It is hidden as well until its turn comes.
        cell.button->setPosition(
            {cell.rest.x + cell.button->getContentSize().width + kSlideDistance, cell.rest.y});
        cell.button->setVisible(false);
    }
    showListItem(0);
}

std::vector<int> ServerSelect::cellIndices() const {
    std::vector<int> indices;
    for (const auto& cell : _cells) {
        indices.push_back(cell.index);
    }
    return indices;
}

void ServerSelect::showListItem(std::size_t n) {
    // Ends the chain after the last cell, and at once when there are no cells.
    if (n >= _cells.size()) {
        return;
    }
    eng::Button* button = _cells[n].button;
    button->setVisible(true);
    auto slide =
        eng::Ease::create(eng::EaseKind::BackOut, eng::MoveTo::create(kSlideSeconds, _cells[n].rest));
    // The next cell starts only when this slide has finished, so at 0.2 seconds a slide the fifth
    // cell is in place after about one second.
    button->runAction(eng::Sequence::create({slide, eng::Call::create([this, n] { showListItem(n + 1); })}));
}

void ServerSelect::onTouchBegan(eng::Widget* widget) {
    playClickSound();
    for (const auto& cell : _cells) {
        if (cell.button == widget) {
            // The scale before the press is kept so that a cancelled or finished touch can put it
            // back exactly: a cell at 1.0 shrinks to 0.98 and returns to 1.0.
            _pressedScale = widget->getScale();
            widget->setScale(_pressedScale * kPressedScale);
        }
    }
}

void ServerSelect::onTouchCanceled(eng::Widget* widget) {
    // The back button is never shrunk, so it must not be given a scale that was kept for a cell.
    if (widget != _back) {
        widget->setScale(_pressedScale);
    }
}

void ServerSelect::onTouchEnded(eng::Widget* widget) {
    if (widget == _back) {
        close(true);
        return;
    }
    for (const auto& cell : _cells) {
        if (cell.button == widget) {
            onTouchServerCell(cell);
            return;
        }
    }
}

void ServerSelect::onTouchServerCell(const Cell& cell) {
    cell.button->setScale(_pressedScale);
    chosenIndex = cell.index;
    chosenCell = cell.button;
    // onCheckExsit reads the server with at(), which needs an index that is in the list; this test
    // keeps out the -1 of a cell without a server.
    if (ServerConfig::getInstance()->getServerInfos().count(chosenIndex)) {
        onCheckExsit();
    }
}

void ServerSelect::onCheckExsit() {
    LoginRoad::checkExist(ServerConfig::getInstance()->getServerInfos().at(chosenIndex));
    LoginRoad::waitForCheckExist(
        this, [this](bool exists) { onHandleCheckExsit(exists); }, kCheckSeconds);
}

void ServerSelect::onHandleCheckExsit(bool exists) {
    // LoginRoad hears the answer first, whichever way it went. With a role the login follows at
    // once; without one role creation opens, and if that window cannot be built the list simply
    // stays.
    LoginRoad::onCheckExistAnswered(exists);
    ServerConfig* store = ServerConfig::getInstance();
    if (exists) {
        onEnterGame(store->loginSign(), store->current().sign, store->current().ip);
    } else if (auto create = RoleCreateWnd::create()) {
        addChild(create, kRoleCreateZ);
        create->open();
    }
}

void ServerSelect::onEnterGame(const std::string& loginSign, const std::string& sign, const std::string& ip) {
    // The game object is made here if there is none yet, before the user's state is looked at and
    // the login is sent.
    if (!KVGame::getInstance()) {
        KVGame::create();
    }
    // A user already in the game, or in a later state, sends no second login.
    if (userInfo().getUserState() >= cscommon::UserStateInGame) {
        return;
    }
    LoginRoad::waitForLogin(this, [this] { onHandleLoginFail(); });
    UserDataInteract::getInstance()->sendLoginMessage(loginSign, sign, ip);
}

void ServerSelect::onHandleLoginFail() {
    // chosenCell is null until a cell has been picked, and onEnterGame is public, so a failure can
    // arrive without one.
    if (chosenCell) {
        chosenCell->setEnabled(true);
    }
}
