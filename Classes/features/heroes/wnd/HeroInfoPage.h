#pragma once
// The hero's attributes and skills, and the feeding of experience pills: a short tap on a pill uses one;
// holding it counts pills one by one (the first after 1.25 s, then one every 0.25 s) while the page
// previews the level and experience the hero would reach, and letting go sends one use for all of them.
// A cancelled touch, or the page going out of sight, stops the count, sends nothing and drops the
// preview. After the server's answer, labels float up with what the hero gained.

#include "cscommon/hero/WuJiangAttribute.h"
#include "features/heroes/wnd/HeroDetailPage.h"
#include "features/heroes/wnd/HeroFigure.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace eng {
class Button;
class ImageView;
class LoadingBar;
class Text;
class Widget;
} // namespace eng

class HeroInfoPage : public HeroDetailPage {
public:
    static constexpr const char* kLayout = "ccsRes/ui_wuJiang_shuXing.csb";
    static constexpr int kPills = 3;          // large, medium, small
    static constexpr float kTick = 0.25f;     // the hold timer's step
    static constexpr float kHoldFirst = 1.0f; // held this long, pills start counting
    static constexpr int kSkillSlots = 5;
    static constexpr int kAttributeRows = 10;
    static constexpr int kPillGuideTag = 32003;
    static constexpr int kHandbookBuilding = 16;

    static eng::Ptr<HeroInfoPage> create() { return make<HeroInfoPage>(); }
    HeroInfoPage();
    ~HeroInfoPage() override;

    void onUpdateData() override;
    void setVisible(bool visible) override;

    // The hold in progress: the pill pressed (-1 none), pills counted, seconds held.
    int pressedPill() const { return _pressedPill; }
    int pillsCounted() const { return _counted; }
    bool holding() const { return _pressedPill >= 0; }
    int pillCount(int pill) const;
    // The level the preview shows now, or the hero's own level.
    std::string levelText() const;
    // One step of the hold timer (driven by the page's own timer; tests call it).
    void onHoldTick(float dt);
    // The gain labels of the last use, in the order they float.
    const std::vector<std::string>& gainPictures() const { return _gainPictures; }

private:
    struct Pill {
        int uid = -1;
        int count = 0;
        std::string goodsId;
        eng::Button* button = nullptr;
        eng::ImageView* icon = nullptr;
        eng::Text* name = nullptr;
        eng::Text* countText = nullptr;
        eng::ImageView* hint = nullptr;
    };
    struct Skill {
        eng::Button* button = nullptr;
        eng::ImageView* icon = nullptr;
        eng::Text* kindLabel = nullptr;
        eng::Text* name = nullptr;
        std::string iconName;
        std::string kindText;
        std::string description;
    };
    struct AttributeRow {
        eng::Text* value = nullptr;
        eng::ImageView* badge = nullptr;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchCanceled(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void loadHeroInfo();
    void loadHeroSkillInfo();
    void onBtnSkill(int slot);
    void loadJYDInfo();
    void playAniamte(int pill, bool on);
    void startPress(int pill);
    void stopHold();
    void cancelHold();
    void onBtnPlusJYD(int pill);
    void showPreview();
    void onShowAttrChange();
    void onBtnGotoTuJian();
    int pillOf(const eng::Widget* widget) const;

    std::array<Pill, kPills> _pills{};
    std::array<Skill, kSkillSlots> _skills{};
    std::array<AttributeRow, kAttributeRows> _rows{};
    eng::Button* _pre = nullptr;
    eng::Button* _next = nullptr;
    eng::Button* _handbook = nullptr;
    eng::Widget* _touchPad = nullptr;
    eng::Widget* _heroPanel = nullptr;
    eng::Widget* _attributePanel = nullptr;
    eng::Widget* _skillPanel = nullptr;
    eng::ImageView* _glow = nullptr;
    HeroFigure _figure;
    eng::Text* _name = nullptr;
    std::array<eng::ImageView*, 5> _stars{};
    eng::Text* _level = nullptr;
    eng::LoadingBar* _expBar = nullptr;
    eng::Text* _expNow = nullptr;
    eng::Text* _expNeed = nullptr;
    eng::ImageView* _detailIcon = nullptr;
    eng::Text* _detailName = nullptr;
    eng::Text* _detailKind = nullptr;
    eng::Text* _detailText = nullptr;

    int _pressedPill = -1;
    int _counted = 0;
    float _held = 0;
    bool _gainPending = false;
    int _savedExp = 0;
    int _savedLevel = 0;
    cscommon::HeroDataAttribute _savedAttr;
    std::vector<std::string> _gainPictures;
    std::vector<eng::WeakPtr<eng::Node>> _gainLabels; // children until their show ends
    bool _registered = false;
};
