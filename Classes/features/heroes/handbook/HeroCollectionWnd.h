#pragma once
// The hero handbook: every hero of the hero table but the plain ones, four to a row, one page per grade
// and one of all grades. Owned heroes show in colour; a missing one shows grey with his soul stones
// counted against what his summoning needs. A tapped hero turns on the carousel, one picture a shape;
// the button below it summons a missing hero from his soul stones or sets the shown shape of an owned
// one, and a second button opens his skills and attribute grades.
//
// One window is made on first use and then shown and hidden:
//
//     if (HeroCollectionWnd* handbook = HeroCollectionWnd::getInstance())
//         handbook->show(eng::Director::get().getRunningScene(), heroUid);   // or -1

#include "cscommon/hero/HeroPinjie.h"
#include "engine/anim/Armature.h"
#include "engine/ui/Widget.h"
#include "ui/WndBase.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace eng {
class Armature;
class Button;
class ImageView;
class ListView;
class Panel;
class Text;
class Widget;
} // namespace eng

class HeroRotateCollection;
class UserInfo;
class WuJiangInfo;

class HeroCollectionWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_tuJie_yiJi.csb";
    static constexpr const char* kFrameFile = "tx_wjtjTouXiangKuang.csb";
    static constexpr int kAllGrades = 10;
    static constexpr int kNoPage = 1;
    static constexpr int kPerRow = 4;
    static constexpr int kAtOnce = 8; // cells 0 to 8 fill in one go, then one a frame
    static constexpr int kMaxStars = 5;
    static constexpr float kStarStep = 22.0f;
    static constexpr int kNoHero = -1;
    // UI texts and tips.
    static constexpr int kTextSynthesise = 10521;
    static constexpr int kTextShape = 10522;
    static constexpr int kTextActive = 10151;
    static constexpr int kTextPassive = 10153;
    static constexpr int kTipShapeAboveStar = 8; // tip 3000 + 8
    static constexpr int kTipMissingHero = 12;   // tip 3000 + 12
    static constexpr int kTipBase = 3000;

    // The window, made and built on first use; null (nothing kept) when building fails.
    static HeroCollectionWnd* getInstance();
    static HeroCollectionWnd* peekInstance();
    // Builds a window outside the one instance; and drops the instance.
    static eng::Ptr<HeroCollectionWnd> create();
    static void destroy();

    HeroCollectionWnd() : WndBase(kLayout, Placement::ByCreator) {}

    // Shows the handbook under parent (moving it there); an owned uid is the hero to select first.
    // False, with nothing changed, without a parent.
    bool show(eng::Node* parent, int heroUid = kNoHero);
    void hide();
    void setVisible(bool visible) override;
    bool isOpened() const override { return isVisible(); }
    // What the menu's back button does instead of closing the handbook.
    void setQuitCallback(std::function<void()> callback) { _quit = std::move(callback); }
    void onQuit();

    // --- what the window shows, for its tests
    int curPage() const { return _curPage; }
    int pendingPage() const { return _pendingPage; }
    bool loadFinished() const { return _loadFinished; }
    bool synthesisMode() const { return _synthesisMode; }
    int selectedShape() const { return _selectedShape; }
    const WuJiangInfo* curHero() const { return _curHero; }
    HeroRotateCollection* carousel() const { return _carousel; }
    const std::vector<WuJiangInfo*>* pageEntries(int grade) const;
    const std::vector<eng::Button*>& cells() const { return _cells; }
    std::size_t rowCount() const;
    eng::Button* shapeButton() const { return _shapeBtn; }
    eng::Button* pageButton(int grade) const;
    eng::Node* frameParent() const;
    bool pageRedPoint(int grade) const;
    // The shape of each carousel item in ring order (its tag).
    std::vector<int> carouselShapes() const;
    // The same taps the player makes.
    void tapHero(eng::Button* cell) { onTouchHero(cell); }
    void tapPage(int grade);
    void tapShapeButton() { onBtnSelectShape(); }

protected:
    ~HeroCollectionWnd() override;

private:
    bool init() override;
    void visitNode(eng::Node* node, const std::string& name, int tag) override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    void registeFunc();
    void unregisteFunc();

    // Lists
    void clearHeroInfo();
    void getHeroInfos();
    void sortHeroInfos(std::vector<WuJiangInfo*>& list) const;
    void loadHeroInfos();
    void loadHeroInfos(int grade);
    void resetList(int rows);
    void removeListItem();
    void pushBackListItem();
    void getListItemInfo(int row);
    void loadHeroInfo(int index);
    void showHeroItem(eng::Button* cell, int index);
    void setHeroCellInfo(eng::Button* cell, WuJiangInfo* hero);
    void updateBtnState();
    WuJiangInfo* entryOf(const eng::Widget* cell) const;
    WuJiangInfo* findEntryByHeroId(const std::string& heroId) const;

    // Red points
    void getHerosRedPointShow();
    void updatePagesRedPoint();
    void updateHeroRedPoint(eng::Button* cell, const WuJiangInfo* hero);
    void delHeroForRedPointShow(int grade, int uid);

    // Selection and carousel
    void onTouchHero(eng::Button* cell);
    void setShapeButtonFor(const WuJiangInfo* hero);
    eng::Button* getAimBtnByHeroUid(int uid) const;
    void correctArmPosByBtn(eng::Button* cell);
    void showRotateHero(WuJiangInfo* hero);
    void setRotateItem(const WuJiangInfo* hero, eng::ImageView* item, int shape);
    void loadCurSelectShape();
    void onBtnSelectShape();
    bool isCanHeChengHero(const WuJiangInfo* hero) const;
    void onSynthesised(const std::string& heroId);

    // Information panel
    void updateShowCurHeroInfo();
    void updateSkillInfoByType(int kind);

    void onBtnPageSelect(eng::Button* button);

    std::map<int, std::vector<WuJiangInfo*>> _heroInfos;
    std::vector<std::unique_ptr<WuJiangInfo>> _placeholders;
    std::map<int, std::set<int>> _redPoints;
    std::map<int, eng::Button*> _pageBtns;
    std::map<eng::Widget*, std::pair<eng::Text*, eng::ImageView*>> _stoneOfCell;
    eng::ListView* _list = nullptr;
    eng::Ptr<eng::Widget> _rowModel;
    std::vector<eng::Button*> _cells;
    eng::Widget* _carouselHost = nullptr;
    eng::ImageView* _itemModel = nullptr;
    HeroRotateCollection* _carousel = nullptr;
    int _curPage = kAllGrades;
    int _pendingPage = kNoPage;
    bool _loadFinished = true;
    bool _pageChanged = false;
    int _selectedShape = 1;
    eng::Button* _selectedCell = nullptr;
    WuJiangInfo* _curHero = nullptr;
    WuJiangInfo* _heroToSelect = nullptr;
    bool _synthesisMode = false;
    eng::Ptr<eng::Armature> _frame;
    std::function<void()> _quit;
    UserInfo* _userInfo = nullptr;

    eng::Button* _shapeBtn = nullptr;
    eng::Text* _shapeLabel = nullptr;
    eng::Button* _infoBtn = nullptr;
    eng::ImageView* _infoPanel = nullptr;
    eng::ImageView* _coeImages[5] = {};
    eng::Button* _activeBtn = nullptr;
    eng::Button* _passiveBtn = nullptr;
    float _activeX = 0;
    float _passiveX = 0;
    eng::Button* _closeInfoBtn = nullptr;
    eng::Text* _skillKind = nullptr;
    eng::Text* _skillDesc = nullptr;
    eng::ImageView* _skillIcon = nullptr;
    eng::Text* _skillName = nullptr;
};
