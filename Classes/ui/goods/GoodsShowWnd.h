#pragma once
// The reward list: what the player has just received (goods, heroes, stamina, copper, ingots) under a
// title, with a callback when it is closed.

#include "ui/WndBase.h"
#include "ui/goods/RewardList.h"

#include <functional>
#include <map>
#include <string>

namespace eng {
class ImageView;
class ListView;
class Text;
} // namespace eng

class GoodsShowWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_tongYong_LinQuJiangLi.csb";
    static constexpr float kCellPictureSize = 100;
    static constexpr float kLoneBoxX = 395;

    // Null, and nothing shown, for an empty map.
    static GoodsShowWnd* showGoods(const std::string& title, const std::map<std::string, int>& goods,
                                   std::function<void()> onClose);
    static eng::Ptr<GoodsShowWnd> create(const std::string& title, const std::map<std::string, int>& goods);

    GoodsShowWnd(std::string title, const std::map<std::string, int>& goods);
    // An empty function keeps the callback as it was.
    void setCallFunc(std::function<void()> callback);
    const rewards::DisplayList& displayList() const { return _list; }

private:
    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;
    void visitGoodsList();
    void resetShow();
    void show();

    std::string _title;
    rewards::DisplayList _list;
    std::map<int, std::pair<eng::ImageView*, eng::Text*>> _cells;
    std::function<void()> _onClose;
    bool _closing = false;
    eng::Text* _titleText = nullptr;
    eng::ListView* _listView = nullptr;
    eng::Widget* _take = nullptr;
    eng::Widget* _close = nullptr;
    eng::ImageView* _glow = nullptr;
    eng::ImageView* _copperBox = nullptr;
    eng::Text* _copper = nullptr;
    eng::ImageView* _ingotBox = nullptr;
    eng::Text* _ingots = nullptr;
};
