#pragma once
// The fetters page of the hero detail: the hero in full, the three seats of the fetters group being
// viewed with the partners seated there (or, greyed, the partners still missing) and, once the group is
// complete, its bonuses; below, every group of the hero with its words, partners, bonuses, whether it is
// complete and whether it is the one chosen. The player chooses a group, and swaps seated partners by
// dragging a head onto another seat.

#include "features/heroes/wnd/HeroDetailPage.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace eng {
class ImageView;
class ListView;
class Text;
class Widget;
} // namespace eng

class UserInfo;

// One bonus slot: the attribute's picture, its value and a second text.
struct JBAttrUiCtrl {
    eng::ImageView* image = nullptr;
    eng::Text* value = nullptr;
    eng::Text* second = nullptr;
};

class FettersWnd : public HeroDetailPage {
public:
    static constexpr const char* kLayout = "ccsRes/ui_jiBan_yiJi.csb";
    static constexpr int kSeats = 3;
    static constexpr int kBonusSlots = 4;
    static constexpr int kGroupBonusSlots = 3;
    static constexpr int kDragZ = 6;
    static constexpr int kRestZ = 5;
    static constexpr float kBackSeconds = 0.1f;
    static constexpr float kTimeoutBackSeconds = 0.05f;
    static constexpr int kVisibleGroups = 3;

    static eng::Ptr<FettersWnd> create() { return make<FettersWnd>(); }
    FettersWnd() : HeroDetailPage(kLayout) {}

    void onUpdateData() override;
    void setVisible(bool visible) override;
    // The back key reaches the page as the front window: the detail window goes back for it.
    void close(bool remove = true) override;

    // The groups' list item k (from 1): its toggle and its cell.
    void onGroupSelectTouched(int group);
    void onGroupCellTouched(int group);
    // Swaps the partners of seats a and b of the viewed group through the server.
    void onSwitchSelectedHero(int seatA, int seatB);
    void onRemoveSelectedHero(int seat);
    // Where a dragged head of that seat lands: the seat whose head's home it is dropped on, or its own.
    int dropTarget(int seat, eng::Vec2 headPosition) const;

    // --- what the page shows, for tests
    int viewedGroup() const { return _viewedGroup; }
    int selectedGroup() const { return _selectedGroup; }
    eng::ImageView* seatFrame(int seat) const { return seatOk(seat) ? _seats[seat - 1].frame : nullptr; }
    eng::ImageView* seatHead(int seat) const { return seatOk(seat) ? _seats[seat - 1].head : nullptr; }
    eng::ImageView* seatEmpty(int seat) const { return seatOk(seat) ? _seats[seat - 1].empty : nullptr; }
    // The hero id a seat's head shows, and whether it shows lit.
    const std::string& seatShows(int seat) const;
    bool seatLit(int seat) const;
    bool bonusPanelShown() const;
    std::size_t groupItems() const;

private:
    struct Seat {
        eng::ImageView* frame = nullptr;
        eng::ImageView* empty = nullptr;
        eng::ImageView* head = nullptr;
        eng::Size frameSize;
        eng::Vec2 framePosition;
        eng::Vec2 headLayout; // the head's position in its frame as laid out
        eng::Vec2 home;       // framePosition + headLayout
        std::string shows;
        bool lit = false;
    };
    struct GroupItem {
        eng::Widget* cell = nullptr;
        eng::Text* desc = nullptr;
        eng::ImageView* toggle = nullptr;
        eng::ImageView* selectedMark = nullptr;
        eng::ImageView* activeMark = nullptr;
        std::array<JBAttrUiCtrl, kGroupBonusSlots> bonus{};
        std::array<eng::ImageView*, kSeats> partnerFrame{};
        std::array<eng::ImageView*, kSeats> partnerHead{};
        std::array<eng::Text*, kSeats> partnerName{};
    };

    bool init() override;
    void visitNode(eng::Node* node, const std::string& name, int tag) override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchMoved(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onTouchCanceled(eng::Widget* widget) override;

    static bool seatOk(int seat) { return seat >= 1 && seat <= kSeats; }
    int seatOfHead(const eng::Widget* widget) const;
    void loadHeroInfo();
    void loadSelectedHeroInfos();
    void setSelectedHeroInfo(int seat, const std::string& heroId, bool lit);
    // A seat that holds nobody ("" or no entry) shows the group's partner for it, greyed.
    void showSeat(int seat, const std::string& seated, const std::string& partner);
    void setAttrInfo(const JBAttrUiCtrl& slot, int attributeId, int percent);
    void loadFettersHeroInfos();
    void initFettersHeroList();
    void setGroupInfo(GroupItem& item, int group);
    void correctListPos();
    void updateSelectedImg();
    void dropHead(eng::Widget* head);
    void moveHeadHome(int seat, float seconds);

    UserInfo* _userInfo = nullptr;
    int _viewedGroup = 1;
    int _selectedGroup = 1;
    bool _pictureSaved = false;
    eng::Vec2 _picturePosition;
    std::array<Seat, kSeats> _seats{};
    eng::ImageView* _bonusPanel = nullptr;
    std::array<JBAttrUiCtrl, kBonusSlots> _bonus{};
    eng::ListView* _list = nullptr;
    eng::Widget* _listHolder = nullptr;
    std::vector<GroupItem> _items;
    eng::ImageView* _picture = nullptr;
    eng::Text* _name = nullptr;
    std::array<eng::ImageView*, 5> _stars{};
    eng::Widget* _rule = nullptr;
    eng::Widget* _glow = nullptr;
    eng::Widget* _dragging = nullptr;
    std::string _emptyText;
};
