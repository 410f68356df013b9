#pragma once
// The small panel of a guild fight that shows the other members' blows as they land: up to three heads,
// each with the damage that member just dealt rising from it. Each blow is shown once.

#include "ui/WndBase.h"

#include <vector>

namespace eng {
class ImageView;
}

class GuildDamageUIInBattle : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_guildDamageUI_Battle.csb";
    static constexpr int kHitFontSize = 32;

    static eng::Ptr<GuildDamageUIInBattle> create() { return make<GuildDamageUIInBattle>(); }
    GuildDamageUIInBattle() : WndBase(kLayout, Placement::ByCreator) {}

    // Shows the fight's damage feed, then counts it as shown.
    void showDamageUI_member();
    // The heads shown now (for the slots in layout order).
    std::size_t slotCount() const { return _slots.size(); }
    bool slotShown(std::size_t slot) const;

    // The panel opens as the battle screen that holds it is shown.
    void onEnter() override;

private:
    struct Slot {
        eng::Node* node = nullptr;
        eng::ImageView* head = nullptr;
        std::string loaded;
    };

    bool init() override;
    void playArm(eng::Node* slot, int damage);

    std::vector<Slot> _slots;
    eng::Node* _extra = nullptr;
};
