/*
 * Drives the waiting bar and the time-out from one repeating tick. Each tick moves the bar by a
 * random step, which measures no real progress, and adds to the elapsed time that decides when to
 * give up. RankedRoomSelfEntered ends the wait: the bar fills, the tick stops and the window
 * closes. The marker does not follow the bar by itself, so placeMarker has to run after each
 * change of the percentage.
 */
#include "battle/hud/battleLoadingLayer.h"

#include "battle/stats/PvpBattleStatistics.h"
#include "cscommon/battle/Random.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/TimelineData.h"
#include "engine/scene/Director.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {
constexpr const char* kWaitingEffect = "tx_dengDaiBeiJing.csb";
constexpr int kWaitingLastFrame = 360;
constexpr int kWaitingZ = 5;
constexpr int kBarZ = 10;
constexpr int kMarkerZ = 11;
constexpr int kLabelZ = 12;
constexpr const char* kTickKey = "battleLoadingTick";
} // namespace

eng::Ptr<battleLoadingLayer> battleLoadingLayer::create() {
    return make<battleLoadingLayer>();
}

battleLoadingLayer::~battleLoadingLayer() {
    unschedule(kTickKey);
}

bool battleLoadingLayer::init() {
    _label = find<eng::Text>("Label_1");
    _bar = find<eng::LoadingBar>("ProgressBar_1");
    _marker = find<eng::Widget>("Image_1_1");
    // Back to front: waiting effect 5, bar 10, marker 11, label 12, so the text stays readable
    // above everything else.
    _label->setLocalZOrder(kLabelZ);
    _bar->setLocalZOrder(kBarZ);
    _marker->setLocalZOrder(kMarkerZ);
    _bar->setPercent(0);
    placeMarker();

    if (eng::Ptr<eng::Node> waiting = eng::EffectLoader::load(kWaitingEffect)) {
        const eng::Size win = eng::Director::get().getWinSize();
        waiting->setPosition({win.width / 2, win.height / 2});
        addChild(waiting, kWaitingZ);
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(waiting.get()))
            timeline->gotoFrameAndPlay(0, kWaitingLastFrame, true);
        eng::TimelineCache::get().remove(kWaitingEffect);
    }
    schedule([this](float dt) { timeCnt(dt); }, kTickSeconds, kTickKey);
    listenTo(DataChange::RankedRoomSelfEntered, [this] { onEnterBattle(); });
    return true;
}

float battleLoadingLayer::getPercent() const {
    return _bar->getPercent();
}

void battleLoadingLayer::placeMarker() {
    // The marker is a child of the bar and sits on its filled end.
    _marker->setPositionX(_bar->getContentSize().width * _bar->getPercent() / 100.0f);
}

void battleLoadingLayer::timeCnt(float dt) {
    // The limit is tested before the step, so a bar at 98 still moves once more: a step of 3 would
    // make 101, which min cuts to 100.
    if (_bar->getPercent() <= kCreepUntilPercent) {
        _bar->setPercent(std::min(100.0f, _bar->getPercent() + static_cast<float>(cscommon::RANDOM(1, 5))));
        placeMarker();
    }
    _elapsed += dt;
    if (_elapsed >= kGiveUpSeconds) {
        PvpBattleStatistics::getInstance()->setIsTimeOut_pwsWaitingForEnter(true);
        // The callback may lead to this layer being removed; the extra reference keeps it alive
        // until the call has returned.
        eng::Ptr<battleLoadingLayer> keep(this);
        if (_onTimeOut) _onTimeOut();
    }
}

void battleLoadingLayer::onEnterBattle() {
    _bar->setPercent(100);
    placeMarker();
    // Stopped before closing, so that no later tick can report a time-out for a battle that has
    // begun.
    unschedule(kTickKey);
    close(true);
}
