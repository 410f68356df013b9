#pragma once
// The hero's equipment: the four slot cells (weapon, clothes, helmet, belt) and the mount reached by the
// slot arrows, with their tips and strengthen levels, the hero's attributes with the bonus of the selected
// slot, the suit texts, and one side panel: the worn piece's detail (replace, strengthen; for the horse:
// release, refine), the backpack's pieces (or free horses) that fit the slot, or the selected skill's
// detail with the way to its upgrade. Equipping, replacing and releasing go to the server and wait for
// its answer; every refusal and time-out gives the buttons back.

#include "features/heroes/wnd/HeroDetailPage.h"
#include "features/heroes/wnd/HeroFigure.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace eng {
class Armature;
class Button;
class ImageView;
class ListView;
class Text;
class Widget;
} // namespace eng

struct HorseInfo;
class ZhuangBeiInfo;
struct HeroSkill;

enum class EquipPageSubPageType : int {
    None = 0,
    EquipDetail = 1,
    EquipList = 2,
    SkillDetail = 3,
};

class HeroEquipPage : public HeroDetailPage {
public:
    static constexpr const char* kLayout = "ccsRes/ui_wuJiang_zhuangBei.csb";
    static constexpr int kSlotKind = 1;  // an equipment slot is selected
    static constexpr int kSkillKind = 2; // the skill is selected
    static constexpr int kMount = 2;
    static constexpr int kSlots = 5;
    static constexpr int kCellsPerRow = 5;
    static constexpr int kHeroAttributes = 10;
    static constexpr int kDetailRows = 4;
    static constexpr int kTopSkillLevel = 10;
    static constexpr int kNoUid = -1;
    static constexpr int kFirstSlotTag = 34001;
    static constexpr int kFirstListCellTag = 34002;
    static constexpr int kActionTag = 34003;

    static eng::Ptr<HeroEquipPage> create() { return make<HeroEquipPage>(); }
    HeroEquipPage();
    ~HeroEquipPage() override;

    void setHeroUid(int uid) override;
    void onUpdateData() override;
    void setVisible(bool visible) override;

    // The slot cycling of the arrows: 0 wraps to 4 and back; the mount (2) is reached only this way.
    void switchToPreEquip();
    void switchToNextEquip();
    // The skill cell: the selected skill's detail with the way to its upgrade.
    void onBtnSkillCell();

    int curSlot() const { return _curSlot; }
    int selectionKind() const { return _selectionKind; }
    EquipPageSubPageType subPage() const { return _subPage; }
    int selectedUid() const { return _selectedUid; }
    // The list's cells that show something, in order, by their uid.
    std::vector<int> listUids() const;
    int listRows() const;

    // The two characters a quality caption of the list shows: the second and the second-to-last UTF-8
    // character of the quality's name; a name of fewer than two characters as it stands.
    static std::string qualityCaption(const std::string& name);
    // The hero's bonus of an attribute (HeroAttribIdx) from its active suit effects.
    static int suitBonus(const WuJiangInfo& hero, int attribute);

private:
    struct SlotCell {
        eng::Button* button = nullptr;
        eng::ImageView* icon = nullptr;
        eng::ImageView* tip = nullptr;
        eng::ImageView* redPoint = nullptr;
        eng::Text* tipCaption = nullptr;
        eng::Text* needLevel = nullptr;
        eng::Text* power = nullptr;
    };
    struct AttrLine {
        eng::Widget* line = nullptr;
        eng::Text* base = nullptr;
        eng::Text* bonus = nullptr;
        eng::Widget* mark = nullptr;
    };
    struct AttrRow {
        eng::Text* label = nullptr;
        eng::Text* value = nullptr;
    };
    struct ListCell {
        eng::Button* button = nullptr;
        eng::ImageView* icon = nullptr;
        eng::Text* power = nullptr;
        eng::ImageView* powerMark = nullptr;
        eng::Text* quality = nullptr;
        eng::Text* name = nullptr;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void registeFunc();
    void unregisteFunc();

    void loadHeroInfo();
    void loadEquipInfos();
    void clearEquipInfos();
    void setHeroSuitShow();
    void setEquipSuitShow(const ZhuangBeiInfo* equipment);
    void loadCurEquipInfo();
    void switchSubPage(EquipPageSubPageType panel);
    void loadEquipmentDetail();
    void loadEquipmentAttr(const std::array<AttrRow, kDetailRows>& rows, const ZhuangBeiInfo* equipment);
    void loadHeroAttrWith();
    void setAttrDetail(std::size_t line, int attribute, float base, const ZhuangBeiInfo* equipment);
    void loadEquipmentList();
    void initEquipmentList(int count);
    std::vector<ZhuangBeiInfo*> getEquipmentsInPack() const;
    std::vector<const HorseInfo*> getMountsCanEquip() const;
    void setEquipCellOfList(ListCell& cell, const ZhuangBeiInfo& equipment);
    void setEquipCellOfListForMount(ListCell& cell, const HorseInfo& horse);
    void loadPopEquipDetail(const ListCell& cell);
    void loadPopMountDetail(const ListCell& cell);
    void loadSkillDetail();
    void updateSelectedState();
    void updateSelectedStateOfList();
    void updateRedPointAndTip();
    void clearRedPointAndTip();
    void updateTips();

    void onBtnEquipCell(const SlotCell& cell);
    void onBtnEquipCellOfList(const ListCell& cell);
    void onBtnEquip();
    void onEquipItem();
    void onEquipMount();
    void onBtnReplace();
    void onBtnRelease();
    void onBtnStrengthen();
    void onBtnRefine();
    void onHandleEquipSucc();
    void onHandleEquipMountSucc();
    void onHandleAskReleaseSucc();
    void onHandleAskRefineSucc();
    void onWaitTimeout();
    void hidePop();
    const SlotCell* slotCellOf(const eng::Widget* widget) const;
    const ListCell* listCellOf(const eng::Widget* widget) const;
    const HeroSkill* selectedSkill() const;
    ZhuangBeiInfo* wornInSlot() const;
    const HorseInfo* wornHorse() const;

    // State
    std::string _skillId; // the hero's first active skill, "" for none
    int _selectionKind = kSlotKind;
    int _curSlot = 0;
    EquipPageSubPageType _subPage = EquipPageSubPageType::None;
    int _selectedUid = kNoUid;
    eng::Vec2 _listHome, _detailHome;

    // Hero panel
    eng::Widget* _pad = nullptr; // the page's ground: swipes
    eng::Button* _pre = nullptr;
    eng::Button* _next = nullptr;
    HeroFigure _figure;
    eng::Text* _name = nullptr;
    eng::Text* _level = nullptr;
    std::array<eng::ImageView*, 5> _stars{};
    eng::ImageView* _glow = nullptr;
    eng::Widget* _heroSuitPanel = nullptr;
    std::array<eng::Text*, 2> _heroSuits{};
    std::array<AttrLine, kHeroAttributes> _attrLines{};
    // Slots (by slot number; the mount has none)
    std::map<int, SlotCell> _slotCells;
    eng::Button* _slotPre = nullptr;
    eng::Button* _slotNext = nullptr;
    eng::Text* _slotName = nullptr;
    eng::Button* _skillCell = nullptr;
    eng::ImageView* _skillIcon = nullptr;
    eng::Text* _skillLevel = nullptr;
    // The list
    eng::ListView* _list = nullptr;
    eng::Ptr<eng::Widget> _rowTemplate;
    std::vector<ListCell> _listCells;
    const ListCell* _pressedCell = nullptr;
    // The pop-up detail of a list cell
    eng::Widget* _pop = nullptr;
    eng::Text* _popName = nullptr;
    eng::Text* _popDesc = nullptr;
    std::array<AttrRow, kDetailRows> _popRows{};
    eng::Button* _popClose = nullptr;
    eng::Button* _action = nullptr;
    eng::Text* _actionCaption = nullptr;
    // The worn piece's detail panel
    eng::Widget* _detail = nullptr;
    eng::Text* _detailName = nullptr;
    eng::Text* _detailDesc = nullptr;
    eng::ImageView* _detailFrame = nullptr;
    eng::ImageView* _detailIcon = nullptr;
    eng::ImageView* _detailPowerMark = nullptr;
    eng::Text* _detailPower = nullptr;
    std::array<AttrRow, kDetailRows> _detailRows{};
    eng::Widget* _equipSuitPanel = nullptr;
    std::array<eng::Text*, 2> _equipSuits{};
    eng::Button* _replace = nullptr;
    eng::Text* _replaceCaption = nullptr;
    eng::Button* _strengthen = nullptr;
    eng::Text* _strengthenCaption = nullptr;
    // The skill panel (the skill's name, level and description over the action button)
    eng::Widget* _skillPanel = nullptr;
    eng::Text* _skillName = nullptr;
    eng::Text* _skillDesc = nullptr;
    // Selection frames
    eng::Ptr<eng::Node> _slotFrame;
    eng::Ptr<eng::Node> _listFrame;
    bool _registered = false;
};
