#pragma once

#include "ui/WndBase.h"

#include <map>
#include <string>
#include <vector>

namespace eng {
class ImageView;
class ListView;
class Text;
} // namespace eng

// The card formation: the player puts up to six of his heroes into the six slots (1-3 the front row,
// 4-6 the back row). A slot is chosen first, then a hero for it; a hero stands in one slot at most.
// Confirming saves the formation, sends it to the server and tells the open windows.
//
// init builds the list of heroes (setWuJiangInfo), fills its cells (initListInfo, each cell by show, which
// is setCurItemInfo) and the slots from the saved formation (initHeroFormatInfo); show also fills a slot
// (loadSelectHeroInfo) and empty clears one (resetSelectHeroByIndex); refreshTips marks the cells whose
// heroes stand in a slot (updateListViewSeletTip) and selectSlot moves the ring (showArmOfSelectHero).
class CardHeroSelect : public WndBase {
public:
    // Null while a formation window is open already: one at a time.
    static eng::Ptr<CardHeroSelect> create();
    CardHeroSelect() : WndBase("ccsRes/ui_kaipaiwujiangxuanze.csb") {}

    static constexpr int kSlots = 6;
    static constexpr int kCellsPerRow = 4;
    static constexpr int kGuardState = 4; // heroes on guard duty are not offered
    // Where the tutorial's formation guides point: the hero who joined last, the confirm, the third and
    // fourth places, and the first offered hero who is neither the newest nor placed.
    static constexpr int kNewestHeroTag = 26000, kConfirmTag = 26001, kThirdSlotTag = 26002;
    static constexpr int kSpareHeroTag = 26003, kFourthSlotTag = 26004;

    // What the player sees and chooses, for the window and its tests.
    void selectSlot(int slot);
    void chooseHero(const std::string& heroId);
    void confirm();
    std::map<int, std::string> formation() const;

private:
    struct Card {
        eng::ImageView* widget = nullptr;
        eng::ImageView* head = nullptr;
        eng::Node* nameBox = nullptr;
        eng::Text* name = nullptr;
        eng::Text* level = nullptr;
        eng::Node* marker = nullptr; // empty mark of a slot, placed tip of a cell
        std::string heroId;
    };

    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;
    Card bind(eng::Node* widget, const char* nameBox, const char* marker);
    void show(Card& card, const std::string& heroId);
    void empty(int slot);
    void refreshTips();

    Card _slots[kSlots];
    std::vector<Card> _cells;
    std::vector<std::string> _heroes;
    int _selected = 1;
    eng::Node* _ring = nullptr;
    eng::Widget* _confirm = nullptr;
    eng::Widget* _close = nullptr;
};
