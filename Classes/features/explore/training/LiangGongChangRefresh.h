#pragma once
// The confirmation of an unlock (for copper) or of a finish at once (for ingots) on the training ground,
// with the money the player holds.

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Text;
class Widget;
} // namespace eng

class UserInfo;

class LiangGongChangRefresh : public WndBase {
public:
    enum LGC_FRESH_TYPE : int {
        FinishOnce = 0,
        Unlock = 1,
    };
    static constexpr const char* kLayout = "ccsRes/ui_lianGongChang_JieSuoLianGongWei.csb";
    static constexpr int kShowType = 37;

    // Null when one is open already or the popup cannot be built.
    static eng::Ptr<LiangGongChangRefresh> create(LGC_FRESH_TYPE type, int posIdx, int price);
    LiangGongChangRefresh(LGC_FRESH_TYPE type, int posIdx, int price)
        : WndBase(kLayout, Placement::RunningScene), _freshType(type), _posIdx(posIdx), _price(price) {}
    ~LiangGongChangRefresh() override;

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onShow();
    void updateUserMoney();
    void onConfirm();

    LGC_FRESH_TYPE _freshType;
    int _posIdx;
    int _price;
    UserInfo* _userInfo = nullptr;
    eng::Widget* _panel = nullptr;
    eng::Button* _closeButton = nullptr;
    eng::Button* _confirm = nullptr;
    eng::Button* _exchange = nullptr;
    eng::Text* _priceText = nullptr;
    eng::ImageView* _priceIcon = nullptr;
    eng::Widget* _unlockText = nullptr;
    eng::Widget* _finishText = nullptr;
    eng::Text* _title = nullptr;
    eng::Text* _copper = nullptr;
    eng::Text* _copperUnit = nullptr;
    eng::Text* _ingots = nullptr;
    eng::Text* _ingotUnit = nullptr;
};
