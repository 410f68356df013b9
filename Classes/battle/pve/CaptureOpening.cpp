#include "battle/pve/CaptureOpening.h"

#include <algorithm>
#include <cmath>

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/elements/Hero.h"
#include "battle/stats/PveBattleStatistics.h"
#include "data/capture/PveCaptureManager.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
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
// Two lines of a stage's opening line fit between the hero's name and the HUD's top row.
constexpr float kMaxTextWidth = 520;
constexpr float kBubbleMargin = 75;
constexpr float kBubbleHeightMargin = 50; // 25 above the text, as much below it
constexpr float kTailRoom = 20;           // the bubble's tail hangs below its box
constexpr eng::Vec2 kTextInset{30, 25};
constexpr int kBubbleZ = 100;
constexpr float kBubbleSeconds = 7;
constexpr float kAboveBar = 90;     // the name and blood bar sit 20 above the body and are 70 high
constexpr float kScreenMargin = 12; // the bubble keeps this far from the screen's edges

HeroRigidBody* captureBody() {
    UserControlerManager* users = battleUsers();
    const int uid = PveCaptureManager::getInstance()->getCaptureHeroUid();
    Controller* hero = users ? users->getUserControler(uid) : nullptr;
    return hero ? dynamic_cast<HeroRigidBody*>(hero->getRigidCtrl()->getRigid()) : nullptr;
}

void showLine(HeroRigidBody& body, const std::string& line) {
    auto bubble = eng::NineSlice::create(kBubble, kBubbleInsets);
    auto text = eng::Label::createWithTTF(line, kFont, kFontSize);
    if (!bubble || !text) return;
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
    bubble->setAnchorPoint({0, 1});
    const eng::Sprite* sprite = body.getHeroSprite();
    const eng::Size figure = sprite ? sprite->getContentSize() : eng::Size{};
    // The bubble stands above the hero's name and blood bar, and inside the screen, whichever side of
    // the field he is on.
    eng::Vec2 corner{-figure.width / 2, body.getContentSize().height / 2 + kAboveBar + size.height};
    const float left = body.convertToWorldSpace(corner).x;
    const float scale = body.convertToWorldSpace({corner.x + 1, corner.y}).x - left;
    const float screen = eng::Director::get().getWinSize().width;
    if (scale > 0) {
        const float right = left + size.width * scale;
        if (right > screen - kScreenMargin) corner.x -= (right - screen + kScreenMargin) / scale;
        const float shiftedLeft = body.convertToWorldSpace(corner).x;
        if (shiftedLeft < kScreenMargin) corner.x += (kScreenMargin - shiftedLeft) / scale;
    }
    bubble->setPosition(corner);
    text->setAnchorPoint({0, 1});
    text->setPosition({corner.x + kTextInset.x, corner.y - kTextInset.y});
    body.addChild(bubble, kBubbleZ);
    body.addChild(text, kBubbleZ);
    for (eng::Node* node : {static_cast<eng::Node*>(bubble.get()), static_cast<eng::Node*>(text.get())})
        node->runAction(
            eng::Sequence::create({eng::Delay::create(kBubbleSeconds), eng::RemoveSelf::create()}));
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
