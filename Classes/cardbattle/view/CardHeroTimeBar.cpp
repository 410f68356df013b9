#include "cardbattle/view/CardHeroTimeBar.h"

#include "cardbattle/view/CardBattle.h"
#include "core/DataChangeNotification.h"
#include "engine/scene/Director.h"

#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/core/CardBattleTypes.h"
#include "cardbattle/core/CardElementsUidMaker.h"
#include "cardbattle/view/CardBattleLook.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace cardlook;

namespace {
constexpr const char* kFacePrefix = "tb_"; // the round faces of the time bar, "tb_<hero id>.png"
constexpr int kIconZ = 1;                  // the heroes' rings, over the bar
constexpr float kFaceDiameter = 34;        // inside the side's ring of radius 20, which shows around it

std::string shortName(const CardBattlePlayerDef& def) {
    const std::string& name = def.name.empty() ? def.hero.heroId : def.name;
    std::string out;
    for (char c : name)
        if (out.size() < 2 && (out.empty() || (c >= 'A' && c <= 'Z')))
            out += out.empty() ? static_cast<char>(std::toupper(c)) : c;
    return out;
}
} // namespace

CardHeroTimeBar::CardHeroTimeBar(const CardBattleSceneDef& def) : _def(def) {}
CardHeroTimeBar::~CardHeroTimeBar() {
    DataChangeNotification::getInstance()->unregiste(this);
}

bool CardHeroTimeBar::init() {
    if (!Layer::init()) return false;
    _model = std::make_unique<CardTimeBarModel>();
    std::vector<CardBattlePlayerDef*> defs;
    for (const auto& def : _def.heroes)
        defs.push_back(def.get());
    _model->setPlayerDef(defs);
    auto bar = eng::DrawNode::create();
    const float right = kBarLeft + CardTimeBarModel::kLength * kBarScale;
    bar->drawSolidRect({kBarLeft - 16, kBarY - 14}, {right + 16, kBarY + 14}, eng::Color4f(kGold));
    bar->drawSolidRect({kBarLeft - 13, kBarY - 11}, {right + 13, kBarY + 11}, eng::Color4f(kLacquer));
    bar->drawSolidCircle({right, kBarY}, 22, 24, eng::Color4f(kRed));
    addChild(bar);
    auto* uids = CardElementsUidMaker::getInstance();
    for (const auto& def : _def.heroes) {
        int uid = -1;
        if (!uids->getElemUid(def->team, def->hero.heroId, def->position, uid)) continue;
        auto icon = eng::DrawNode::create();
        const eng::Color4 side = def->team == cardbattle::kTeamSelf ? kJade : kRed;
        icon->drawSolidCircle({0, 0}, 24, 24, eng::Color4f(gradeColor(def->hero.base.grade)));
        icon->drawSolidCircle({0, 0}, 20, 24, eng::Color4f(side));
        // Own heroes hang below the bar, enemies ride above it.
        const float offset = def->team == cardbattle::kTeamSelf ? -34.0f : 34.0f;
        icon->drawSegment({0, 0}, {0, -offset * 0.4f}, 2, eng::Color4f(kPaper));
        // The hero's round face inside the ring; its initials only when the picture cannot be had.
        if (auto face = eng::Sprite::create(kFacePrefix + def->hero.heroId + ".png")) {
            face->setScale(kFaceDiameter / std::max(1.0f, face->getContentSize().width));
            icon->addChild(face);
        } else if (auto mark = label(shortName(*def), 20, kPaper)) {
            icon->addChild(mark);
        }
        icon->setPositionY(kBarY + offset);
        addChild(icon, kIconZ);
        _icons[uid] = icon.get();
    }
    update(0);
    // A guild dungeon's fight ends when its time is over or its boss has died, while the battle shows; a
    // duel keeps the signal for the battle to post again when it comes back.
    DataChangeNotification::getInstance()->registe(DataChange::GuildCopyTimeOver, this,
                                                   [this] { onHandleTimeOver_GuildCopy(); });
    DataChangeNotification::getInstance()->registe(DataChange::GuildCopyBossDied, this,
                                                   [this] { onHanleBossDie_GuildCopy(); });
    return true;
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
    // Icons that meet on the bar fan out along it, so that every hero stays readable; past the middle they
    // fan back towards the start, so that none leaves the screen.
    constexpr float kFan = 34, kMeet = 40, kFanTurn = 360;
    std::vector<std::pair<float, eng::Node*>> placed[2];
    for (const auto& [uid, icon] : _icons) {
        const auto& icons = _model->icons();
        auto it = icons.find(uid);
        if (it == icons.end()) continue;
        icon->setVisible(!it->second.dead);
        const float x = kBarLeft + (it->second.x - CardTimeBarModel::kStart) * kBarScale;
        const bool own = uid < 2000;
        int lane = 0;
        for (const auto& [otherX, other] : placed[own])
            if (std::abs(otherX - x) < kMeet) ++lane;
        placed[own].emplace_back(x, icon);
        const float side = x > kFanTurn ? -1.0f : 1.0f;
        icon->setPosition(x + side * static_cast<float>(lane) * kFan,
                          kBarY + (own ? -1.0f : 1.0f) * (lane % 2 == 0 ? 34.0f : 40.0f));
    }
}
