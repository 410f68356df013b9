#pragma once

#include "cardbattle/core/CardBattleTypes.h"
#include "cardbattle/runtime/CardAttackInfo.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <string>
#include <vector>

class _CARD_BATTLE_HERO_INFO;

// The hero's kind of troops, as its badge shows it: 1, 2 and 6 fight with physical attacks, 3, 4, 5 and 7
// with magic.
enum HeroUnitsType : int {
    kUnitsInfantry = 1,
    kUnitsCavalry = 2,
    kUnitsStrategist = 3,
    kUnitsHealer = 4,
    kUnitsSorcerer = 5,
    kUnitsBerserker = 6,
    kUnitsDemon = 7,
};

// One hero's card on the field: portrait, name, blood bar and number, the states it holds, the numbers of
// every blow and heal, its death and revival. It reads the runtime hero and hears the battle's bus.
//
// The card is drawn, not laid out: buildFace draws the portrait, name and stars (setHeroImg), redrawBlood
// the bar and its number (setBloodBar), init starts a fallen hero's card faded (updateHeroState), and
// setHomePosition puts the card on its formation slot (setHeroPosition). A fall fades the card
// (heroDieEnd, in place of playMuBeiArm's tombstone); a dodge, a parry or a block rises as a note
// (playParryOrOther). The duel challenge stands on the duel window, not on the card.
class CardPlayerAndBloodbar : public eng::Node {
public:
    CardPlayerAndBloodbar(int uid, int team, int position);
    ~CardPlayerAndBloodbar() override;
    bool init() override;

    int getUid() const { return _uid; }
    int getTeam() const { return _team; }
    int getPosition() const { return _position; }
    const std::string& getHeroId() const { return _heroId; }
    // The hero's picture on the card (its figure, head or initials), which the entrance tints.
    eng::Node* getPortrait() const { return _portrait; }
    // The hero's battle expression over its figure, when the hero has one; hiding it is left to the end
    // of the battle.
    void setExpressionVisible(bool visible);
    eng::Vec2 homePosition() const { return _home; }
    // Where the card stands between moves: its home, raised while its hero's round runs.
    eng::Vec2 restingPosition() const { return _home + eng::Vec2{0, _lift}; }
    void setLift(float lift) { _lift = lift; }
    void setHomePosition(eng::Vec2 home);
    void setSelectAimVisible(bool visible);
    bool getIsAimVisible() const;
    void setActing(bool acting);
    void showFloatingText(const std::string& text, eng::Color4 color, float size);
    // Ends the notes still rising over the card and those waiting their turn (the battle is over).
    void clearFloatingText();

    // The state icons of the buffs on the card, one for each caster and buff, in the order they came; a
    // buff held twice from one caster keeps its icon until both have gone.
    void addBuffStatePic(int fromUid, const std::string& buffId, const std::string& picture);
    void removeBuffStatePic(int fromUid, const std::string& buffId);
    // The stack count on the icon ("x3"); one stack shows none.
    void changeBuffStatePicTiers(int fromUid, const std::string& buffId, int stacks);
    // The card's attributes rise or sink: a clip of the attribute animation, played once over the card.
    void playAttributeUpAmt(const std::string& clip);
    size_t stateIconCount() const { return _icons.size(); }
    // The icon's node and its stack label, for the shows and their tests; null when there is none.
    eng::Node* stateIcon(int fromUid, const std::string& buffId) const;
    eng::Label* stateIconStacks(int fromUid, const std::string& buffId) const;

    // The duel button of an own card under automatic play (initSkillOrJiaoZhen builds it): shown while the
    // hero lives, has no skill waiting and the team holds more than two tokens; its chosen mark stays on,
    // untouchable, once a duel is queued.
    void updateSkillOrJiaoZhen();
    // The player presses the duel button: the hero's duel is queued for its next round, which comes at
    // once (its icon goes to the end of the time bar), and paid with three tokens.
    void queueDuel();
    eng::Node* getDuelButton() const { return _duelButton; }
    bool isDuelChosen() const;
    // The bonus a duel's result brings the hero: its picture with the percent, rising from the card.
    void playGetDanTiaoBuffShow(const std::string& skillId, int percent);

    static constexpr int kCardZ = 10;
    static constexpr int kRaisedZ = 9999;
    static constexpr int kReturnTag = 7303; // the card's way back to its place after an attack
    static constexpr const char* kAttributeFile = "tx_shuXinFaZhen.csb";
    static constexpr float kIconSize = 40;
    static constexpr size_t kIconsShown = 4; // on one row along the top edge; the last counts the rest

private:
    struct StateIcon {
        int fromUid = -1;
        std::string buffId;
        int holders = 1;
        eng::Node* node = nullptr;
        eng::Label* count = nullptr;
    };

    static constexpr const char* kStarPicture = "ui/star.png";
    static constexpr int kMaxStars = 6;

    static bool hasPicture(const std::string& file);
    void buildFace(const _CARD_BATTLE_HERO_INFO& h);
    void buildExpression(const _CARD_BATTLE_HERO_INFO& h, eng::Node& figure);
    void updateBlood(const CardBloodChange& change);
    void redrawBlood();
    void layoutIcons();
    const StateIcon* findIcon(int fromUid, const std::string& buffId) const;
    void initSkillOrJiaoZhen();
    // The unit kind's badge in the card's upper right corner; unknown kinds show none.
    void setUnitsTypeImg(HeroUnitsType type);
    void heroDieEnd();
    void heroRelive();
    _CARD_BATTLE_HERO_INFO* hero() const;

    int _uid;
    std::string _heroId;
    int _team;
    int _position;
    eng::Vec2 _home;
    float _lift = 0;
    eng::DrawNode* _bar = nullptr;
    eng::Label* _bloodText = nullptr;
    eng::DrawNode* _ring = nullptr;
    eng::DrawNode* _glow = nullptr;
    eng::Node* _body = nullptr;
    eng::Node* _portrait = nullptr;
    eng::Ptr<eng::Node> _expression; // hidden until the battle starts
    std::vector<StateIcon> _icons;
    eng::Label* _moreIcons = nullptr; // "+n" for the states beyond the row
    eng::Node* _duelButton = nullptr;
    eng::Node* _duelChosen = nullptr;
    eng::Ptr<eng::Node> _duelGlow; // kept while detached
    bool _duelTouchable = false;
};
