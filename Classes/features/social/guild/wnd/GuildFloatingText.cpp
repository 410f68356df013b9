/*
 * Adds a text label to a given node, moves it up by 200 in 0.8 seconds, then fades it out over 0.3
 * and removes it, so a caller has nothing to clean up.
 */
#include "features/social/guild/wnd/GuildFloatingText.h"

#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/ui/Text.h"

namespace GuildFloatingText {

namespace {
constexpr float kRise = 200;
constexpr float kRiseSeconds = 0.8f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kFontSize = 36;
constexpr int kAbove = 1000;
} // namespace

void show(eng::Node* parent, const std::string& text, const eng::Vec2& at) {
    if (!parent) return;
    eng::Ptr<eng::Text> label = eng::Text::create(text, "Arial", kFontSize);
    label->setTextColor({0, 0, 0, 255});
    label->setPosition(at);
    // The z order puts the label over siblings with lower values.
    parent->addChild(label, kAbove);
    label->runAction(eng::Sequence::create({eng::MoveBy::create(kRiseSeconds, {0, kRise}),
                                            eng::FadeOut::create(kFadeSeconds), eng::RemoveSelf::create()}));
}

} // namespace GuildFloatingText
