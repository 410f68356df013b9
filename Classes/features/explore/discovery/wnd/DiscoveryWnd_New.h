#pragma once
// The exploration map: one building per chapter (1 to 14) with its prosperity, upgrade countdown and state
// mark; the chosen building with its level, the soul stones its explorations may bring back and its
// investment; the player's heroes with their exploration blood, a blood potion and the treasure maps; and
// the button that sends the chosen hero out. A running exploration opens in DiscoveryDetailWnd, an
// investment in DisInvestmentWnd, and a finished upgrade is confirmed by tapping its building.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "features/explore/discovery/DiscoveryMgr.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class LoadingBar;
class Text;
class Widget;
} // namespace eng

struct DisBuildInfo;
struct DisBuildImg;

class DiscoveryWnd_New : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_tanSuo_Xin.csb";
    static constexpr int kShowType = 26;
    static constexpr int kChapters = 14;
    static constexpr int kCellsPerRow = 3;
    static constexpr int kFirstBuildingTag = 10600;
    static constexpr int kInvestTag = 36200;
    static constexpr int kStartTag = 36001;
    static constexpr int kFirstCellTag = 36000;
    static constexpr int kStateNodeTag = 110;
    static constexpr int kLockEffectTag = 999;
    static constexpr int kOutMarkTag = 190;
    static constexpr int kInvestTipTag = 10;
    static constexpr const char* kBloodPotion = "dj_xuePing";
    // The wait of the requests that start, show or end an exploration.
    static constexpr unsigned kLongWait = 200;
    // The schedule that fills the hero cells beyond the first ones, one a frame.
    static constexpr const char* kHeroFillKey = "disHeroFill";

    // The state mark a building shows; kinds as the animation names of the mark file.
    enum MarkKind : int {
        MarkNone = 0,
        MarkUpgrading = 110,
        MarkUpgraded = 120,
        MarkReturning = 130,
        MarkExploring = 140,
        MarkArrived = 150,
    };

    static eng::Ptr<DiscoveryWnd_New> create(int chapter);
    explicit DiscoveryWnd_New(int chapter) : WndBase(kLayout), _curSelectChapter(chapter) {}
    ~DiscoveryWnd_New() override;

    void setCallFunc(std::function<void()> callback) { _callback = std::move(callback); }
    void setCurSelectChapter(int chapter);

    // The mark of a building by its upgrade time left and, with none running, its exploration's state.
    // MarkNone also when a dead hero leaves the mark as it was (`keep` true).
    static MarkKind markOf(int costTime, DiscoveryState state, bool& keep);
    // The countdown of an upgrade in whole minutes, at least one.
    static int countdownMinutes(long long secondsLeft);
    // Rows of three cells for that many heroes, the first row included.
    static int rowsFor(int entries);
    // One stone per grade, in ascending grade (the first stone of a grade wins).
    static std::vector<std::string> sortHS(const std::vector<std::string>& stones);

    int curSelectChapter() const { return _curSelectChapter; }
    int curSelectHeroUid() const { return _curSelectHeroUid; }
    const std::vector<DiscoveryHeroInfo>& heroEntries() const { return _heroes; }

private:
    struct BuildingUi {
        eng::ImageView* image = nullptr;
        eng::ImageView* tag = nullptr;
        eng::Text* name = nullptr;
        eng::Widget* lock = nullptr;
        eng::Text* prosperity = nullptr;
        eng::Text* countdown = nullptr;
        bool isHaveCon = false;
    };
    struct HeroCell {
        eng::Button* button = nullptr;
        eng::ImageView* head = nullptr;
        eng::Widget* selected = nullptr;
        eng::Widget* plate = nullptr;
        eng::Text* level = nullptr;
        eng::Widget* levelImage = nullptr;
        int heroUid = -1;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    void bindBuildings();
    void bindPanels();
    void loadDisMapInfo();
    void updateCurSelectBuildImgTip();
    void addArmToBuildImg(eng::ImageView* image, MarkKind kind);
    void removeStateMark(eng::ImageView* image);
    void updateBuildState(int costTime, int chapter, eng::ImageView* image);
    void timeCnt();
    void reloadCurBuild();
    void loadCurSelectBuildInfo();
    void loadCurLvInvestmentInfo();
    void loadHSGainInfo();
    void loadTreasureMap();
    void loadBloodPotion();
    void loadHeroPanel();
    std::vector<DiscoveryHeroInfo> getDisHeroInfos() const;
    void loadSelfHeroInfo();
    void updateSelfHeroInfo_ListView();
    void fillCell(std::size_t index);
    void btnListHero(eng::Widget* widget);
    void updateSelectionMarks();
    void onBuildingTapped(int chapter);
    void handleBtnBuildEvent(int chapter);
    void handleSucc_buildUp();
    void btnInvestment();
    void onInvestButton();
    void btnUseBloodBag();
    void btnTreasureMap();
    void handleDiscovery();
    void handleDiscoverySucc();
    void enterDisDetail();
    void openDetail();
    void judgeIsCurChapterDiscovering();
    bool isSelectedExploring() const;
    const DiscoveryHeroInfo* selectedHero() const;
    std::string concubineName(int uid) const;
    int chapterOfBuilding(const eng::Widget* widget) const;
    int heroCellIndex(const eng::Widget* widget) const;

    int _curSelectChapter = 1;
    int _curSelectMission = -1;
    int _curSelectHeroUid = -1;
    int _curTreasureMapType = -1;
    bool _isCurDiscovering = false;
    DisBuildInfo* _curBuildInfo = nullptr;
    const DisBuildImg* _curBuildImg = nullptr;
    std::function<void()> _callback;
    std::map<int, BuildingUi> _buildings;
    std::vector<DiscoveryHeroInfo> _heroes;
    std::map<std::size_t, HeroCell> _cells;
    std::size_t _filled = 0;
    std::map<int, std::pair<eng::ImageView*, eng::Widget*>> _stoneSlots;
    eng::ImageView* _concubineSlot = nullptr;
    eng::ImageView* _concubinePicture = nullptr;
    eng::ImageView* _treasureImage = nullptr;
    eng::Text* _treasureCount = nullptr;

    eng::Widget* _map = nullptr;
    eng::ListView* _heroList = nullptr;
    eng::Widget* _heroRowModel = nullptr;
    eng::ImageView* _investPanel = nullptr;
    eng::Button* _invest = nullptr;
    eng::Text* _investText = nullptr;
    eng::ImageView* _buildPicture = nullptr;
    eng::Text* _chapterName = nullptr;
    eng::Text* _prosperity = nullptr;
    eng::Text* _buildName = nullptr;
    eng::Widget* _heroPanel = nullptr;
    eng::ImageView* _heroHead = nullptr;
    eng::Text* _heroName = nullptr;
    eng::Button* _potion = nullptr;
    eng::Text* _potionCount = nullptr;
    eng::LoadingBar* _bloodBar = nullptr;
    eng::Text* _bloodText = nullptr;
    eng::Button* _close = nullptr;
    eng::Button* _start = nullptr;
};
