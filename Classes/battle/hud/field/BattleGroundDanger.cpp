// The field's danger: the glowing marks where spikes will rise, the spikes and the blood of the heroes
// they take, and which heroes have left the battle range (the danger area the server rules on).
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/elements/Hero.h"
#include "battle/elements/RigidBody.h"
#include "battle/hud/field/BattleGround.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/TimelineData.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kGlowEffect = "tx_diCiShangMianDeGuang.csb";
constexpr const char* kSpikeEffect = "tx_diMianDeCi.csb";
constexpr const char* kBloodEffect = "tx_ciCiBiaoXue.csb";
constexpr const char* kBloodClip = "animation_biaoXue";
constexpr unsigned kOutlineCategory = 0x200; // the fixtures that draw a hero's outline
constexpr int kFullTurn = 360;
constexpr float kRadiansPerDegree = 0.017453292f;

// Plays a timeline effect node once and removes it at its end.
void playOnceAndRemove(eng::Node* parent, const char* file, const eng::Vec2& at, int z, const char* clip) {
    eng::Ptr<eng::Node> node = eng::EffectLoader::load(file);
    if (!node || !parent) return;
    node->setPosition(at);
    parent->addChild(node, z);
    eng::Timeline* timeline = eng::EffectLoader::timelineOf(node.get());
    // Nothing would ever end a node without a timeline, so it is removed at once.
    if (!timeline) {
        node->removeFromParent();
        return;
    }
    eng::Node* raw = node.get();
    auto remove = [raw] {
        // The parent may hold the last reference; keeping one here lets the node outlive its
        // removal until the callback returns.
        eng::Ptr<eng::Node> keep(raw);
        raw->removeFromParent();
    };
    if (clip) {
        // The callback is set before playing starts. With a clip it hangs on that clip's end;
        // without one the timeline runs from frame 0 to its last frame.
        timeline->setAnimationEndCallback(clip, remove);
        timeline->play(clip, false);
    } else {
        timeline->setLastFrameCallFunc(remove);
        timeline->gotoFrameAndPlay(0, false);
    }
}
} // namespace

// Fills the pool with hidden, looping marks that showArmSingleDiCi later moves and shows instead
// of loading new ones. An effect that fails to load is skipped, so the pool may hold fewer than
// ten.
void BattleGround::addArmDiCi() {
    for (int i = 0; i < kGlowMarks; ++i) {
        eng::Ptr<eng::Node> glow = eng::EffectLoader::load(kGlowEffect);
        if (!glow) continue;
        glow->setVisible(false);
        addChild(glow, kGlowZ);
        if (eng::Timeline* t = eng::EffectLoader::timelineOf(glow.get())) t->gotoFrameAndPlay(0, true);
        _glowPool.push_back(glow);
    }
}

eng::Vec2 BattleGround::spikePosition(int ring, int column, int rowDraw) {
    int row = rowDraw;
    // In the columns between the outer ones, draws up to the ring number stay in the low rows and
    // higher draws jump to the far side. For ring 2 and column 10, draws 1 and 2 stay, while 3 and
    // 4 become rows 31 and 32.
    if (ring < column + 1 && column + 1 < kGridCells + 1 - ring && rowDraw > ring)
        row = rowDraw + kGridCells - 2 * ring;
    // Columns count from 0 and rows from 1, and both give the middle of a cell: column 10 lies at
    // x = 420, row 31 at y = 1220.
    return {static_cast<float>(kCellSize * column + kCellSize / 2),
            static_cast<float>(kCellSize * row - kCellSize / 2)};
}

void BattleGround::getArmSingleDiCiPos(eng::Vec2& point) {
    const int n = _ringCount;
    const int column = eng::random().between(0, kGridCells - 1);
    // This has to be the same test as in spikePosition. An inner column has only 2n usable rows, n
    // at each end, so the draw covers 1 to 2n; a full-height draw there would give rows past the
    // grid.
    const bool inner = n < column + 1 && column + 1 < kGridCells + 1 - n;
    const int draw =
        inner ? eng::random().between(1, std::max(1, 2 * n)) : eng::random().between(1, kGridCells);
    point = spikePosition(n, column, draw);
}

void BattleGround::getArmDiCiPos() {
    ++_ringCount;
    _spikePositions.clear();
    // The set drops repeated positions, so the loop draws until ten differ. It can end because
    // even ring 1 has 124 cells: 2 columns of 32 and 30 columns of 2.
    while (_spikePositions.size() < static_cast<std::size_t>(kGlowMarks)) {
        eng::Vec2 p;
        getArmSingleDiCiPos(p);
        _spikePositions.insert({p.x, p.y});
    }
}

void BattleGround::showArmSingleDiCi() {
    getArmDiCiPos();
    auto it = _spikePositions.begin();
    for (const eng::Ptr<eng::Node>& glow : _glowPool) {
        if (it == _spikePositions.end()) break;
        glow->setPosition({it->first, it->second});
        ++it;
    }
    // Every mark of the ring shows: each is a spike about to rise.
    for (const eng::Ptr<eng::Node>& glow : _glowPool)
        glow->setVisible(true);
    _glowShown = true;
}

std::vector<eng::Vec2> BattleGround::spikePoints(const eng::Vec2& p) {
    auto snap = [](float v) {
        // Rounds to the nearest multiple of 40, with the half going up: 99 leaves 19 and gives 80,
        // 100 leaves 20 and gives 120.
        const int whole = static_cast<int>(v);
        const int rest = whole % kCellSize;
        return static_cast<float>(rest < kCellSize / 2 ? whole - rest : whole - rest + kCellSize);
    };
    const float x0 = snap(p.x), y0 = snap(p.y);
    std::vector<eng::Vec2> out;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            out.push_back({x0 + kCellSize * i, y0 + kCellSize * j});
    return out;
}

void BattleGround::playDiciAnimate(const eng::Vec2& point) {
    for (const eng::Vec2& at : spikePoints(point))
        playOnceAndRemove(this, kSpikeEffect, at, kSpikeZ, nullptr);
}

void BattleGround::playAnimate(const DangerMap& entries) {
    UserControlerManager* users = battleUsers();
    auto* uids = ElementsUidMaker::getInstance();
    for (const auto& [elementId, entry] : entries) {
        playDiciAnimate(entry.second);
        int uid = 0;
        // The spikes are already playing at the given point; the blood needs the element's hero
        // and is left out where the id, the controller or the sprite cannot be found.
        if (!uids || !uids->getElemUid(elementId, uid) || !users) continue;
        Controller* c = users->getUserControler(uid);
        auto* hero =
            c ? dynamic_cast<HeroRigidBody*>(c->getRigidCtrl() ? c->getRigidCtrl()->getRigid() : nullptr)
              : nullptr;
        if (!hero || !hero->getHeroSprite()) continue;
        const eng::Vec2 at = convertToNodeSpace(
            hero->getHeroSprite()->convertToWorldSpace({hero->getHeroSprite()->getContentSize().width / 2,
                                                        hero->getHeroSprite()->getContentSize().height / 2}));
        playOnceAndRemove(this, kBloodEffect, at, kBloodZ, kBloodClip);
        eng::TimelineCache::get().remove(kBloodEffect);
    }
}

BattleGround::DangerMap BattleGround::checkPlayersState() {
    _danger.clear();
    UserControlerManager* users = battleUsers();
    auto* uids = ElementsUidMaker::getInstance();
    if (!users || !uids) return _danger;
    // The two lists are matched by element id below, to tell whether a hero has moved since the
    // earlier positions were recorded.
    std::vector<HeroPosInfo> before, now;
    users->getUsersPosInfoPre(before);
    users->getUsersPosInfo(now);
    for (Controller* c : users->getControlers()) {
        int elementId = 0;
        if (!uids->getElemId(c->getHCtrl(), elementId)) continue;
        RigidBody* body = c->getRigidCtrl() ? c->getRigidCtrl()->getRigid() : nullptr;
        auto* hero = dynamic_cast<HeroRigidBody*>(body);
        if (!hero || !hero->getBody()) continue;
        const eng::Vec2 at = c->getRigidCtrl()->getRigidPos();
        const float rotation =
            hero->getHeroSprite() ? hero->getHeroSprite()->getRotation() : hero->getRotation();
        // The angle is cut to whole degrees within one turn before it becomes radians: 450.7 gives
        // 90.
        const float a = static_cast<float>(static_cast<int>(rotation) % kFullTurn) * kRadiansPerDegree;
        int outside = 0;
        bool taken = false;
        for (b2Fixture* f = hero->getBody()->GetFixtureList(); f && !taken; f = f->GetNext()) {
            if (f->GetFilterData().categoryBits != kOutlineCategory) continue;
            auto* polygon = dynamic_cast<b2PolygonShape*>(f->GetShape());
            if (!polygon) continue;
            for (int i = 0; i < polygon->m_count; ++i) {
                const float x = polygon->m_vertices[i].x * kPointsPerMetre,
                            y = polygon->m_vertices[i].y * kPointsPerMetre;
                // Turns the outline clockwise for a positive angle, then shifts it to the hero's
                // place: at 90 degrees a vertex 10 points to the right ends 10 points below.
                const eng::Vec2 v{x * std::cos(a) + y * std::sin(a) + at.x,
                                  y * std::cos(a) - x * std::sin(a) + at.y};
                if (!_battleRange.contains(v)) ++outside;
            }
            // The limit is a quarter of the polygon's vertices, rounded down: 2 for 8 vertices, so
            // the count has to reach 3.
            if (outside <= static_cast<int>(polygon->m_count * 0.25f)) continue;
            auto prev = std::find_if(before.begin(), before.end(),
                                     [&](const HeroPosInfo& p) { return p.elementId == elementId; });
            if (prev == before.end()) continue;
            for (const HeroPosInfo& cur : now) {
                if (cur.elementId != elementId) continue;
                const bool moved = cur.angle != prev->angle || cur.x != prev->x || cur.y != prev->y;
                // The player's own hero is taken even when it stands still, though in VirtualPvp
                // this holds only during its turn; other heroes must have moved.
                const bool ownStill =
                    elementId == userInfo().id &&
                    (users->getBattleType() != BattleType::VirtualPvp || users->getCur() == users->getSelf());
                if (moved || ownStill) taken = true;
                break;
            }
        }
        if (!taken) continue;
        const std::string picture = hero->getHeroId();
        eng::Sprite* sprite = hero->getHeroSprite();
        if (!sprite) return _danger;
        // The anchor is a pair of fractions of the sprite's size, so the reported point follows
        // the hero's picture rather than its body.
        const auto anchor = cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(picture);
        const eng::Size size = sprite->getContentSize();
        const eng::Vec2 point = convertToNodeSpace(
            sprite->convertToWorldSpace({anchor.first * size.width, anchor.second * size.height}));
        _danger.try_emplace(elementId, true, point);
    }
    return _danger;
}
