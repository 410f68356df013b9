#include "cardbattle/view/CardHeroTimeBar.h"

#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/core/CardBattleTypes.h"
#include "cardbattle/core/CardElementsUidMaker.h"
#include "cardbattle/view/CardBattle.h"
#include "core/DataChangeNotification.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"

#include <vector>

namespace {
constexpr int kFriendTeam = 2001; // a friend's heroes fight on the player's side
} // namespace

CardHeroTimeBar::CardHeroTimeBar(const CardBattleSceneDef& def)
    : WndBase(kLayout, Placement::ByCreator), _def(def) {}

CardHeroTimeBar::~CardHeroTimeBar() {
    DataChangeNotification::getInstance()->unregiste(this);
}

void CardHeroTimeBar::visitNode(eng::Node* node, const std::string& name, int) {
    // The template's head and arrow are known by their roles in every copy.
    if (name == "Image_206") node->setName(kHead);
    if (name == "Image_207") node->setName(kTip);
}

bool CardHeroTimeBar::init() {
    _bar = find<eng::ImageView>("Image_2_2");
    _template = findIn<eng::ImageView>(_bar, "Image_205");
    findIn<eng::ImageView>(_template, kHead);
    findIn<eng::ImageView>(_template, kTip);
    _model = std::make_unique<CardTimeBarModel>();
    std::vector<CardBattlePlayerDef*> defs;
    for (const auto& def : _def.heroes)
        defs.push_back(def.get());
    _model->setPlayerDef(defs);
    initPlayerInfo();
    update(0);
    // A guild dungeon's fight ends when its time is over or its boss has died, while the battle shows; a
    // duel keeps the signal for the battle to post again when it comes back.
    DataChangeNotification::getInstance()->registe(DataChange::GuildCopyTimeOver, this,
                                                   [this] { onHandleTimeOver_GuildCopy(); });
    DataChangeNotification::getInstance()->registe(DataChange::GuildCopyBossDied, this,
                                                   [this] { onHanleBossDie_GuildCopy(); });
    setVisible(false);
    return true;
}

void CardHeroTimeBar::initPlayerInfo() {
    auto* uids = CardElementsUidMaker::getInstance();
    eng::Node* rail = _template->getParent();
    for (const auto& def : _def.heroes) {
        int uid = -1;
        if (!uids->getElemUid(def->team, def->hero.heroId, def->position, uid) || _icons.count(uid)) continue;
        eng::Ptr<eng::Widget> made = _template->clone();
        auto* icon = dynamic_cast<eng::ImageView*>(made.get());
        if (!icon || !rail) continue;
        icon->setPositionX(CardTimeBarModel::kStart);
        icon->setVisible(true);
        icon->setName("bar" + std::to_string(uid));
        rail->addChild(made);
        UICommonInterface::setImgBgofHero(def->hero.base.grade, icon);
        if (auto* head = dynamic_cast<eng::ImageView*>(icon->findDescendant(kHead)))
            head->loadTexture(
                GameTools::checkedSpriteName(GameTools::getHeroHeaderName(def->hero.heroId, 0)));
        if (auto* tip = dynamic_cast<eng::ImageView*>(icon->findDescendant(kTip))) {
            const bool ownSide = def->team == cardbattle::kTeamSelf || def->team == kFriendTeam;
            tip->loadTexture(ownSide ? kOwnArrow : kEnemyArrow);
        }
        _icons[uid] = icon;
    }
    _template->setVisible(false);
}

eng::ImageView* CardHeroTimeBar::iconOf(int uid) const {
    auto it = _icons.find(uid);
    return it == _icons.end() ? nullptr : it->second;
}

void CardHeroTimeBar::onHandleTimeOver_GuildCopy() {
    if (isBattleShown()) _model->endBattle(kCardBattleTimeOver);
}

void CardHeroTimeBar::onHanleBossDie_GuildCopy() {
    if (isBattleShown()) _model->endBattle(kCardBattleTimeOver);
}

bool CardHeroTimeBar::isBattleShown() const {
    CardBattle* battle = CardBattle::getInstance();
    return battle && eng::Director::get().getRunningScene() == battle;
}

void CardHeroTimeBar::startAction() {
    setVisible(true);
    _model->start();
    scheduleUpdate();
}

void CardHeroTimeBar::stopAction() {
    _model->stop();
    unscheduleUpdate();
    setVisible(false);
}

void CardHeroTimeBar::initTimeBarInfo() {
    setVisible(true);
    _model->initTimeBarInfo();
    update(0);
}

void CardHeroTimeBar::update(float dt) {
    // The bar ticks every 0.02 s of battle time, whatever the frame rate.
    _carry += dt;
    while (_carry >= CardTimeBarModel::kTickSeconds) {
        _carry -= CardTimeBarModel::kTickSeconds;
        _model->tick();
    }
    const auto& icons = _model->icons();
    for (const auto& [uid, icon] : _icons) {
        auto it = icons.find(uid);
        if (it == icons.end()) continue;
        icon->setVisible(!it->second.dead);
        icon->setPositionX(it->second.x);
    }
}
