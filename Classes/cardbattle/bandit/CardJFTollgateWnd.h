#pragma once
// One card bandit lair: its five difficulties, opened one after another as the player wins them, the
// leader of the chosen one, the formation and the attack, which the server must allow before the card
// battle starts.

#include "ui/WndBase.h"

#include <map>
#include <string>

namespace eng {
class Button;
class ImageView;
class Text;
} // namespace eng
class TollgateInfo;

// A lair's difficulties, opened one after another; the server counts them from 0.
enum CardJFDifType : int {
    kJFEasiest = 1,
    kJFHardest = 5,
};

class CardJFTollgateWnd : public WndBase {
public:
    static constexpr int kDifficulties = kJFHardest;
    static constexpr int kLevelCodeStep = 10;

    static eng::Ptr<CardJFTollgateWnd> create() { return make<CardJFTollgateWnd>(); }
    CardJFTollgateWnd();

    // Shows the lair of that kind (2 to 6) with its highest open difficulty, or the one last fought.
    void open(int kind);
    void onBtnDif(int difficulty);
    void onBtnChallenge();
    void onBtnBuZhen();
    void challengeBeginSucc();

    int kind() const { return _kind; }
    int difficulty() const { return _difficulty; }
    // The difficulties open to a player whose record for the lair is `record` (none: 1).
    static int openDifficulties(int record);
    // The server's level code of a lair kind.
    static int levelCode(int kind) { return (kind - 1) * kLevelCodeStep; }

private:
    // One difficulty's button with its two pictures.
    struct CardJFTollgateInfo {
        eng::Button* button = nullptr;
        std::string normal;
        std::string selected;
    };

    bool init() override;
    bool initTollgateInfo();
    void initBossInfo();
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    std::map<int, CardJFTollgateInfo> _difficulties;
    eng::Text* _title = nullptr;
    eng::ImageView* _boss = nullptr;
    eng::Vec2 _bossHome{};
    eng::Text* _bossName = nullptr;
    eng::Button* _challenge = nullptr;
    eng::Button* _formation = nullptr;
    eng::Button* _close = nullptr;
    int _kind = 0;
    int _difficulty = 0;
    TollgateInfo* _stageInfo = nullptr;
};
