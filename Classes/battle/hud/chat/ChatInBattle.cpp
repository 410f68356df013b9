/*
 * Sends the player's emoticons from a pop-up panel and plays received ones on cards cloned from a
 * hidden template. A tap goes through sendMsg to the network handler; an answer from the server
 * lands in ChatInBattleMgr, whose notification makes onHandleRoleMsg start a card rising. Cards
 * are keyed by role id and must be set up with initPlayerInfo before an emoticon of that role can
 * show. While a card is on its way, update turns its arrow towards the hero. The layer stays
 * hidden until startAction, and the death of the player's own side hides it again.
 */
#include "battle/hud/chat/ChatInBattle.h"

#include "battle/core/BattleNotification.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/elements/ElementsResourceManager.h"
#include "battle/elements/Hero.h"
#include "battle/elements/PlayersManager.h"
#include "battle/hud/chat/ChatInBattleMgr.h"
#include "battle/hud/chat/ChatInbattleInteract.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/input/Listeners.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <cmath>
#include <fmt/format.h>

namespace {
constexpr const char* kCooldownKey = "emoticonCooldown";
constexpr int kRankedLobby = 1;
constexpr float kDegreesPerRadian = 57.29578f;

void emptyHolder(eng::Widget* holder) {
    if (holder) holder->removeAllChildren();
}
} // namespace

eng::Ptr<ChatInBattle> ChatInBattle::create() {
    return make<ChatInBattle>();
}

ChatInBattle::~ChatInBattle() {
    // The callback registered in init captures this, so it must not outlive the layer. The bus may
    // already be gone, hence the null check.
    if (auto* bus = BattleNotification::peekInstance()) bus->unregisteAll(this);
}

bool ChatInBattle::init() {
    // Called for its side effect: it creates and registers the handler, so emoticons are received
    // even if the player never sends one.
    ChatInbattleInteract::getInstance();
    // Received emoticons show on the cards in ranked rooms; in the arena the heroes' bubbles show them.
    auto* pvp = PvpBattleStatistics::getInstance();
    if (pvp && pvp->lobbyMode() == PvpBattleType::RankedRooms)
        if (!listenTo(DataChange::BattleChatReceived, [this] { onHandleRoleMsg(); })) return false;
    if (!BattleNotification::getInstance()->registeEvent(BattleEventType::ElemDie, this,
                                                         [this](void*, void*, void* info) {
                                                             if (info)
                                                                 onElemDie(*static_cast<ElemDieInfo*>(info));
                                                         }))
        return false;
    _store = ChatInBattleMgr::getInstance();
    _panel = find<eng::Widget>("Image_1");
    _toggle = find<eng::Widget>("Button_1");
    _template = find<eng::Widget>("Panel_1");
    _panel->setVisible(false);
    _template->setVisible(false);
    listen(_toggle);
    for (int i = 0; i < kButtons; ++i) {
        // Button_1 is the toggle, so index 0 is Button_2 and index 5 is Button_7. The index is
        // later cast to ChatInBattleType, so this order decides which group a button sends.
        _buttons[i] = find<eng::Widget>(fmt::format("Button_{}", i + 2));
        listen(_buttons[i]);
    }
    _panelListener = eng::TouchListener::create();
    // While the panel is open, this listener takes a touch and closes the panel with it. It must
    // be enabled and disabled together with the panel's visibility; left on, it would go on
    // swallowing touches meant for the battle.
    _panelListener->setSwallowTouches(true);
    _panelListener->onBegan = [this](eng::Touch&) {
        closePanel();
        return true;
    };
    _panelListener->setEnabled(false);
    addTouchListener(_panelListener);
    setVisible(false);
    return true;
}

void ChatInBattle::startAction() {
    scheduleUpdate();
    setVisible(true);
}

void ChatInBattle::stopAction() {
    unscheduleUpdate();
    setVisible(false);
}

void ChatInBattle::onElemDie(const ElemDieInfo& info) {
    if (info.team == TeamSelf) stopAction();
}

void ChatInBattle::closePanel() {
    _panel->setVisible(false);
    _panelListener->setEnabled(false);
}

void ChatInBattle::onTouchBegan(eng::Widget*) {
    playClickSound();
}

void ChatInBattle::onTouchEnded(eng::Widget* widget) {
    if (widget == _toggle) {
        const bool open = !_panel->isVisible();
        _panel->setVisible(open);
        _panelListener->setEnabled(open);
        return;
    }
    for (int i = 0; i < kButtons; ++i)
        if (widget == _buttons[i]) sendMsg(ChatInBattleMgr::getMessageIdx(static_cast<ChatInBattleType>(i)));
}

// A tap during the cooldown sends nothing but still closes the panel.
void ChatInBattle::sendMsg(int emoticonId) {
    if (!_cooling) {
        ChatInbattleInteract::getInstance()->sendChatInBattleMsg(emoticonId);
        _cooling = true;
        _cooldownStart = _seconds;
        schedule(
            [this](float dt) {
                // Whole seconds only: with _seconds and _cooldownStart both 4, a tick of 1.02 s
                // adds 1, and 5 > 4 ends the cooldown. _seconds is not reset, so the next cooldown
                // starts from 5.
                _seconds += static_cast<int>(dt);
                if (_seconds > _cooldownStart) {
                    _cooling = false;
                    unschedule(kCooldownKey);
                }
            },
            1.0f, kCooldownKey);
    }
    closePanel();
}

void ChatInBattle::initPlayerInfo(const BattlePlayerDef& def) {
    const int roleId = def.elementId;
    // emplace does not overwrite. Without this, a second call for the same role would leave the
    // old card in the map and the new one on the layer with nothing tracking it.
    deletePlayerInfo(roleId);
    eng::Ptr<eng::Widget> card = _template->clone();
    if (!card) return;
    // A card shows only while it rises: standing at the bottom it would peek out under the skill bar.
    card->setVisible(false);
    card->setPosition(kStart);
    addChild(card);
    CIBPlayerInfo info;
    info.card = card;
    // These raw pointers refer to children of the clone and stay valid because info.card holds it.
    info.arrow = findIn<eng::Widget>(card.get(), "Image_1_1");
    info.head = findIn<eng::ImageView>(card.get(), "Image_1_2");
    info.name = findIn<eng::Text>(card.get(), "Text_13_1");
    info.holder = findIn<eng::Widget>(card.get(), "Image_1_4");
    // Hero ids come from the server: only a name that stays inside the search paths is a file name.
    const std::string head = "tx_" + def.hero.id + ".png";
    if (isSafeAssetName(head)) info.head->loadTexture(head);
    info.name->setString(def.name);
    _cards.emplace(roleId, info);
}

void ChatInBattle::deletePlayerInfo(int roleId) {
    auto found = _cards.find(roleId);
    if (found == _cards.end()) return;
    // Erasing the entry alone would not take the card off the screen, since the layer still has it
    // as a child.
    found->second.card->removeFromParent();
    _cards.erase(found);
}

eng::Ptr<eng::Node> ChatInBattle::makeEmoticon(int emoticonId) const {
    std::string file, clip;
    if (!ChatInBattleMgr::emoticonFiles(emoticonId, file, clip)) return nullptr;
    eng::Ptr<eng::Node> node = eng::EffectLoader::load(file);
    if (!node) return nullptr;
    if (eng::Timeline* t = eng::EffectLoader::timelineOf(node.get())) t->play(clip, true);
    return node;
}

// A card of the map rests hidden at kStart before its first rise and at kEnd after each one; any
// other position means it is under way. Both are fixed points the card is set or moved to, so an
// exact comparison is enough.
bool ChatInBattle::isIdle(const eng::Node* card) {
    const eng::Vec2 p = card->getPosition();
    return p == kStart || p == kEnd;
}

void ChatInBattle::onHandleRoleMsg() {
    for (auto& [roleId, entry] : _store->getPlayerMessage()) {
        auto found = _cards.find(roleId);
        // An entry without a card keeps its pending flag, so it can still be shown on a later
        // notification once initPlayerInfo has made the card.
        if (!entry.first || found == _cards.end()) continue;
        // Cleared before the checks below, so an id of 0 or an unknown one is dropped once and not
        // tried again at each notification. The loop binds by reference; on a copy the flag would
        // stay set in the store.
        entry.first = false;
        if (entry.second == 0) continue;
        eng::Ptr<eng::Node> emoticon = makeEmoticon(entry.second);
        if (!emoticon) continue; // an id of no known emoticon: nothing to show
        CIBPlayerInfo& info = found->second;
        const eng::Size box = info.holder->getContentSize();
        emoticon->setPosition({box.width / 2, box.height / 2});
        if (isIdle(info.card.get())) {
            // A rise that was started but has not moved yet still counts as idle. Stopping it, and
            // emptying the holder below, lets the newer emoticon replace it instead of running two
            // moves at once.
            info.card->stopAllActions();
            info.card->setPosition(kStart);
            info.card->setVisible(true);
            emptyHolder(info.holder);
            info.holder->addChild(emoticon);
            info.emoticon = emoticon;
            eng::Widget* holder = info.holder;
            eng::Widget* card = info.card.get();
            // The closure can use raw pointers because the action runs on the card itself and the
            // holder is the card's child.
            info.card->runAction(eng::Sequence::create(
                {eng::MoveTo::create(kRiseSeconds, kEnd), eng::Call::create([holder, card] {
                     emptyHolder(holder);
                     card->setVisible(false);
                 })}));
        } else {
            // The card is still rising: a copy rises from the bottom with the new emoticon.
            eng::Ptr<eng::Widget> copy = info.card->clone();
            if (!copy) continue;
            copy->stopAllActions();
            copy->setPosition(kStart);
            copy->setVisible(true);
            // Looked up by name in the copy, since info.holder belongs to the original card, whose
            // emoticon must go on rising untouched.
            if (eng::Node* holder = copy->findDescendant("Image_1_4")) {
                holder->removeAllChildren();
                holder->addChild(emoticon);
            }
            addChild(copy);
            // The copy is not entered in _cards: update leaves its arrow alone, and RemoveSelf is
            // what takes it away at the top.
            copy->runAction(
                eng::Sequence::create({eng::MoveTo::create(kRiseSeconds, kEnd), eng::RemoveSelf::create()}));
        }
    }
}

// acos yields only 0 to 180, so points on the left are mirrored: (1, 0) gives 90, (0, -1) gives
// 180 and (-1, 0) gives 360 - 90 = 270. A zero vector has no direction and returns 0. The clamp
// keeps a ratio rounded just past 1 from turning into NaN.
float ChatInBattle::arrowRotation(const eng::Vec2& v) {
    const float length = v.length();
    if (length == 0) return 0;
    const float a = std::acos(std::clamp(v.y / length, -1.0f, 1.0f)) * kDegreesPerRadian;
    return v.x < 0 ? 360 - a : a;
}

void ChatInBattle::update(float) {
    ElementsManager* elements = ElementsManager::getInstance();
    PlayersManager* players = elements ? elements->getPlayersManager() : nullptr;
    auto* uids = ElementsUidMaker::getInstance();
    if (!players || !uids) return;
    for (auto& [roleId, info] : _cards) {
        if (isIdle(info.card.get())) continue;
        int uid = 0;
        // The way from role to hero is walked afresh each frame, with no pointer kept, because a
        // hero may vanish between frames. If a step fails, the arrow keeps its last angle.
        if (!uids->getElemUid(roleId, uid)) continue;
        Hero* hero = players->getHero(uid);
        eng::Node* body = hero ? hero->getRigidBody() : nullptr;
        if (!body) continue;
        const eng::Vec2 toHero = info.card->convertToNodeSpace(body->convertToWorldSpace({0, 0}));
        info.arrow->setRotation(arrowRotation(toHero));
    }
}
