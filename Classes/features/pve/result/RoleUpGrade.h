#pragma once
// The role reached a new level: the previous and new level, the stamina cap of both, the role's name
// and portrait, what the new level opens and, at the levels that bring a reward, its animation.

#include <functional>
#include <string>

#include "ui/WndBase.h"

namespace eng {
class Button;
}

class RoleUpGrade : public WndBase {
public:
    static constexpr int kConfirmTag = 17400;

    static eng::Ptr<RoleUpGrade> create(std::function<void()> onClose) {
        return make<RoleUpGrade>(std::move(onClose));
    }
    explicit RoleUpGrade(std::function<void()> onClose);

    void open() override;
    // The confirm button's words: where it leads the player next.
    void setConfirmText(const std::string& text);

private:
    bool init() override;
    void loadRoleInfo();
    void initRewardInfo();
    void playReward();
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    std::function<void()> _onClose;
    bool _buttonsEnabled = false;
    eng::Button* _confirm = nullptr;
    eng::Button* _confirm2 = nullptr;
    eng::Node* _rewardPanel = nullptr;
    eng::Node* _reward = nullptr; // the level's reward animation, shown once after the pop-in
    std::string _rewardClip;
};
