#pragma once
// Opening a ranked room: the room's kind (elite or normal), the hero who fights in it, the iron-blood
// tokens held and the time to the next one, and the confirmation, which asks for the room and waits
// until its battle begins. The hero last chosen for each kind is remembered in the settings.

#include <array>
#include <string>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Node;
class Text;
} // namespace eng

class HeroSelectWnd;
class WuJiangInfo;

class JJCPaiWeiCreate : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_paiweisai_chuangjian2.csb";
    static constexpr const char* kEliteHeroKey = "pwsElite";
    static constexpr const char* kNormalHeroKey = "pwsNormal";
    static constexpr const char* kSilhouette = "zhangChunHua1_black.png";
    static constexpr const char* kTimerKey = "timeCnt";
    static constexpr int kCreateRoom = 1;
    static constexpr int kNoHero = -1;
    static constexpr int kTextElite = 10481;
    static constexpr int kTextNormal = 10480;
    static constexpr int kTextConfirm = 10487;
    static constexpr int kTextNoEliteHero = 10493;
    static constexpr int kTextNoNormalHero = 10482;
    static constexpr int kTopZ = 1000;
    static constexpr int kPickerZ = 100;
    static constexpr float kHintSeconds = 1.0f;

    static eng::Ptr<JJCPaiWeiCreate> create(int homeType, int roomUid) {
        return make<JJCPaiWeiCreate>(homeType, roomUid);
    }
    JJCPaiWeiCreate(int homeType, int roomUid) : WndBase(kLayout), _homeType(homeType), _roomUid(roomUid) {}
    ~JJCPaiWeiCreate() override;

    int chosenHero() const { return _heroUid; }
    int countdown() const { return _countdown; }
    HeroSelectWnd* picker() const { return _picker; }
    // "%02d:%02d:%02d" of the hours of the day, minutes and seconds.
    static std::string clockText(int seconds);
    void timeCnt(float dt);
    void onHeroEnsured(int heroUid);

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void initPWSHero_Type_UI();
    void setPWSHomeType_UI(bool elite);
    void initHeroInfo_UI(const WuJiangInfo& hero);
    void initTieXueLing_UI();
    void onBtnSelectHero();
    void onConfirm();
    void closePicker();

    int _homeType;
    int _roomUid;
    int _heroUid = kNoHero;
    int _countdown = 0;
    float _carry = 0;
    std::array<eng::ImageView*, 5> _stars{};
    eng::Node* _panel = nullptr;
    eng::Text* _tokens = nullptr;
    eng::Text* _kind = nullptr;
    eng::Text* _clock = nullptr;
    eng::Widget* _chooseHero = nullptr;
    eng::Node* _nameBar = nullptr;
    eng::Text* _name = nullptr;
    eng::Text* _level = nullptr;
    eng::ImageView* _hero = nullptr;
    eng::Widget* _close = nullptr;
    eng::Widget* _confirm = nullptr;
    eng::Widget* _elite = nullptr;
    eng::Widget* _normal = nullptr;
    eng::Node* _eliteMark = nullptr;
    eng::Node* _normalMark = nullptr;
    eng::Node* _frame = nullptr;
    eng::Node* _hint = nullptr;
    HeroSelectWnd* _picker = nullptr;
};
