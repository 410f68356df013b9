#pragma once
// The training map: the training buildings of chapters 1 to 14 with their state (not built, locked by
// the chapter's lady, being raised, raised and waiting to be confirmed, or a hero away on a trip with his
// countdown and what he has earned so far). From here the player picks a chapter, sends a hero on a trip,
// collects a running trip's gains, calls a hero home when his trip has ended and takes its goods and
// favour, and opens the building's investment window.

#include <map>
#include <string>
#include <vector>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
class Widget;
} // namespace eng

class WuJiangInfo;
struct DisBuildInfo;

class LiLianWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_tanSuo_Xin1.csb";
    static constexpr int kChapters = 14;
    static constexpr int kHeroesARow = 5;
    static constexpr int kGoodsSlots = 10;
    static constexpr int kStoneSlots = 5;
    // Tutorial targets.
    static constexpr int kConfirmHeroTag = 66003;
    static constexpr int kFirstRowHeroTag = 66002;
    static constexpr int kSendTag = 66001;
    static constexpr int kInvestTag = 36200;
    static constexpr int kCloseTag = 17300;
    static constexpr int kFirstBubbleTag = 66101;
    static constexpr int kSecondBuildingTag = 66201;
    static constexpr int kGainsCloseShownTag = 17500;
    static constexpr int kGainsCloseHiddenTag = 102;
    // Children and actions the window puts on its nodes.
    static constexpr int kPulseTag = 1100;
    static constexpr int kTripWordTag = 2222;
    static constexpr int kTripWordTimelineTag = 2223;
    static constexpr int kBuildEffectTag = 110;
    static constexpr int kLockTag = 999;
    static constexpr int kInvestAnimTag = 10;
    // Every request of the window waits this long for its answer.
    static constexpr unsigned kWaitSeconds = 20;

    // The building effect's animations by number.
    enum BuildAnim : int {
        Upgrading = 110,
        UpgradeDone = 120,
        Prospering = 130,
        Exploring = 140,
        Explored = 150,
    };

    // Null when the window cannot be built.
    static eng::Ptr<LiLianWnd> create(int chapter);
    LiLianWnd() : WndBase(kLayout) {}
    ~LiLianWnd() override;

    void open() override;
    void setCurSelectChapter(int chapter) { _curSelectChapter = chapter; }
    int curSelectChapter() const { return _curSelectChapter; }
    int curSelectHeroUid() const { return _curSelectHeroUid; }

    // The rows of the hero list for n heroes: always at least one.
    static int rowsFor(int heroes) { return (heroes - 1) / kHeroesARow + 1; }

private:
    struct LiLian_BuildUI {
        eng::ImageView* build = nullptr;
        eng::Widget* cover = nullptr;
        eng::ImageView* label = nullptr;
        eng::Text* labelText = nullptr;
        eng::Text* upgradeMinutes = nullptr;
        eng::ImageView* header = nullptr;
        eng::ImageView* head = nullptr;
        eng::Text* timeLeft = nullptr;
        eng::ImageView* bubble = nullptr;
        eng::Text* bubbleExp = nullptr;
        eng::Text* bubbleCopper = nullptr;
        std::string headFile;
        bool unlocked = false;
    };
    struct HeroCell {
        eng::Button* button = nullptr;
        eng::ImageView* icon = nullptr;
        eng::Widget* mark = nullptr;
        eng::Text* name = nullptr;
        eng::Text* level = nullptr;
    };
    struct GoodsSlot {
        eng::Button* button = nullptr;
        eng::ImageView* icon = nullptr;
        eng::Text* name = nullptr;
    };
    struct StoneSlot {
        eng::ImageView* picture = nullptr;
        eng::Widget* lock = nullptr;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onTouchCanceled(eng::Widget* widget) override {}

    template <class T> T* childOf(eng::Node* parent, const std::string& name);
    void bindSlots();
    void bindBottomPanel();
    void bindPopups();

    void timeCnt();
    void updateDisMapLiLianingInfo();
    void updateDisBuildUpGrade();
    void updateArmToImg(LiLian_BuildUI& slot, bool show, bool finished);
    void addArmToBuildImg(eng::ImageView* build, int anim);
    void removeArmFromBuildImg(eng::ImageView* build);
    void stopPulse(LiLian_BuildUI& slot);
    void initDisMapBuildInfo();
    void updateCurSelectBuildImgTip();
    void refreshBuildPictures();
    void updateCurSelectBuildInfo_down();
    void updateCurSelectBuild_HSGain();
    void updateCurLvInvestmentInfo();
    void updateBtnState_LiLianAndTouZi();
    void initHintAnimation();

    void btnLiLian();
    void btnTouZi();
    void btnExit_selectHero();
    void btnSure_SelectHero();
    void btnExit_GainEquips();
    void btnFinishLiLian();
    void btnBuildShadow(int chapter);
    int btnBuildImg(int chapter, bool fromHeader);
    void btnBuildHeroHeader(int chapter);
    void btnHero_select(int uid, eng::Widget* mark);

    void openHeroSelection();
    void fillHeroRow(int row);
    void showHeroGainExp();
    void updateShowGainEquips(bool show);
    void fillGoodsSlots();
    void handleBuildUpGradeSucc();

    DisBuildInfo* buildingOf(int chapter) const;
    int missionOf(int chapter) const;
    std::string ladyName(int chapter) const;
    // The building's rest time: 2 or more while a level is built, 0 or 1 once done, below 0 idle; -1 for a
    // chapter without a building, which counts as idle.
    int restTimeOf(int chapter) const;
    void showTip(const std::string& text, bool battleKind) const;

    int _curSelectChapter = 1;
    int _curSelectHeroUid = -1;
    bool _hintStarted = false;

    std::map<int, LiLian_BuildUI> _slots;
    std::map<int, WuJiangInfo*> _heroList;
    std::vector<HeroCell> _heroCells;
    std::vector<GoodsSlot> _goods;
    std::vector<StoneSlot> _stones;

    eng::Widget* _map = nullptr;
    eng::Widget* _bottom = nullptr;
    eng::Widget* _selectBackdrop = nullptr;
    eng::Widget* _selectTitle = nullptr;
    eng::Widget* _selectPanel = nullptr;
    eng::ListView* _heroListView = nullptr;
    eng::Ptr<eng::Widget> _rowTemplate;
    eng::Button* _confirmHero = nullptr;
    eng::Button* _closeSelection = nullptr;
    eng::ImageView* _investRow = nullptr;
    eng::Text* _investText = nullptr;
    eng::Button* _invest = nullptr;
    eng::Button* _send = nullptr;
    eng::Button* _close = nullptr;
    eng::ImageView* _selectedBuild = nullptr;
    eng::Text* _buildName = nullptr;
    eng::Text* _chapterLabel = nullptr;
    eng::Text* _stepGain = nullptr;
    eng::Text* _prosperity = nullptr;

    eng::Widget* _popup = nullptr;
    eng::ImageView* _popupLight = nullptr;
    eng::ImageView* _popupHero = nullptr;
    eng::Widget* _popupPanel = nullptr;
    eng::Vec2 _popupPanelAt;
    eng::Text* _popupExp = nullptr;
    eng::Text* _popupCopper = nullptr;
    eng::Text* _popupLevel = nullptr;
    eng::Text* _popupLevelAfter = nullptr;

    eng::Widget* _gains = nullptr;
    eng::Widget* _gainsBackdrop = nullptr;
    eng::Text* _favour = nullptr;
    eng::Button* _collect = nullptr;
    eng::Button* _gainsClose = nullptr;
    eng::ImageView* _hint = nullptr;
};
