/*
 * Turns each notice of changed bosses into a round of rising damage numbers. The listener set up
 * in init reads the feed from GuildCopyManager, gives entry i to slot i, and then resets the feed
 * so that the next notice does not replay the same blows.
 */
#include "features/social/guild/dungeon/GuildDamageUIInBattle.h"

#include <fmt/format.h>

#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/social/friends/wnd/SocialPictures.h"
#include "features/social/guild/GuildCopyManager.h"

namespace {
constexpr const char* kSlotNames[] = {"Image_23", "Image_24", "Image_25"};
constexpr eng::Color4 kHitColour{255, 0, 0, 255};
constexpr eng::Color4 kHitOutline{255, 255, 255, 255};
constexpr int kHitZ = 10;
} // namespace

bool GuildDamageUIInBattle::init() {
    for (const char* name : kSlotNames) {
        Slot slot;
        slot.node = find<eng::Node>(name);
        slot.head = findIn<eng::ImageView>(slot.node, "Image_2");
        slot.node->setVisible(false);
        _slots.push_back(slot);
    }
    _extra = find<eng::Node>("Image_26");
    _extra->setVisible(false);
    listenTo(DataChange::GuildCopyBossChanged, [this] { showDamageUI_member(); });
    return true;
}

void GuildDamageUIInBattle::onEnter() {
    WndBase::onEnter();
    open();
}

bool GuildDamageUIInBattle::slotShown(std::size_t slot) const {
    return slot < _slots.size() && _slots[slot].node->isVisible();
}

void GuildDamageUIInBattle::showDamageUI_member() {
    GuildCopyManager* copy = GuildCopyManager::getInstance();
    const auto feed = copy->getDamageInfoInBattle();
    if (!feed.empty() && !_slots.empty()) {
        for (std::size_t i = 0; i < feed.size() && i < _slots.size(); ++i) {
            // An entry without damage leaves its slot as it was, so a head shown earlier stays
            // without a new number.
            if (feed[i].damage == 0) continue;
            Slot& slot = _slots[i];
            slot.node->setVisible(true);
            const std::string head = SocialPictures::headPicture(feed[i].headIcon);
            // The texture is loaded again only when the slot gets a different head.
            if (slot.loaded != head) {
                slot.head->loadTexture(head);
                slot.loaded = head;
            }
            slot.head->setVisible(true);
            playArm(slot.node, feed[i].damage);
        }
        // With one entry in the feed, slots 1 and 2 are hidden. An empty feed never gets here, so
        // the heads then stay as they are.
        for (std::size_t i = feed.size(); i < _slots.size(); ++i) {
            _slots[i].node->setVisible(false);
            _slots[i].head->setVisible(false);
        }
    }
    _extra->setVisible(false);
    copy->resetDamageInfoInBattle();
}

void GuildDamageUIInBattle::playArm(eng::Node* slot, int damage) {
    eng::Ptr<eng::Text> hit = eng::Text::create(fmt::format("{}", damage), "", kHitFontSize);
    if (!hit) return;
    hit->setTextColor(kHitColour);
    hit->enableOutline(kHitOutline, 1);
    const eng::Size size = slot->getContentSize();
    const eng::Vec2 at = slot->getPosition();
    hit->setPosition(at.x, at.y - size.height * 0.5f);
    hit->setOpacity(0);
    // The number is a sibling of the slot, so the slot's position fits it unchanged and hiding the
    // slot does not hide the number. For a slot 100 high at y 200 it starts at 150, fades in while
    // rising to 220, goes on to 250, fades out and removes itself, all in 0.9 seconds.
    slot->getParent()->addChild(hit, kHitZ);
    hit->runAction(eng::Sequence::create(
        {eng::Parallel::create(
             {eng::FadeTo::create(0.1f, 255), eng::MoveTo::create(0.2f, {at.x, at.y + size.height * 0.2f})}),
         eng::MoveTo::create(0.6f, {at.x, at.y + size.height * 0.5f}), eng::FadeOut::create(0.1f),
         eng::RemoveSelf::create()}));
}
