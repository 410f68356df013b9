/*
 * Plays the outcome of a duel on top of the running scene. Two independent pieces are added at the
 * centre of the window: a burst that removes itself at its last frame, and a carrier node that
 * holds the lantern and its text. The roll selects one row of a table, which supplies the
 * lantern's clip, its lit glyph and the text colour, so the three agree. The carrier then moves
 * and removes its children as one.
 */
#include "cardbattle/duel/CardDuelShow.h"

#include "cardbattle/control/CardDuelReturn.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/TimelineData.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "ui/UIText.h"

#include <cstdlib>
#include <fmt/format.h>

namespace cardduel {
namespace {

constexpr int kShowZ = 9999;
constexpr int kBurstLastFrame = 70;
constexpr float kHold = 1.0f;
constexpr float kRise = 300;
constexpr float kRiseSeconds = 1.0f;
constexpr float kTextSize = 30;
constexpr float kTextBelowLantern = 110; // the line sits under the lantern so both stay readable
constexpr int kWonText = 10529;
constexpr int kRefusedText = 10528;

struct Result {
    const char* clip;
    const char* glyph; // the lantern's node with the glyph of what the result changes
    eng::Color4 colour;
};
// The order is part of the contract: roll 1 is the first row and roll 4 the last.
constexpr Result kResults[] = {
    {"animation_gong", "gong", {220, 17, 17, 255}},
    {"animation_fang", "fang", {220, 198, 51, 255}},
    {"animation_bao", "bao", {220, 17, 17, 255}},
    {"animation_xue", "xue", {10, 177, 57, 255}},
};

// The lantern carries all four glyphs; only the result's own is lit.
void lightGlyph(eng::Node* lantern, const Result& lit) {
    eng::Node* root = lantern->getChildByName("root");
    // Rows are compared by address, so the argument must be a reference into kResults; a copy
    // would leave every glyph dark.
    for (const Result& result : kResults)
        if (eng::Node* glyph = root ? root->getChildByName(result.glyph) : nullptr)
            glyph->setVisible(&result == &lit);
}

// Rolls outside 1 to 4 fall back to the first row, so the index stays within the table: roll 3
// reads index 2, and roll 0 or 5 reads index 0.
const Result& resultOf(int roll) {
    return kResults[(roll >= 1 && roll <= 4 ? roll : 1) - 1];
}

} // namespace

void showLantern(bool won, int roll, int percent) {
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (!scene) return;
    const eng::Vec2 centre{eng::Director::get().getWinSize().width / 2,
                           eng::Director::get().getWinSize().height / 2};
    if (eng::Ptr<eng::Node> burst = eng::EffectLoader::load("tx_jiaoZhenFanHui.csb")) {
        burst->setPosition(centre);
        scene->addChild(burst, kShowZ);
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(burst.get())) {
            eng::Node* node = burst.get();
            // The callback is set before playback starts, and playback does not loop, so the burst
            // goes after one run.
            timeline->setLastFrameCallFunc([node] { node->runAction(eng::RemoveSelf::create()); });
            timeline->gotoFrameAndPlay(0, kBurstLastFrame, false);
        }
        eng::TimelineCache::get().remove("tx_jiaoZhenFanHui.csb");
    }
    auto carrier = eng::Node::create();
    carrier->setPosition(centre);
    scene->addChild(carrier, kShowZ);
    const Result& result = resultOf(roll);
    const char* file = won ? "tx_jiaoZhenFanHuiDengLong.csb" : "tx_jiaoZhenShiBaiDengLong.csb";
    if (eng::Ptr<eng::Node> lantern = eng::EffectLoader::load(file)) {
        carrier->addChild(lantern);
        lightGlyph(lantern.get(), result);
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(lantern.get()))
            timeline->play(result.clip, true);
    }
    // The sign comes from the outcome and not from the number: 15 and -15 both show as -15% for a
    // refused challenge.
    const std::string line = fmt::format("{} {}{}%", uitext::get(won ? kWonText : kRefusedText),
                                         won ? "+" : "-", std::abs(percent));
    if (auto text = eng::Label::create(line, "yanTiJian2.ttf", kTextSize)) {
        text->setTextColor(result.colour);
        text->enableOutline({255, 255, 255, 255}, 3);
        text->setPosition(0, -kTextBelowLantern);
        carrier->addChild(text);
    }
    // The steps run one after another: one second still, one second rising by 300, then removal,
    // which takes lantern and text along.
    carrier->runAction(
        eng::Sequence::create({eng::Delay::create(kHold), eng::MoveBy::create(kRiseSeconds, {0, kRise}),
                               eng::RemoveSelf::create()}));
}

void resumeWithoutDuel() {
    CardDuelReturn::resume();
}

} // namespace cardduel
