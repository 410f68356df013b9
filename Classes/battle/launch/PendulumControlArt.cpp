// What the aiming control draws on the field: the pointer with its arrows and hints, the blowing figure,
// its appear and leave effects, the power cloud, the hit marker and the team-coloured scale on the hero.
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/elements/Hero.h"
#include "battle/launch/PendulumControl.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/TimelineData.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

#include <string>
#include <tuple>

namespace {
// Among the ground node's children the covers lie under the pointer and the cloud over it: 9998,
// 10005, 10011.
constexpr int kClippingZ = 9998;
constexpr int kPointerZ = 10005;
constexpr int kCloudZ = 10011;
constexpr float kEffectScale = 1.8f;
const eng::Size kPointerSize{120, 120};
constexpr const char* kPointerName = "pointer"; // shown while the player aims
constexpr const char* kArrowAPicture = "page/battle/general/touchJianA1.png";
constexpr const char* kArrowBPicture = "page/battle/general/touchJianB1.png";
constexpr const char* kFigureFile = "page/animation/tx_chuiQiDeXiaoRen.csb";
constexpr const char* kAppearFile = "tx_xiaoRenChuXianXiaoShi.csb";
constexpr const char* kCloudFile = "tx_chuiQiDeYun.csb";
constexpr const char* kMarkerFile = "txDPdd.csb";
constexpr const char* kGuideFile = "tx_zhiYinJianTou.csb";
constexpr int kGuideZ = 5;
constexpr const char* kStencil = "page/battle/general/dpHeiSeZeiZhao.png";
// The order is that of _curClipping: own side, friend, enemy.
constexpr const char* kCovers[3] = {"page/battle/general/dpKeDu.png", "page/battle/general/dpKeDuG.png",
                                    "page/battle/general/dpKeDuR.png"};

// The figure's frame ranges by role sex (1 man, 2 woman) and aim state (aiming, charging).
struct FrameRange {
    // Both ends belong to the range: changeArmOfBoLi lets a frame equal to either one play on.
    int from, to;
};
// The first index is 0 for a man and 1 for a woman, not the sex value itself; a charging woman is
// [1][1], frames 392 to 540.
constexpr FrameRange kFigureFrames[2][2] = {{{0, 110}, {112, 260}}, {{292, 390}, {392, 540}}};
} // namespace

// Builds the parts without putting them on the field, which addPendulumToBackGround does later.
// The pointer is the parent of the arrows, hints and figure, so its rotation and visibility carry
// over to them. An arrow, hint or effect that fails to load leaves a null member, which the other
// methods test before use.
bool PendulumControl::initPendulum() {
    _pointer = eng::Node::create();
    _pointer->setName(kPointerName);
    _pointer->setContentSize(kPointerSize);
    _pointer->setAnchorPoint({0.5f, 0.5f});
    _pointer->setVisible(false);
    if (auto b = eng::Sprite::create(kArrowBPicture)) {
        _arrowB = b;
        b->setAnchorPoint({0.5f, 0.137f});
        b->setPosition({kPointerSize.width * 0.5f, kPointerSize.height * 1.11f});
        _pointer->addChild(b, -1);
    }
    if (auto a = eng::NineSlice::create(kArrowAPicture, {})) {
        _arrowA = a;
        // The picture's own size replaces the 60 by 240 default; changePendulumState derives the
        // arrow's width and height from it.
        _arrowBase = a->getOriginalSize();
        // An anchor this near one end makes the arrow grow mostly away from it: at height 240
        // about 33 points lie on the near side and 207 on the far side.
        a->setAnchorPoint({0.5f, 0.137f});
        a->setPreferredSize({_arrowBase.width, _arrowBase.height / 2});
        a->setPosition({kPointerSize.width * 0.5f, kPointerSize.height * 1.1f});
        a->setVisible(false);
        _pointer->addChild(a, -1);
    }
    // The tap hint and, a quarter of its height above it, the drag hint.
    const float hintY = kPointerSize.height / 2 + (_arrowB ? _arrowB->getContentSize().height / 4 : 0);
    for (auto [name, z, slot] :
         {std::tuple{"tx_dianJiAnNiu", 4, &_tapHint}, std::tuple{"tx_huaDongAnNiu", 5, &_dragHint}}) {
        // The file stays registered just while the armature is created from it.
        eng::ArmatureDataManager::get().addArmatureFileInfo(std::string(name) + ".csb");
        *slot = eng::Armature::create(name);
        eng::ArmatureDataManager::get().removeArmatureFileInfo(std::string(name) + ".csb");
        if (!*slot) continue;
        (*slot)->setName(z == 4 ? "armatureTemp1" : "armatureTemp2");
        (*slot)->setVisible(false);
        (*slot)->getAnimation()->playWithIndex(0);
        _pointer->addChild(*slot, z);
    }
    if (_tapHint) _tapHint->setPosition({kPointerSize.width / 2, hintY});
    if (_dragHint && _tapHint)
        _dragHint->setPosition({kPointerSize.width / 2, hintY + _tapHint->getContentSize().height / 4});
    _figure = eng::EffectLoader::load(kFigureFile);
    if (_figure) {
        _figure->setPosition({kPointerSize.width / 2, kPointerSize.height / 2});
        if (PvpBattleStatistics* stats = PvpBattleStatistics::getInstance())
            _figure->setVisible(stats->battleMode != PvpBattleStatistics::kModeRankedWatch);
        _pointer->addChild(_figure);
    }
    // One file is loaded twice, since both effects can play at once in different places: appearing
    // at the new base, leaving at the old.
    _appear = eng::EffectLoader::load(kAppearFile);
    _leave = eng::EffectLoader::load(kAppearFile);
    for (eng::Node* fx : {_appear.get(), _leave.get()})
        if (fx) {
            fx->setScale(kEffectScale);
            fx->setVisible(false);
        }
    // Whichever sex's clip ends, the figure takes the effect's place, and clearing _figureLeaving
    // lets startPendulum play the leave clip again.
    if (eng::Timeline* t = _appear ? eng::EffectLoader::timelineOf(_appear.get()) : nullptr)
        for (const char* clip : {"animation_nanChuXian", "animation_nvChuXian"})
            t->setAnimationEndCallback(clip, [this] {
                _figureLeaving = false;
                if (_appear) _appear->setVisible(false);
                if (_figure) _figure->setVisible(true);
            });
    if (eng::Timeline* t = _leave ? eng::EffectLoader::timelineOf(_leave.get()) : nullptr)
        for (const char* clip : {"animation_nanXiaoShi", "animation_nvXiaoShi"})
            t->setAnimationEndCallback(clip, [this] {
                if (_leave) _leave->setVisible(false);
            });
    _cloud = eng::EffectLoader::load(kCloudFile);
    if (_cloud) _cloud->setVisible(false);
    _hitMarker = eng::EffectLoader::load(kMarkerFile);
    if (_hitMarker) _hitMarker->setVisible(false);
    for (int i = 0; i < 3; ++i) {
        // The stencil is also kept as a member because updateCoverPosition shifts it inside the
        // clipping node to choose the part of the cover that shows.
        _stencils[i] = eng::Sprite::create(kStencil);
        _clippings[i] = eng::ClippingNode::create(_stencils[i]);
        _clippings[i]->setAlphaThreshold(0.5f);
        if (auto cover = eng::Sprite::create(kCovers[i])) _clippings[i]->addChild(cover);
        _clippings[i]->setVisible(false);
    }
    eng::ArmatureDataManager::get().addArmatureFileInfo("tx_jianTouHong.csb");
    _redArrow = eng::Armature::create("tx_jianTouHong");
    eng::ArmatureDataManager::get().removeArmatureFileInfo("tx_jianTouHong.csb");
    if (_redArrow) _redArrow->setVisible(false);
    return true;
}

bool PendulumControl::initButton() {
    // The control's own switch between blowing and touch stays hidden: the bullet-comment bar offers the
    // switch, through the HUD.
    eng::Ptr<eng::Button> button = eng::Button::create(kModeButtonPicture, "", "");
    if (!button) return false;
    const eng::Size win = eng::Director::get().getWinSize();
    // Measured from the right edge of the window: a width of 1280 puts it at (1240, 45).
    button->setPosition({win.width - 40, 45});
    button->setVisible(false);
    addChild(button, kModeButtonZ);
    _modeButton = button;
    return true;
}

bool PendulumControl::initAuxiliaryline() {
    // The guide arrow belongs to the battles a player aims in himself, and to a watched ranked room.
    UserControlerManager* users = battleUsers();
    // -1 stands for no manager and fails the range test below, which leaves the watched room as
    // the sole way in.
    const int type = users ? static_cast<int>(users->getBattleType()) : -1;
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    const bool watching = stats && stats->battleMode == PvpBattleStatistics::kModeRankedWatch;
    // Relies on the order of BattleType: the values from 0 up to RankedRoom get the guide, so a
    // type inserted among them gets it too.
    if ((type < 0 || type > static_cast<int>(BattleType::RankedRoom)) && !watching) return false;
    _guide = eng::EffectLoader::load(kGuideFile);
    if (!_guide) return false;
    // Anchored at the bottom middle, so the arrow turns about that point, which showGuide puts at
    // the hero's centre.
    _guide->setAnchorPoint({0.5f, 0.0f});
    _guide->setVisible(false);
    if (eng::Timeline* t = eng::EffectLoader::timelineOf(_guide.get())) t->gotoFrameAndPlay(0, true);
    return true;
}

void PendulumControl::addPendulumToBackGround() {
    BattleGroundView* view = BattleGroundView::current();
    if (!view) return;
    eng::Node* ground = view->groundNode();
    auto add = [ground](eng::Node* n, int z) {
        // A node that already has a parent is skipped, so a repeated call adds nothing twice.
        if (n && !n->getParent()) ground->addChild(eng::Ptr<eng::Node>(n), z);
    };
    for (auto& c : _clippings)
        add(c.get(), kClippingZ);
    add(_hitMarker.get(), kPointerZ);
    add(_pointer.get(), kPointerZ);
    add(_appear.get(), kPointerZ);
    add(_leave.get(), kPointerZ);
    add(_cloud.get(), kCloudZ);
}

void PendulumControl::removePendulumFromBackGround() {
    eng::TimelineCache::get().remove(kCloudFile);
    eng::TimelineCache::get().remove("tx_boLiDongHua.csb");
    if (_figure) _figure->removeFromParent(true);
    // The casts give the list one element type, as the clippings are not plain nodes. The Ptr
    // members keep the nodes alive after they leave the ground.
    for (eng::Node* n :
         {static_cast<eng::Node*>(_clippings[0].get()), static_cast<eng::Node*>(_clippings[1].get()),
          static_cast<eng::Node*>(_clippings[2].get()), _hitMarker.get(), _pointer.get(), _appear.get(),
          _leave.get(), _cloud.get()})
        if (n) n->removeFromParent(true);
}

void PendulumControl::setCurHeroSex(int) {
    // The figure plays the idle frames of the role's sex, whatever the hero's.
    eng::Timeline* t = _figure ? eng::EffectLoader::timelineOf(_figure.get()) : nullptr;
    if (!t) return;
    // Uses the sex last set, so setCurPlayerSex has to come first. Unlike changeArmOfBoLi, this
    // restarts the clip even when the current frame is already in range.
    const FrameRange r = kFigureFrames[_roleSex == cscommon::SexFemale ? 1 : 0][0];
    t->gotoFrameAndPlay(r.from, r.to, true);
}

void PendulumControl::showHints(bool tap, bool drag) {
    if (_tapHint) _tapHint->setVisible(tap);
    if (_dragHint) _dragHint->setVisible(drag);
}

void PendulumControl::showGuide(bool on, float rotation) {
    HeroRigidBody* own = ownHero();
    // The guide shows only while the current hero is the player's own; a call with on set during
    // another side's turn hides it.
    if (!on || !own || own != getCurPlayerRigid()) {
        if (_guide) _guide->setVisible(false);
        return;
    }
    if (!_guide) return; // not built in this kind of battle
    // The guide hangs on the hero, so it moves over when the own hero is another object. Removing
    // it without cleanup keeps the loop begun in initAuxiliaryline running.
    if (_guide->getParent() != own) {
        _guide->removeFromParent(false);
        const eng::Size s = own->getContentSize();
        _guide->setPosition({s.width / 2, s.height / 2});
        own->addChild(_guide, kGuideZ);
    }
    _guide->setRotation(rotation);
    _guide->setVisible(true);
}

void PendulumControl::changeArmOfBoLi() {
    if (!_figure) return;
    // The figure is a child of the pointer, so turning it back by the pointer's angle keeps it
    // upright: 35 and -35 add to 0. While charging it keeps the last counter-turn, so a drag from
    // 35 to 50 leans it by 15.
    if (_state != Charging) _figure->setRotation(-_pointer->getRotation());
    eng::Timeline* t = eng::EffectLoader::timelineOf(_figure.get());
    if (!t || (_state != Aiming && _state != Charging)) return;
    const FrameRange r = kFigureFrames[_roleSex == cscommon::SexFemale ? 1 : 0][_state == Charging ? 1 : 0];
    const int frame = t->getCurrentFrame();
    // Called at each swing step, so the clip restarts only when the frame is outside the range. A
    // man at frame 60 who begins to charge jumps to 112 and loops up to 260; at 150 he plays on.
    if (frame > r.to || frame < r.from) t->gotoFrameAndPlay(r.from, r.to, true);
}

// Hides and nothing more: _state, _charge and the pointer's rotation stay, and endPush still reads
// them after onPendulumTouchPosEnded has called this.
void PendulumControl::clearPushResult() {
    if (_arrowA) _arrowA->setVisible(false);
    if (_pointer) _pointer->setVisible(false);
    if (_hitMarker) _hitMarker->setVisible(false);
    for (auto& c : _clippings)
        if (c) c->setVisible(false);
}

void PendulumControl::showPowerCloud(const eng::Vec2& at, float rotation, float power) {
    if (!_cloud) return;
    _cloud->setPosition(at);
    _cloud->setRotation(rotation);
    _cloud->setVisible(true);
    const int level = aim::cloudLevel(power);
    // The level is part of the clip name: 2 plays "animation_chuiQiDeYun2Ji". At level 0 or below
    // the cloud shows without starting a clip.
    if (eng::Timeline* t = eng::EffectLoader::timelineOf(_cloud.get()); t && level > 0)
        t->play("animation_chuiQiDeYun" + std::to_string(level) + "Ji", false);
}

void PendulumControl::updateCoverPosition() {
    HeroRigidBody* hero = getCurPlayerRigid();
    if (!hero || !hero->getBody() || _aimBase == eng::Vec2{}) return;
    const b2Vec2 p = hero->getBody()->GetPosition();
    // Box2D keeps the body's position in metres, while the nodes are placed in points.
    const eng::Vec2 centre{p.x * kPointsPerMetre, p.y * kPointsPerMetre};
    auto hit = aim::rayHitsCircle(_aimBase, getPendulumRotation(), centre,
                                  hero->getCircleRadius() * kPointsPerMetre);
    // When the aim line misses the hero's circle, marker and cover stay as they were.
    if (!hit) return;
    // Following the pointer keeps both hidden after clearPushResult, although update may call this
    // again in the next frame.
    const bool shown = _pointer->isVisible();
    if (_hitMarker) {
        _hitMarker->setPosition(*hit);
        _hitMarker->setVisible(shown);
    }
    if (auto& clip = _clippings[_curClipping]) {
        clip->setPosition(centre);
        // The stencil moves half as far from the centre as the hit, to the opposite side: a hit 40
        // to the right of the centre puts it 20 to the left.
        if (_stencils[_curClipping]) _stencils[_curClipping]->setPosition((*hit - centre) * -0.5f);
        clip->setVisible(shown);
    }
}

// Hangs the red arrow on the hero on turn; the team passed in plays no part. It is detached before
// the hero is checked, so it leaves the previous one even when there is no current hero.
void PendulumControl::switchPointAnmOfCur(int) {
    if (!_redArrow) return;
    HeroRigidBody* hero = getCurPlayerRigid();
    _redArrow->removeFromParent(false);
    if (!hero) {
        _redArrow->getAnimation()->stop();
        _redArrow->setVisible(false);
        return;
    }
    const eng::Size s = hero->getContentSize();
    // For a hero of 100 by 100 this is (-30, 130), above and to the left of him.
    _redArrow->setPosition({s.width * 0.5f - 80, s.height * 0.5f + 80});
    hero->addChild(_redArrow);
    _redArrow->getAnimation()->playWithIndex(0);
    _redArrow->setVisible(true);
}
