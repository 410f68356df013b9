#pragma once
// The end of a guild fight: the damage the player dealt in it, and the way back to the dungeon's ranking.

#include "ui/WndBase.h"

namespace eng {
class Button;
class Text;
class Widget;
} // namespace eng

class GuildBalanceLayer : public WndBase {
public:
    static eng::Ptr<GuildBalanceLayer> create() { return make<GuildBalanceLayer>(); }
    GuildBalanceLayer() : WndBase("ccsRes/ui_guild_jiesun.csb") {}

    // This fight's damage: the player's total in the ranking now less his total when it began.
    static int fightDamage();

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    eng::Text* _damage = nullptr;
    eng::Button* _back = nullptr;
    eng::Widget* _layer = nullptr; // a touch anywhere also leads back
};
