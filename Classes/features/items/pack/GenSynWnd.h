#pragma once
// Synthesis of a count of one goods from the materials of its recipe and a copper price: the target,
// up to four material cells (owned, needed, a red point when a missing material can itself be made now)
// and the cost. A missing material that has a recipe of its own opens a second synthesis window for
// exactly the missing count; when that one closes, this one comes back refreshed.

#include "engine/scene/Scene.h"
#include "ui/WndBase.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Button;
class ImageView;
class Text;
} // namespace eng

class GenSynWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_zhuangBei_heCheng.csb";
    static constexpr const char* kNestedTitle = "wjHC.png";
    static constexpr int kMaxMaterials = 4;

    static eng::Ptr<GenSynWnd> create() { return make<GenSynWnd>(); }
    GenSynWnd();
    ~GenSynWnd() override;

    void setTitlePng(const std::string& picture);
    void setTargetGoods(const std::string& goodsId, int count);
    void setQuitCallBack(std::function<void()> callback) { _quit = std::move(callback); }
    void callQuit(bool remove) { close(remove); }
    void setVisible(bool visible) override;
    bool isOpened() const override { return isVisible() && isRunning(); }

    void onUpdate();
    void onSynthesis();
    void onQuit();
    bool isConditionMeet() const { return _lacking.empty(); }
    // Cell positions (x, y) for n materials, from 1 to 4.
    const std::vector<eng::Vec2>& positionsFor(int n) const { return _positions.at(n); }

private:
    struct Cell {
        eng::Button* button = nullptr;
        eng::ImageView* icon = nullptr;
        eng::ImageView* redPoint = nullptr;
        eng::Text* owned = nullptr;
        eng::Text* needed = nullptr;
        eng::Text* name = nullptr;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void registeFunc();
    void unregisteFunc();
    void initPosInfos();
    void loadTargetGoodsInfo();
    void loadSourceGoodsInfo();
    void clearSourceInfo();
    void setSourceGoodsInfo(Cell& cell, const std::string& materialId, int needed);
    void onUpdateRedPoint(Cell& cell, const std::string& materialId, int missing);
    void onHandleSynSucc(void* okUid);
    void onHandleSynFail();
    void onBtnMateriall(eng::Button* button);

    std::string _target;
    int _count = 0;
    std::function<void()> _quit;
    std::vector<Cell> _cells;
    // Material button -> (goods id, missing count); a copper shortage stands under no button.
    std::map<eng::Button*, std::pair<std::string, int>> _lacking;
    std::map<int, std::vector<eng::Vec2>> _positions;
    bool _registered = false;
    eng::Widget* _background = nullptr;
    eng::Widget* _panel = nullptr;
    eng::ImageView* _title = nullptr;
    eng::Text* _cost = nullptr;
    eng::Button* _synthesise = nullptr;
    eng::ImageView* _targetIcon = nullptr;
    eng::Text* _targetName = nullptr;
    eng::ImageView* _copper = nullptr;
};

// The full-screen show of a finished synthesis: a dark veil and the success animation, gone when it ends.
class SynSuccLayer : public eng::ColorLayer {
public:
    static constexpr const char* kEffectFile = "tx_heChengChengGong.csb";
    static constexpr const char* kArmature = "tx_heChengChengGong";
    static constexpr unsigned char kVeil = 150;

    static eng::Ptr<SynSuccLayer> create();
    static void show();
    bool init() override;
};
