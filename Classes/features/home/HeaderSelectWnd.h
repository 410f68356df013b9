#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/WndBase.h"

namespace eng {
class AudioEngine;
class Button;
class ImageView;
class ListView;
class Text;
} // namespace eng

class UserInfo;

// The head picture and sound settings: the pictures the player may choose, four to a row, the current
// one marked; confirm sends the choice. The list view holds a window of at most 60 names and shifts
// it by 24 as the player scrolls, so that a long list stays cheap. The two switches turn music and
// effects off or on and remember it for the next start.
class HeaderSelectWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_tongYong_TouXiangXuanZe.csb";
    static constexpr const char* kSwitchOff = "ccsRes/resource/guan.png";
    static constexpr const char* kSwitchOn = "ccsRes/resource/kai.png";
    static constexpr const char* kMusicOffKey = "IsCloseMusic";
    static constexpr const char* kEffectOffKey = "IsClosEffect";
    static constexpr int kShownNames = 60; // names the list view holds at once
    static constexpr int kShiftNames = 24; // names the window moves by (six rows)
    static constexpr int kPerRow = 4;
    static constexpr int kVisibleRows = 3; // the layout's list is exactly three rows high
    static constexpr int kShiftRows = kShiftNames / kPerRow;
    static constexpr int kRowTowardsStart = 3;
    static constexpr int kRowTowardsEnd = 9;
    static constexpr float kShiftDelay = 0.05f;
    static constexpr float kConfirmShift = 130;
    static constexpr int kAboveWindows = 100000;

    static eng::Ptr<HeaderSelectWnd> create();
    HeaderSelectWnd() : WndBase(kLayout) {}

    // For the gallery and tests: what the list holds.
    int selected() const { return _selected; }
    const std::map<int, std::string>& shownNames() const { return _shownNames; }
    std::size_t rowCount() const;

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    void loadHeaderInfos();
    void getHeaderFilenames();
    void getHeaderBuffData(int from, int to);
    void initHeaderList(int add, int remove);
    void setHeaderCellInfo(eng::Button* cell, int index);
    void resetHeaderListState();
    void updateSelectState();
    void fillCells();
    void listenHeaderListEvent();
    void delayUpdateHeroList(int from, int to);
    int rowsFor(std::size_t names) const;

    void onTouchHeaderCell(eng::Button* cell);
    void onBtnEnsure();
    void onBtnCancel();
    void onBtnMusic();
    void onBtnEffect();
    void onBtnExitLogin();
    void onHandleSucc();

    UserInfo* _userInfo = nullptr;
    eng::AudioEngine* _audio = nullptr;
    int _selected = -1;
    bool _isListReady = true;
    bool _isScrollingDown = false;
    bool _isInitialPos = true;
    int _rowHeight = 0;
    float _lastInnerY = 0;
    float _topOffset = 0;
    bool _waitingForChange = false;
    std::map<int, std::string> _allNames;
    std::map<int, std::string> _shownNames;
    std::vector<eng::Button*> _cells;
    std::map<eng::Button*, eng::ImageView*> _cellImages;
    std::map<eng::Button*, eng::ImageView*> _cellMarks;

    eng::Widget* _rootNode = nullptr;
    eng::Button* _close = nullptr;
    eng::ImageView* _panel = nullptr;
    eng::Button* _music = nullptr;
    eng::Button* _effect = nullptr;
    eng::Button* _confirm = nullptr;
    eng::Button* _spare = nullptr;
    eng::ListView* _list = nullptr;
    eng::Widget* _rowModel = nullptr;
    eng::Text* _roleId = nullptr;
};
