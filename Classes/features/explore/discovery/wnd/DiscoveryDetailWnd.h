#pragma once
// A running exploration as it unfolds, replayed every frame from DiscoveryMgr's timeline of the current
// exploration against the server clock: the horse walking through a landscape of the hour, the distance
// walked, the hero's blood, a log line per event as its time comes and the goods found dropping into a
// strip. An exploring hero can be recalled from here, and the finds collected once he is in the city.

#include <functional>
#include <map>
#include <vector>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ClippingNode;
class ImageView;
class LoadingBar;
class Text;
class Widget;
} // namespace eng

class GenDescWnd;
class TScollNode;
struct DiscoveringInfo;
struct DisEventInfo;

// The walking landscape by the hour of the server time (local calendar time).
enum class DisDayTimeType : int {
    Morning = 0,   // 8 to 12
    Afternoon = 1, // 13 to 18
    Night = 2,     // every other hour
};

class DiscoveryDetailWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_tanSuo_TanSuoXiangQing.csb";
    static constexpr int kShowType = 27;
    static constexpr int kQuitTag = 16000;
    static constexpr int kActionTag = 36100;
    static constexpr float kLongPressSeconds = 0.5f;

    static eng::Ptr<DiscoveryDetailWnd> create() { return make<DiscoveryDetailWnd>(); }
    DiscoveryDetailWnd() : WndBase(kLayout) {}
    ~DiscoveryDetailWnd() override;

    void setCallFunc(std::function<void()> callback) { _callback = std::move(callback); }
    void update(float dt) override;

    static DisDayTimeType dayTimeOf(int hour);
    // The distance shown for that many seconds of walking: whole above 100, else to one decimal.
    static std::string mileageText(int walkingSeconds, int scaleTime, float scaleValue);

    std::size_t logLines() const { return _logLines; }
    bool isTurned() const { return _isTurned; }

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onTouchCanceled(eng::Widget* widget) override;

    void onUpdateData();
    void showMileage();
    void showHero();
    void showBlood();
    void showDueEvents();
    void appendLog(const std::string& text);
    void switchAnmByTime();
    void prepareWalk();
    void pushGoods(const std::string& goodsId, int count);
    void showGoodsDesc(eng::Button* button);
    void hideDesc();
    void updateBtnOp();
    void onBtnQuit();
    void onBtnOp();
    void onHandleGainSucc();
    void closeAndCall();
    bool isGoodsButton(const eng::Widget* widget) const;
    const DiscoveringInfo* timeline() const;

    int _curChapter = -1;
    int _curMission = -1;
    float _maxBlood = 0;
    eng::Button* _pressed = nullptr;
    float _pressTime = 0;
    bool _isTurned = false;
    std::size_t _logLines = 0;
    std::function<void()> _callback;
    std::map<DisDayTimeType, eng::Node*> _walks;
    eng::ClippingNode* _walkArea = nullptr;
    std::vector<eng::Button*> _goodsButtons;
    std::map<eng::Button*, eng::ImageView*> _goodsIcons;
    TScollNode* _log = nullptr;
    GenDescWnd* _desc = nullptr;

    eng::Widget* _background = nullptr;
    eng::Button* _quit = nullptr;
    eng::Widget* _panel = nullptr;
    std::vector<eng::Widget*> _stills;
    eng::Widget* _walkFrame = nullptr;
    eng::Button* _action = nullptr;
    eng::Text* _actionText = nullptr;
    eng::Text* _mileage = nullptr;
    eng::ImageView* _heroFrame = nullptr;
    eng::ImageView* _heroHead = nullptr;
    eng::Text* _heroName = nullptr;
    eng::LoadingBar* _bloodBar = nullptr;
    eng::Text* _bloodNow = nullptr;
    eng::Text* _bloodMax = nullptr;
    eng::Widget* _logArea = nullptr;
    eng::Widget* _goodsList = nullptr;
};
