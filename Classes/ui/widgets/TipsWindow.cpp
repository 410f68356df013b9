/*
 * Builds tips and plays the queued ones in turn. The queue and the started flag are static, so the
 * whole process shares one run. A tip needs a parent before its turn comes, as scollTips drops one
 * without. A callback in the middle of each tip's animation pops the queue and starts the next
 * tip, until the queue is empty and the flag is cleared.
 */
#include "ui/widgets/TipsWindow.h"

#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

namespace {
constexpr float kRiseSeconds = 0.35f;
constexpr float kRise = 30;
constexpr float kFadeSeconds = 0.75f;
constexpr float kFade = 150;
constexpr std::uint8_t kDimOpacity = 100;
constexpr float kIconSize = 50;
constexpr float kFontSize = 30;
} // namespace

std::deque<eng::Ptr<TipsWindow>>& TipsWindow::queue() {
    // The pointers in the queue keep a waiting tip alive.
    static std::deque<eng::Ptr<TipsWindow>> tips;
    return tips;
}

void TipsWindow::show(const std::string&, float, eng::Color3, const std::string&) {}

eng::Ptr<TipsWindow> TipsWindow::create(const std::string& text, eng::Color3 colour,
                                        const std::string& icon) {
    eng::Ptr<TipsWindow> tip(new TipsWindow);
    if (!tip->initTip(text, colour, icon)) return nullptr;
    return tip;
}

bool TipsWindow::initTip(const std::string& text, eng::Color3 colour, const std::string& icon) {
    if (!eng::ColorLayer::initWithColor({0, 0, 0, 0}, {0, 0})) return false;
    const float width = eng::Director::get().getWinSize().width;
    float height = 0;
    if (eng::Ptr<eng::Sprite> picture = eng::Sprite::create(kPicture)) {
        picture->setAnchorPoint({0, 0});
        height = picture->getContentSize().height;
        addChild(picture);
    }
    eng::Ptr<eng::Label> label = eng::Label::create(text, "Arial", kFontSize);
    if (!label) return false;
    label->setTextColor(eng::Color4(colour));
    // A missing or unloadable icon is no error: the tip then shows its text alone, placed at half
    // the width.
    const bool hasIcon = !icon.empty() && eng::FileUtils::getInstance()->isFileExist(icon);
    if (eng::Ptr<eng::Sprite> sprite = hasIcon ? eng::Sprite::create(icon) : nullptr) {
        const eng::Size s = sprite->getContentSize();
        // Each axis is scaled on its own: a 100 by 80 icon gets the factors 0.5 and 0.625 and
        // becomes 50 by 50. The check avoids a division by zero.
        if (s.width > 0 && s.height > 0) sprite->setScale(kIconSize / s.width, kIconSize / s.height);
        sprite->setPosition(kIconSize, kIconSize);
        addChild(sprite);
        label->setPosition((width - 100) / 2, kIconSize);
    } else {
        label->setPosition(width / 2, kIconSize);
    }
    addChild(label);
    setContentSize({width, height});
    return true;
}

void TipsWindow::startScollTips() {
    if (_bScollStarted || queue().empty()) return;
    // Set before the call, because scollTips clears it at once when no queued tip has a parent;
    // set afterwards, it would stay true and block later starts.
    _bScollStarted = true;
    scollTips(queue().front().get());
}

void TipsWindow::scollTips(TipsWindow* tip) {
    if (!tip) return;
    if (!tip->getParent()) {
        // Popping may destroy the tip, so it isn't used after this line. Each dropped tip shortens
        // the queue, which ends the recursion.
        if (!queue().empty() && queue().front().get() == tip) queue().pop_front();
        if (queue().empty()) {
            stopScollTips();
            return;
        }
        scollTips(queue().front().get());
        return;
    }
    // The tip brightens from 100 to 255 while rising 30 in 0.35 s, then dims to 100 over another
    // 150 in 0.75 s: 180 in 1.1 s altogether.
    tip->setOpacity(kDimOpacity);
    tip->runAction(
        eng::Sequence::create({eng::Parallel::create({eng::FadeTo::create(kRiseSeconds, 255),
                                                      eng::MoveBy::create(kRiseSeconds, {0, kRise})}),
                               eng::Call::create([] {
                                   // Runs when the rise is over, so the next tip starts while this
                                   // one is still fading.
                                   if (!queue().empty()) queue().pop_front();
                                   if (queue().empty()) {
                                       stopScollTips();
                                       return;
                                   }
                                   scollTips(queue().front().get());
                               }),
                               eng::Parallel::create({eng::FadeTo::create(kFadeSeconds, kDimOpacity),
                                                      eng::MoveBy::create(kFadeSeconds, {0, kFade})}),
                               eng::RemoveSelf::create(true)}));
}
