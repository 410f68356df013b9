#include "battle/pve/CaptureOpening.h"

#include <algorithm>
#include <cmath>

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/elements/Hero.h"
#include "battle/flow/Battle.h"
#include "battle/stats/PveBattleStatistics.h"
#include "data/capture/PveCaptureManager.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Interval.h"
#include "engine/scene/Director.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

namespace pvebattle {
namespace {
constexpr float kBlinkHalf = 0.3f;
constexpr std::uint8_t kBlinkLow = 50;
constexpr int kBlinks = 3;
constexpr const char* kBubble = "tx_biaoQingLiaoTian0.png";
constexpr eng::Insets kBubbleInsets{28, 56, 28, 56}; // the 184 x 194 bubble's fixed borders
constexpr const char* kFont = "yanTiJian2.ttf";
constexpr float kFontSize = 32;
constexpr float kLineSpacing = 16;
// Two lines of a stage's opening line fit across the screen above the hero's name.
constexpr float kMaxTextWidth = 520;
constexpr float kBubbleMargin = 75;
constexpr float kBubbleHeightMargin = 50; // 25 above the text, as much below it
constexpr float kTailRoom = 20;           // the bubble's tail hangs below its box
constexpr eng::Vec2 kTextInset{30, 25};
// Over the HUD (and the hit digits): the top row of buttons at the right would otherwise cover the line.
constexpr int kBubbleZ = Battle::kEffectsZ + 1;
constexpr float kBubbleSeconds = 7;
constexpr float kAboveBar = 90;     // the name and blood bar sit 20 above the body and are 70 high
constexpr float kScreenMargin = 12; // the bubble keeps this far from the screen's edges
constexpr const char* kFollowKey = "captureBubble.follow";
constexpr const char* kEndKey = "captureBubble.end";

HeroRigidBody* captureBody() {
    UserControlerManager* users = battleUsers();
    const int uid = PveCaptureManager::getInstance()->getCaptureHeroUid();
    Controller* hero = users ? users->getUserControler(uid) : nullptr;
    return hero ? dynamic_cast<HeroRigidBody*>(hero->getRigidCtrl()->getRigid()) : nullptr;
}

// The bubble's top-left corner on the screen: above the hero's name and blood bar, inside the screen,
// whichever side of the field he is on and however far the camera has zoomed. Its tail points at him.
void follow(eng::Node& holder, eng::Node& bubble, const HeroRigidBody& body, eng::Size size) {
    const eng::Sprite* sprite = body.getHeroSprite();
    const float half = sprite ? sprite->getContentSize().width / 2 : 0;
    const float top = body.getContentSize().height / 2;
    const eng::Vec2 left = body.convertToWorldSpace({-half, top});
    const eng::Vec2 right = body.convertToWorldSpace({half, top});
    const float zoom = body.convertToWorldSpace({0, top + 1}).y - body.convertToWorldSpace({0, top}).y;
    const eng::Size screen = eng::Director::get().getWinSize();
    const float x = std::clamp(left.x, kScreenMargin, screen.width - kScreenMargin - size.width);
    const float y = std::min(left.y + kAboveBar * zoom + size.height, screen.height - kScreenMargin);
    // The tail hangs at the bubble's left: mirrored when the hero stands under its right half.
    bubble.setScaleX((left.x + right.x) / 2 > x + size.width / 2 ? -1.0f : 1.0f);
    const eng::Node* parent = holder.getParent();
    holder.setPosition(parent ? parent->convertToNodeSpace({x, y}) : eng::Vec2{x, y});
}

void showLine(HeroRigidBody& body, const std::string& line) {
    Battle* scene = Battle::getInstance();
    auto holder = eng::Node::create();
    auto bubble = eng::NineSlice::create(kBubble, kBubbleInsets);
    auto text = eng::Label::createWithTTF(line, kFont, kFontSize);
    if (!scene || !holder || !bubble || !text) return;
    text->setTextColor({255, 255, 255, 255});
    text->enableOutline({0, 0, 0, 255}, 1);
    text->enableShadow({0, 0, 0, 255}, {3, -3});
    text->setLineSpacing(kLineSpacing);
    const float natural = text->getTextSize().width;
    const float width = std::min(natural, kMaxTextWidth);
    // The line count is the wrapped text's own, so that no line falls below the bubble.
    text->setDimensions(width, 0);
    const int lines = std::max(static_cast<int>(natural / kMaxTextWidth + 1), text->getStringNumLines());
    const float lineHeight = text->getLineHeight();
    const float height =
        static_cast<float>(lines) * lineHeight + static_cast<float>(lines - 1) * kLineSpacing;
    text->setDimensions(width, height);
    const eng::Size size{width + kBubbleMargin, height + kBubbleHeightMargin + kTailRoom};
    bubble->setPreferredSize(size);
    bubble->setAnchorPoint({0.5f, 1});
    bubble->setPosition({size.width / 2, 0});
    text->setAnchorPoint({0, 1});
    text->setPosition({kTextInset.x, -kTextInset.y});
    holder->addChild(bubble);
    holder->addChild(text);
    scene->addChild(holder, kBubbleZ);
    follow(*holder, *bubble, body, size);
    // Timers rather than actions: the bubble stands still on the screen while it follows the hero.
    eng::WeakPtr<HeroRigidBody> speaker(&body);
    eng::Node* self = holder.get();
    eng::Node* shape = bubble.get();
    holder->schedule(
        [self, shape, speaker, size](float) {
            if (HeroRigidBody* hero = speaker.get()) follow(*self, *shape, *hero, size);
        },
        0, kFollowKey);
    holder->scheduleOnce([self](float) { self->removeFromParent(); }, kBubbleSeconds, kEndKey);
}
} // namespace

void addCapHeroOpeningWhite() {
    HeroRigidBody* body = captureBody();
    if (!body) return;
    auto blink = eng::Sequence::create(
        {eng::FadeTo::create(kBlinkHalf, kBlinkLow), eng::FadeTo::create(kBlinkHalf, 255)});
    body->runAction(eng::Repeat::create(blink, kBlinks));
    const auto stage = PveBattleStatistics::getInstance()->getCurMissionIdx();
    const std::string line = PveCaptureManager::getInstance()->getCaptureHeroOpeningWhite(stage);
    if (!line.empty()) showLine(*body, line);
}

} // namespace pvebattle
