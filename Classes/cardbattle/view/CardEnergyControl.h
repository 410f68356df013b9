#pragma once

#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

#include <functional>
#include <string>

class CardTokenPool;

// The bottom panel: the player's general tokens and energy, the switch between manual and automatic
// fighting, and in manual rounds the choice between a normal attack and the hero's skill.
class CardEnergyControl : public eng::Layer {
public:
    CardEnergyControl();
    ~CardEnergyControl() override;
    bool init() override;

    void setAuto(bool autoFight);
    void toggleAuto(); // the player's switch, remembered for the next battle
    bool isAuto() const { return _auto; }
    void handleBtnVisible(); // the player's action is committed: the buttons go away
    void updateTokens();

    static constexpr float kPanelHeight = 150;

private:
    struct Button {
        eng::Node* node = nullptr;
        eng::DrawNode* face = nullptr;
        eng::Label* text = nullptr;
        bool enabled = true;
    };

    Button makeButton(eng::Node* parent, const std::string& text, eng::Vec2 at, eng::Vec2 size,
                      std::function<void()> onTap);
    void paint(Button& button, bool selected);
    void onRoundBegin(int uid);
    void choose(int mode);

    bool _auto = true;
    int _mode = 1;
    int _actingUid = -1;
    eng::DrawNode* _tokens = nullptr;
    eng::Label* _tokenText = nullptr;
    eng::Node* _actions = nullptr;
    Button _toggle, _attack, _skill, _duel;
};
