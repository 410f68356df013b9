#pragma once
// The reward list: what the player has just received (goods, heroes, stamina, copper, ingots) under a
// title, with a callback when it is closed. One stands on screen at a time: rewards that come while it is
// open wait their turn, and a flood of them is gathered into a few lists rather than a pile of windows.

#include "ui/WndBase.h"
#include "ui/goods/RewardList.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

    // Lists that may wait behind the open one; more are gathered into the last that waits.
    static constexpr std::size_t kMaxWaiting = 8;

    // The list shown now; null for an empty map (nothing is shown) and while another list is open (this
    // one waits and opens when the others before it have closed).
    static GoodsShowWnd* showGoods(const std::string& title, const std::map<std::string, int>& goods,
                                   std::function<void()> onClose);
    // The list on screen now, if any.
    static GoodsShowWnd* shownNow() { return _shown; }
    static std::size_t waitingCount() { return waiting().size(); }
    static eng::Ptr<GoodsShowWnd> create(const std::string& title, const std::map<std::string, int>& goods);

    GoodsShowWnd(std::string title, const std::map<std::string, int>& goods);
    ~GoodsShowWnd() override;
    // However it closes (its buttons, the back key), the callback runs once and the next list opens.
    void close(bool remove = true) override;
    // An empty function keeps the callback as it was.
    void setCallFunc(std::function<void()> callback);
    const rewards::DisplayList& displayList() const { return _list; }
    // The sheet's height as fitted to the rows shown.
    float sheetHeight() const;

private:
    struct Waiting {
        std::string title;
        std::map<std::string, int> goods;
        std::vector<std::function<void()>> onClose;
    };
    static std::deque<Waiting>& waiting();
    static void wait(const std::string& title, const std::map<std::string, int>& goods,
                     std::function<void()> onClose);
    static void showNextWaiting();
    static bool listOpenOn(const eng::Scene* scene);
    static inline GoodsShowWnd* _shown = nullptr; // cleared by its destructor

    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;
    // The display list of a reward map, ordered as rewards::displayListOf says.
    void initGoods(const std::map<std::string, int>& goods);
    void visitGoodsList();
    void resetShow();
    void show();
    void fitToRows();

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
    eng::Widget* _paper = nullptr;
    // The head's nodes (ribbon, title), each with its depth below the sheet's top edge.
    std::vector<std::pair<eng::Node*, float>> _head;
    float _paperHeight = 0;                // the layout's, the tallest the sheet gets
    float _listTop = 0;                    // the list's top edge below the sheet's
    float _buttonTop = 0;                  // the button's top edge above the sheet's bottom
    float _glowAbove = 0, _closeAbove = 0; // above the sheet's top edge
};
