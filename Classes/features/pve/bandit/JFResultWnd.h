#pragma once
// A short result card for a camp's battle: taken or held, with the first two goods gained, and a confirm
// that leaves the battle for the camps.

#include <array>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Text;
} // namespace eng

class JFResultWnd : public WndBase {
public:
    static constexpr int kSlots = 2;
    static constexpr const char* kLostTitle = "jfjmZiShiBai.png";
    static constexpr const char* kLostStamp = "jfjmYinZhangShiBai.png";
    static constexpr const char* kFallbackGoods = "cl_baiLuQian.png";

    static eng::Ptr<JFResultWnd> create() { return make<JFResultWnd>(); }
    JFResultWnd();

    int filledSlots() const { return _filled; }

private:
    struct Slot {
        eng::ImageView* frame = nullptr;
        eng::ImageView* picture = nullptr;
        eng::Text* count = nullptr;
        eng::Text* name = nullptr;
    };

    bool init() override;
    void loadGoods();
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onBtnSure();

    std::array<Slot, kSlots> _slots{};
    int _filled = 0;
    bool _leaving = false;
    eng::Button* _sure = nullptr;
};
