#pragma once
// The tavern: one hanging plaque for each recruiting route, showing the hero the route is at and how many
// of its heroes the player has. Pulling a plaque down or tapping it opens the route's detail.

#include "engine/ui/Widget.h"
#include "features/heroes/tavern/JGHeroInfo.h"
#include "features/heroes/tavern/JiuGuanDetailWnd.h"
#include "ui/WndBase.h"

#include <map>
#include <set>

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
} // namespace eng

class GeneralMenuWnd;

// The widgets of one plaque, found by name in its cloned panel.
struct JGListItemInfo {
    eng::ImageView* cord = nullptr;      // "Image_8_2"
    eng::ImageView* plaque = nullptr;    // "Image_8_1", the touch target
    eng::ImageView* frame = nullptr;     // "Image_8_1_1"
    eng::ImageView* head = nullptr;      // "Image_8_1_1_1"
    eng::ImageView* spare = nullptr;     // "Image_8_1_2"
    eng::ImageView* complete = nullptr;  // "Image_8_1_6"
    eng::ImageView* tipHolder = nullptr; // "Image_8_1_7"
    eng::ImageView* newTip = nullptr;    // "Image_8_1_7_2"
    eng::ImageView* closedTip = nullptr; // "Image_8_1_7_1"
    eng::Text* owned = nullptr;          // "Label_8_1_3"
    eng::Text* total = nullptr;          // "Label_8_1_5"
};

class JiuGuanWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_jiuGuan_JiuGuan.csb";
    static constexpr int kModels = 4; // "Panel_8" to "Panel_11"
    static constexpr int kFirstModel = 8;
    static constexpr float kTapDrift = 80; // a cancelled pull further sideways than this opens nothing
    static constexpr float kDropSeconds = 0.1f;
    static constexpr int kMenuZ = 100;
    static constexpr int kDetailZ = 10;

    static eng::Ptr<JiuGuanWnd> create() { return make<JiuGuanWnd>(); }
    JiuGuanWnd() : WndBase(kLayout) {}
    ~JiuGuanWnd() override;

    // Opens the detail on that hero's route, showing him.
    void gotoDetail(int code);
    // The top menu's back: the detail if it shows, else the tavern.
    void onQuit();
    void close(bool remove = true) override;
    // Made on first use, then kept as a hidden child.
    JiuGuanDetailWnd* getDetailWnd();

    const std::map<int, JGHeroInfo>& heroInfos() const { return _heroInfos; }
    int plaquesLoaded() const { return static_cast<int>(_items.size()); }
    // Whether the route of that plaque shows its "new" mark (a hero to see, or a route still to choose).
    static bool isColNewTipVisible(int code);

private:
    bool init() override;
    void visitNode(eng::Node* node, const std::string& name, int tag) override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchMoved(eng::Widget* widget) override;
    void onTouchCanceled(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    void initHeroInfos();
    void updateHeroInfos();
    void redrawPlaques();
    void loadHeroInfo(int index);
    void setHeroItemInfo(const JGListItemInfo& item, const JGHeroInfo& record, int index);
    int indexOf(eng::Widget* widget) const;
    void restorePlaque(int index);

    int _nextIndex = 0;
    int _touched = -1;
    eng::Vec2 _touchStart;
    eng::Vec2 _touchMove;
    std::map<int, JGHeroInfo> _heroInfos;
    eng::Ptr<JiuGuanDetailWnd> _detail;
    GeneralMenuWnd* _menu = nullptr;
    eng::Button* _button4 = nullptr;
    eng::Button* _button5 = nullptr;
    eng::ListView* _list = nullptr;
    std::map<int, eng::Ptr<eng::Widget>> _models;
    std::map<int, JGListItemInfo> _items;
    std::map<int, eng::Size> _cordSizes;
    std::map<int, eng::Vec2> _plaquePositions;
};
