#pragma once
// Strengthening the equipment a hero wears in one slot, one level at a time, by melting other equipment
// from the backpack into it: every chosen piece is worth a fixed amount of strengthening experience, and
// the copper asked is the share of the level's price that the chosen experience fills.
//
//     eng::Ptr<EquipStrengthenWndNew> wnd = EquipStrengthenWndNew::create();
//     if (wnd && wnd->setOperateEquip(heroUid, cscommon::EquipWeapon)) {
//         heroWndMgr->addChild(wnd, EquipStrengthenWndNew::kZInGroup);
//         wnd->open();
//     }

#include "cscommon/GameTypes.h"
#include "engine/ui/Widget.h"
#include "ui/WndBase.h"

#include <map>
#include <string>
#include <vector>

namespace eng {
class Armature;
class Button;
class ImageView;
class ListView;
class LoadingBar;
class Text;
class Widget;
} // namespace eng

class UserInfo;
class WuJiangInfo;
class ZhuangBeiInfo;

class EquipStrengthenWndNew : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_zhuangBei_qiangHua.csb";
    static constexpr const char* kSuccessFile = "tx_qiangHuaChengGong.csb";
    static constexpr int kZInGroup = 200; // the opener adds the window to the hero group at this z
    static constexpr int kPerRow = 4;
    static constexpr int kAtOnce = 12; // cells 0 to 11 show at once, then one a frame
    static constexpr int kNoHero = -1;
    static constexpr int kTextNothingChosen = 10331;
    static constexpr int kTextShortOfCopper = 10332;
    static constexpr int kTenThousand = 10000;

    // One cell of the grid and what it offers.
    struct StrtEquipInfo {
        eng::Button* cell = nullptr;
        eng::ImageView* icon = nullptr;
        eng::ImageView* check = nullptr;
        eng::Text* name = nullptr;
        int uid = -1;
        int exp = 0;
        bool selected = false;
    };

    static eng::Ptr<EquipStrengthenWndNew> create();
    EquipStrengthenWndNew() : WndBase(kLayout, Placement::ByCreator) {}

    // The hero's equipment in that slot becomes the one strengthened. False when the hero is not
    // owned, or when the window closed at once (nothing worn there, or already at the highest level):
    // the opener then opens nothing.
    bool setOperateEquip(int heroUid, cscommon::EquimentType slot);

    // --- what the window shows, for its tests
    int levelExp() const { return _levelExp; }
    int levelMoney() const { return _levelMoney; }
    int cost() const { return _cost; }
    int selectedExp() const { return _selectedExp; }
    const std::vector<int>& selectedUids() const { return _selectedUids; }
    const std::vector<eng::Button*>& cells() const { return _cells; }
    const StrtEquipInfo* cellInfo(eng::Button* cell) const;
    bool isReady() const { return _ready; }
    bool isClosing() const { return _closing; }
    eng::Button* strengthenButton() const { return _strengthenBtn; }
    eng::Text* costText() const { return _costText; }
    eng::Text* costUnit() const { return _costUnit; }
    std::size_t candidateCount() const { return _candidates.size(); }
    // The same taps the player makes.
    void tapCell(eng::Button* cell) { onBtnEquip(cell); }
    void tapStrengthen() { onBtnStrengthen(); }

    // The copper a selection costs: the share of the level's experience it fills, of the level's price.
    static int costOf(int curExp, int selectedExp, int levelExp, int levelMoney);

protected:
    ~EquipStrengthenWndNew() override;

private:
    bool init() override;
    void visitNode(eng::Node* node, const std::string& name, int tag) override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    void loadUiShow();
    void cleanUiInfo();
    void closeWindow();
    void getEquipDataInfos();
    void loadEquipInfo(int index);
    void getListItemInfo(int row);
    void setCellInfo(int index);
    void showEquipItem(int index);
    void loadCurEquipInfo();
    void loadNextEquipInfo();
    void updateExpInfo();
    void onBtnEquip(eng::Button* cell);
    void onBtnStrengthen();
    void onStrengthenSucc();
    std::string frameOf(int quality) const;
    std::string attrNameOf(int kind) const;

    UserInfo* _userInfo = nullptr;
    int _heroUid = kNoHero;
    WuJiangInfo* _hero = nullptr;
    cscommon::EquimentType _slot = cscommon::EquipNone;
    ZhuangBeiInfo* _equip = nullptr;
    int _levelExp = 0;
    int _levelMoney = 0;
    int _cost = 0;
    int _selectedExp = 0;
    std::vector<int> _selectedUids;
    std::vector<ZhuangBeiInfo*> _candidates;
    std::vector<eng::Button*> _cells;
    std::map<eng::Button*, StrtEquipInfo> _records;
    bool _ready = true;
    bool _reloadPending = false;
    bool _closing = false;
    eng::Armature* _success = nullptr;

    eng::ListView* _list = nullptr;
    eng::Ptr<eng::Widget> _rowModel;    // an empty row: the list's items
    eng::Ptr<eng::Widget> _rowTemplate; // the row with its four cells, copied into an item when reached
    eng::WeakPtr<eng::Node> _wait;
    eng::ImageView* _curFrame = nullptr;
    eng::ImageView* _curIcon = nullptr;
    eng::Text* _curLevel = nullptr;
    eng::Text* _curName = nullptr;
    eng::ImageView* _nextFrame = nullptr;
    eng::ImageView* _nextIcon = nullptr;
    eng::Text* _nextLevel = nullptr;
    eng::Text* _nextName = nullptr;
    eng::LoadingBar* _expBar = nullptr;
    eng::Text* _expText = nullptr;
    eng::Text* _attrName = nullptr;
    eng::Text* _attrCur = nullptr;
    eng::Text* _attrNext = nullptr;
    eng::Text* _costText = nullptr;
    eng::Text* _costUnit = nullptr;
    eng::Button* _strengthenBtn = nullptr;
    eng::Button* _closeBtn = nullptr;
};
