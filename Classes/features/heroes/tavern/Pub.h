#pragma once
// The draw hall: summons tokens of two kinds buy a single draw or ten at once. A draw opens a chest; a
// single draw then shows its one result, a ten draw deals its cards one by one, turning each over as it
// lands, and reveals the bonus last. Heroes won wait with their welcome until the reveal is over.

#include "ui/WndBase.h"

#include <functional>
#include <map>

namespace eng {
class Button;
class ImageView;
class Text;
class Widget;
} // namespace eng

struct PubGainInfo;

// One card of the ten-draw panel.
struct TenDrawUI {
    eng::ImageView* cell = nullptr;  // "Image_3_%d"
    eng::ImageView* goods = nullptr; // "Image_3_%d_1"
    eng::Text* amount = nullptr;     // "Text_3_%d_2"
    eng::Text* name = nullptr;       // "Text_3_%d_3"
    eng::Vec2 home;                  // the goods image as laid out
    bool soulStone = false;
    bool hero = false;
    int grade = 0;
};

class Pub : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_choujiang.csb";
    static constexpr const char* kSmallToken = "dj_dianJiangS";
    static constexpr const char* kGrandToken = "dj_dianJiangM";
    static constexpr int kCards = 10;
    static constexpr float kDealEvery = 0.1f;
    static constexpr float kDealSeconds = 0.2f;
    static constexpr unsigned kDrawSeconds = 20;
    static constexpr int kHighGrade = 5; // from orange up a card lands with a flash and a gong

    // Null while the draw hall is closed (the player is told why).
    static eng::Ptr<Pub> create();
    Pub() : WndBase(kLayout) {}
    ~Pub() override;

    // Called once as the hall closes, by its own button or by the back key.
    void setCallFunc(std::function<void()> callback) { _closeCallback = std::move(callback); }
    void close(bool remove = true) override;

    // Whether the tokens of that kind pay for the draw.
    static bool isCardEnough(int type, bool tenDraw);
    // The ten-draw picture of a goods id.
    static std::string getGoodImgId(const std::string& goodsId);

    bool buttonsEnabled() const;
    int nextCardIndex() const { return _nextCard; }

private:
    bool init() override;
    void visitNode(eng::Node* node, const std::string& name, int tag) override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    void initSelfCards();
    void initDecorations();
    void setIsCanTouch(bool on);
    void onBtnDraw(int type, bool tenDraw);
    void onDrawAnswered();
    void onDrawEnded();
    void onBtnBuy();
    void updateShow();
    void showResult();
    void showSingleDraw();
    void showSingleDraw_GainHero(const PubGainInfo& gain);
    void showSingleDraw_GainGoods(const PubGainInfo& gain);
    void showTenDraw();
    void initGoodPos();
    void loadTenGoodInfo();
    void loadGiveGoodInfo();
    void onTime();
    void landCard(TenDrawUI& card);
    void removeRing(eng::Node* node);
    void removeTenRings();
    void frameOfGoods(eng::ImageView* frame, const PubGainInfo& gain);

    int _nextCard = 1;
    bool _lastTen = false;
    int _lastType = 0;
    std::function<void()> _closeCallback;
    std::map<int, TenDrawUI> _cards;

    eng::ImageView* _main = nullptr;
    eng::ImageView* _smallIcon = nullptr;
    eng::Button* _smallPlus = nullptr;
    eng::Text* _smallCount = nullptr;
    eng::ImageView* _grandIcon = nullptr;
    eng::Button* _grandPlus = nullptr;
    eng::Text* _grandCount = nullptr;
    eng::ImageView* _smallDeco = nullptr;
    eng::ImageView* _grandDeco = nullptr;
    eng::Button* _smallOne = nullptr;
    eng::Button* _smallTen = nullptr;
    eng::Button* _grandOne = nullptr;
    eng::Button* _grandTen = nullptr;
    eng::Button* _close = nullptr;
    eng::ImageView* _mask = nullptr;
    eng::ImageView* _single = nullptr;
    eng::ImageView* _singleHero = nullptr;
    eng::ImageView* _singleFrame = nullptr;
    eng::ImageView* _singlePicture = nullptr;
    eng::Text* _singleAmount = nullptr;
    eng::Text* _singleName = nullptr;
    eng::Button* _singleAgain = nullptr;
    eng::Button* _singleClose = nullptr;
    eng::ImageView* _singleLabel = nullptr;
    eng::ImageView* _ten = nullptr;
    eng::ImageView* _bonusHero = nullptr;
    eng::ImageView* _bonusFrame = nullptr;
    eng::ImageView* _bonusPicture = nullptr;
    eng::Text* _bonusAmount = nullptr;
    eng::Text* _bonusName = nullptr;
    eng::Vec2 _bonusAmountHome;
    eng::Button* _tenAgain = nullptr;
    eng::Button* _tenClose = nullptr;
    eng::ImageView* _bonusLabel = nullptr;
};
