#pragma once
// The goods introduction: one popup, shown over any screen, describing an item of the player's
// backpack (picture, frame, name, grade, description and, for equipment, its suit and attributes).

#include "ui/WndBase.h"

#include <functional>
#include <utility>
#include <vector>

namespace eng {
class Button;
class ImageView;
class Text;
} // namespace eng

class GoodIntro_common : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_wupingjianjie.csb";
    static constexpr int kPopupZ = 999999;
    static constexpr float kHighestBottom = 770;

    // The popup, built on first use; null when its layout cannot be built.
    static GoodIntro_common* getInstance();
    static void destroy();

    // Shows the backpack item of that uid with the panel's bottom at y. The close callback, when not
    // empty, replaces the stored one.
    void showGoodIntroByUid(eng::Node* node, int uid, float y, std::function<void()> onClose,
                            bool showButton);
    void hide();

    GoodIntro_common();
    ~GoodIntro_common() override;

private:
    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;
    void runClose();

    std::function<void()> _onClose;
    eng::ImageView* _panel = nullptr;
    eng::ImageView* _frame = nullptr;
    eng::ImageView* _picture = nullptr;
    eng::Text* _name = nullptr;
    eng::Text* _grade = nullptr;
    eng::Text* _desc = nullptr;
    eng::Vec2 _descAt;
    eng::ImageView* _suit = nullptr;
    eng::Text* _suit1 = nullptr;
    eng::Text* _suit2 = nullptr;
    eng::Node* _attributes = nullptr;
    eng::Vec2 _attributesAt;
    float _noSuitLift = 0;
    std::pair<eng::Text*, eng::Text*> _mainLine;
    std::vector<std::pair<eng::Text*, eng::Text*>> _rows;
    eng::Button* _button = nullptr;
};
