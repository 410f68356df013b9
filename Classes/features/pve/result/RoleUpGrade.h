#pragma once
// The role reached a new level: the previous and new level, the stamina cap of both, the role's name
// and portrait, and what the new level opens.

#include <functional>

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

private:
    bool init() override;
    void loadRoleInfo();
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    std::function<void()> _onClose;
    bool _buttonsEnabled = false;
    eng::Button* _confirm = nullptr;
    eng::Button* _confirm2 = nullptr;
};
