#pragma once

#include "cardbattle/core/CardBattleTypes.h"
#include "cardbattle/runtime/CardAttackInfo.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <map>
#include <string>

class _CARD_BATTLE_HERO_INFO;

// One hero's card on the field: portrait, name, blood bar and number, the states it holds, the numbers of
// every blow and heal, its death and revival. It reads the runtime hero and hears the battle's bus.
class CardPlayerAndBloodbar : public eng::Node {
public:
    CardPlayerAndBloodbar(int uid, int team, int position);
    ~CardPlayerAndBloodbar() override;
    bool init() override;

    int getUid() const { return _uid; }
    int getTeam() const { return _team; }
    int getPosition() const { return _position; }
    eng::Vec2 homePosition() const { return _home; }
    void setHomePosition(eng::Vec2 home);
    void setSelectAimVisible(bool visible);
    void setActing(bool acting);
    void showFloatingText(const std::string& text, eng::Color4 color, float size);

    static constexpr int kCardZ = 10;
    static constexpr int kRaisedZ = 9999;

private:
    struct StateIcon {
        eng::Node* node = nullptr;
        eng::Label* count = nullptr;
    };

    void updateBlood(const CardBloodChange& change);
    void redrawBlood();
    void onBuff(const CardBuffDamageInfo& info);
    void layoutIcons();
    void heroDieEnd();
    void heroRelive();
    _CARD_BATTLE_HERO_INFO* hero() const;

    int _uid;
    int _team;
    int _position;
    eng::Vec2 _home;
    eng::DrawNode* _bar = nullptr;
    eng::Label* _bloodText = nullptr;
    eng::DrawNode* _ring = nullptr;
    eng::DrawNode* _glow = nullptr;
    eng::Node* _body = nullptr;
    std::map<int, StateIcon> _icons; // buff number -> icon
    int _floating = 0;
};
