#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cscommon/hero/HeroPinjie.h"
#include "ui/WndBase.h"
#include "ui/widgets/TextView.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
} // namespace eng

class UserInfo;
class WuJiangInfo;

// The shared hero picker: the candidates a caller hands over, four to a row with grade pages, the
// chosen hero in full, the player's stamina and money, and buttons to confirm, to quit and to look the
// hero up in the handbook. What a choice means is the caller's: it passes three callbacks, each given
// the chosen hero's uid. The grid holds at most 60 heroes at once and moves that window by 24 as the
// player scrolls, so that a long roster stays cheap.
class HeroSelectWnd : public WndBase {
public:
    using HeroCallback = std::function<void(int uid)>;
    // What a cell shows of a candidate, kept by value: the hero may leave the roster while the picker
    // is up, and his cell still shows.
    struct Candidate {
        int uid = 0;
        std::string id;
        int shape = 1;
        int grade = 0;
    };
    // Heroes the grid holds at once, and heroes (six rows) its window moves by.
    static constexpr int kShownHeroes = 60;
    static constexpr int kShiftHeroes = 24;
    static constexpr int kPerRow = 4;
    static constexpr int kShiftRows = kShiftHeroes / kPerRow;
    static constexpr int kVisibleRows = 3; // the layout's list is exactly three rows high
    static constexpr int kRowTowardsStart = 3;
    static constexpr int kRowTowardsEnd = 9;
    static constexpr float kShiftDelay = 0.05f;
    static constexpr int kNoHero = -1;
    static constexpr const char* kLayout = "ccsRes/ui_tongYong_XuanZeWuJiang.csb";

    // Built but not placed: the caller adds it where it belongs and shows it.
    static eng::Ptr<HeroSelectWnd> create();
    HeroSelectWnd() : WndBase(kLayout, Placement::ByCreator) {}

    // The candidates, highest grade first; the page of all grades is shown.
    void setHeroInfos(std::vector<WuJiangInfo*> heroes);
    // The hero chosen at first (kNoHero for none) and the callbacks. Confirm and quit close the picker
    // themselves when the caller gives none. The first listed hero then becomes the choice.
    void setWndBaseInfo(int uid, HeroCallback onConfirm, HeroCallback onSelect, HeroCallback onQuit);

    // Showing pops the picker in and makes it the front window; hiding drops it from the open windows.
    void setVisible(bool visible) override;
    void open() override;
    void close(bool remove = true) override;
    bool isOpened() const override { return _shown && isVisible(); }

    // What the grid shows, for the callers' tests.
    int selected() const { return _selected; }
    int page() const { return _page; }
    const std::map<int, Candidate>& shownHeroes() const { return _window; }
    std::size_t rowCount() const;

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    void loadUserInfo();
    void loadHeroInfos(int page);
    void onBtnPageSelect(int page);
    void onHeroSelect(eng::ImageView* cell);
    void updateCurSelectHero();
    void initHeroList(int add, int remove);
    void resetListState();
    void setHeroCellInfo(eng::ImageView* cell, const Candidate& hero);
    void updateSelectedImg();
    void listenHeroListEvent();
    void delayUpdateHeroList(int from, int to);
    void getHeroBuffData(int from, int to);
    const std::map<int, Candidate>& pageOf(int page) const;
    int cellUid(const eng::Widget* cell) const;

    UserInfo* _userInfo = nullptr;
    int _selected = kNoHero;
    int _page = cscommon::PinjieAllGrades;
    bool _shown = false;
    HeroCallback _onConfirm, _onSelect, _onQuit;
    // Page position -> hero, for every candidate and for each grade.
    std::map<int, std::map<int, Candidate>> _pages;
    std::map<int, Candidate> _window; // positions from..to-1 of the current page
    float _pictureFloor = 0;
    float _rowHeight = 0;
    float _lastInnerY = 0;
    bool _isMovingToEnd = false;
    bool _isReady = true;
    bool _isSettling = true;
    float _settledY = 0;

    std::vector<eng::ImageView*> _cells;
    std::map<eng::ImageView*, eng::ImageView*> _cellHeads;
    std::map<eng::ImageView*, eng::ImageView*> _cellMarks;
    std::map<eng::ImageView*, eng::Text*> _cellNames;
    std::map<int, eng::Button*> _pageButtons; // grade -> button
    eng::Button* _confirm = nullptr;
    eng::Text* _confirmText = nullptr;
    eng::Button* _quit = nullptr;
    eng::Button* _handbook = nullptr;
    eng::Button* _staminaExchange = nullptr;
    eng::Button* _copperExchange = nullptr;
    eng::ListView* _list = nullptr;
    eng::Widget* _rowModel = nullptr;
    eng::ImageView* _picture = nullptr;
    eng::ImageView* _backing = nullptr;
    eng::Text* _name = nullptr;
    eng::Text* _level = nullptr;
    eng::ImageView* _levelImage = nullptr;
    std::vector<eng::ImageView*> _stars;
    eng::Ptr<TextView> _desc;
    eng::Text* _stamina = nullptr;
    eng::Text* _staminaMax = nullptr;
    eng::Text* _copper = nullptr;
    eng::Text* _copperUnit = nullptr;
    eng::Text* _ingots = nullptr;
    eng::Text* _ingotsUnit = nullptr;
};
