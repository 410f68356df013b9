#pragma once

#include "cardbattle/core/CardBattleTypes.h"
#include "cardbattle/runtime/CardAttackInfo.h"
#include "engine/scene/Node.h"

#include <map>
#include <string>
#include <vector>

namespace eng {
class ImageView;
class LoadingBar;
class Text;
class Timeline;
class Widget;
} // namespace eng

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

// One hero's card on the field, built from its layout (kLayout): portrait, level and name, blood bar, star
// count, unit badge, the icons of the states it holds, the numbers of every blow and heal, its death and
// revival, and on the player's own cards the duel drum. It reads the runtime hero and hears the battle's
// bus. Every node it uses is a node of the layout, found by name (kNodes); a layout without one of them
// makes no card.
//
// The card says a dodge, a parry, a block, a heal or a blow by a note that rises over it (updateBlood, in
// place of the number sprites and playParryOrOther's pictures).
class CardPlayerAndBloodbar : public eng::Node {
public:
    static constexpr const char* kLayout = "ccsRes/ui_kaPai_RenWu.csb";
    // The layout's nodes the card binds.
    static constexpr const char* kNodes[] = {
        "Node_card",    "Image_4",    "Image_1",   "Image_7",  "Image_3",    "Text_1",     "Image_2",
        "LoadingBar_2", "Image_6",    "Text_2",    "Panel_1",  "Image_5",    "Text_5_1",   "Image_11",
        "Image_11_1",   "Image_11_4", "Node_11_1", "Image_12", "Image_12_1", "Image_12_2", "Image_8"};

    // The card of that hero, placed on its formation slot (setHeroPosition); null when the layout or the
    // hero cannot be had.
    static eng::Ptr<CardPlayerAndBloodbar> create(int uid, int team, int position);
    CardPlayerAndBloodbar(int uid, int team, int position);
    ~CardPlayerAndBloodbar() override;
    bool init() override;

    int getUid() const { return _uid; }
    int getTeam() const { return _team; }
    int getPosition() const { return _position; }
    const std::string& getHeroId() const { return _heroId; }
    // The hero's picture on the card, which the entrance tints.
    eng::Node* getPortrait() const;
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
    void showFloatingText(const std::string& text, eng::Color4 color, float size);
    // Ends the notes still rising over the card and those waiting their turn (the battle is over).
    void clearFloatingText();

    // The state icons of the buffs on the card, one for each caster and buff, in the order they came, in
    // rows of five along its top edge; a buff held twice from one caster keeps its icon until both have
    // gone.
    void addBuffStatePic(int fromUid, const std::string& buffId, const std::string& picture);
    void removeBuffStatePic(int fromUid, const std::string& buffId);
    // The stack count on the icon ("x3").
    void changeBuffStatePicTiers(int fromUid, const std::string& buffId, int stacks);
    // The card's attributes rise or sink: a clip of the attribute animation, played once over the card.
    void playAttributeUpAmt(const std::string& clip);
    size_t stateIconCount() const { return _icons.size(); }
    // The icon's node and its stack label, for the shows and their tests; null when there is none.
    eng::Node* stateIcon(int fromUid, const std::string& buffId) const;
    eng::Text* stateIconStacks(int fromUid, const std::string& buffId) const;

    // The duel button of an own card under automatic play (initSkillOrJiaoZhen prepares it): shown while the
    // hero lives, has no skill waiting and the team holds more than two tokens; its chosen mark stays on,
    // untouchable, once a duel is queued.
    void updateSkillOrJiaoZhen();
    // The player presses the duel button: the hero's duel is queued for its next round, which comes at
    // once (its icon goes to the end of the time bar), and paid with three tokens.
    void queueDuel();
    // The duel button, on the player's own cards only.
    eng::Widget* getDuelButton() const { return _ownCard ? _duelButton : nullptr; }
    bool isDuelChosen() const;
    // The tombstone stands on the card (from the fall until the revival has shown).
    bool isUnderTomb() const { return _tomb && _tomb->getParent(); }
    // The bonus a duel's result brings the hero: its picture with the percent, rising from the card.
    void playGetDanTiaoBuffShow(const std::string& skillId, int percent);

    static constexpr int kCardZ = 10;
    static constexpr int kRaisedZ = 9999;
    static constexpr int kReturnTag = 7303; // the card's way back to its place after an attack
    static constexpr const char* kAttributeFile = "tx_shuXinFaZhen.csb";
    static constexpr float kIconSize = 24;  // the icon template's size
    static constexpr float kIconStepX = 27; // icons of a row, apart
    static constexpr float kIconStepY = 20; // rows, apart
    static constexpr size_t kIconsInARow = 5;
    static constexpr int kShakeDurationText = 10201;
    static constexpr int kShakeAngleText = 10202;
    static constexpr int kBreathSecondsText = 10203;
    static constexpr int kBreathScaleText = 10204;

private:
    struct StateIcon {
        int fromUid = -1;
        std::string buffId;
        int holders = 1;
        eng::Ptr<eng::ImageView> node;
        eng::Text* count = nullptr;
    };

    static bool hasPicture(const std::string& file);
    void visitNode(eng::Node* node, const std::string& name);
    bool bindNodes();
    void setHeroInfo(const _CARD_BATTLE_HERO_INFO& h);
    void setBloodBar(int hp, int maxHp);
    void setStarNum(int star);
    void setHeroImg(const _CARD_BATTLE_HERO_INFO& h);
    void updateHeroState(const _CARD_BATTLE_HERO_INFO& h);
    void initArm();
    void buildExpression(const _CARD_BATTLE_HERO_INFO& h, float scale);
    void updateBlood(const CardBloodChange& change);
    void shake();
    void redrawBlood();
    void layoutIcons();
    const StateIcon* findIcon(int fromUid, const std::string& buffId) const;
    void initSkillOrJiaoZhen();
    // The unit kind's badge in the card's upper right corner; unknown kinds leave it as it is.
    void setUnitsTypeImg(HeroUnitsType type);
    void initTomb();
    // Event 9: the hero has fallen; his portrait gives way to the tombstone.
    void heroDieEnd();
    // The tombstone falls (kind 0) onto the card, with the hurt cry of the hero's sex.
    void playMuBeiArm(int kind);
    void onTombFallen();
    // Event 10: the hero rises; the tombstone lifts, and then the card is his again (onRevived).
    void heroRelive();
    void onRevived();
    _CARD_BATTLE_HERO_INFO* hero() const;
    eng::Node* node(const char* name) const;

    int _uid;
    std::string _heroId;
    int _team;
    int _position;
    eng::Vec2 _home;
    float _lift = 0;
    std::map<std::string, eng::Node*> _bound; // the layout's nodes by name, the first of each name
    eng::Node* _body = nullptr;               // the whole card's face, which a fall fades
    eng::Node* _holder = nullptr;
    eng::ImageView* _portrait = nullptr;
    eng::ImageView* _ground = nullptr;
    eng::Text* _name = nullptr;
    eng::ImageView* _badge = nullptr;
    eng::LoadingBar* _bar = nullptr;
    eng::Text* _stars = nullptr;
    eng::Widget* _touchArea = nullptr;
    eng::Node* _iconPanel = nullptr;
    eng::ImageView* _iconTemplate = nullptr;
    eng::Widget* _skillButton = nullptr;
    eng::Widget* _duelButton = nullptr;
    eng::ImageView* _duelGlowHolder = nullptr;
    eng::Widget* _duelChosen = nullptr;
    eng::Ptr<eng::Node> _ring; // the aim ring, kept while detached
    eng::Timeline* _ringTimeline = nullptr;
    eng::Ptr<eng::Node> _expression; // hidden until the battle starts
    std::vector<StateIcon> _icons;
    eng::Ptr<eng::Node> _duelGlow; // kept while detached
    bool _ownCard = false;
    bool _duelTouchable = false;
    bool _shaking = false;
    bool _expressionReplaces = false; // the expression takes the portrait's place
    eng::Ptr<eng::Node> _tomb;        // kept while detached
    eng::Timeline* _tombTimeline = nullptr;
    bool _dead = false;       // from the fall until the revival has shown
    bool _deathShown = false; // the tombstone has finished falling once
};
