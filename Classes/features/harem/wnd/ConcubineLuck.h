#pragma once
// A visit to one lady of the court: up to seven turns, one way of spending time with her each turn
// (conversation, a meal, games, music ...) with up to nine choices. How she takes a choice comes from her
// personality and from what the lord has learned of her; the favour it wins fills a bar towards her
// target. Gifts add favour between the turns and the incense makes the next choice her favourite. A full
// bar is reported to the server and its rewards shown; seven turns without it end the visit.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class LoadingBar;
class Text;
class Timeline;
class Widget;
} // namespace eng

class UserInfo;
struct HaremGiftInfo;

// One way to spend a turn: its button and what it is showing.
struct Harem_QuestionsUI {
    eng::Button* button = nullptr;
    eng::Text* label = nullptr;
    eng::Vec2 position;
    eng::Widget* selection = nullptr;
    eng::Node* tick = nullptr;
    int option = -1;
};

// A face of the court's expressions, on the lady's bubble or the lord's; either part may be missing.
struct HaremFace {
    eng::Node* node = nullptr;
    eng::Timeline* timeline = nullptr;
    // Plays the clip once and shows the face.
    void show(const std::string& clip);
    void hide();
};

// The gift panel: what a gift is, how many to give or buy, and what they cost.
struct HaremGiftDetail {
    eng::Widget* panel = nullptr; // "Image_22_2"
    eng::Text* title = nullptr;
    eng::ImageView* frame = nullptr;
    eng::ImageView* icon = nullptr;
    eng::Text* name = nullptr;
    eng::Text* owned = nullptr;
    eng::Button* confirm = nullptr;
    eng::Text* label = nullptr;
    eng::Widget* costBox = nullptr;
    eng::Text* cost = nullptr;
    eng::Widget* countBox = nullptr;
    eng::Text* count = nullptr;
    eng::Button* plus = nullptr;
    eng::Button* minus = nullptr;
    eng::Button* close = nullptr;
    eng::Widget* useOne = nullptr; // "Image_6": a gift is given one at a time
};

// One gift slot of the gift list (the incense button is one too, without a used mark).
struct HaremGiftCell {
    eng::Widget* cell = nullptr;
    eng::ImageView* icon = nullptr;
    eng::Widget* usedMark = nullptr;
    eng::Text* count = nullptr;
    eng::Text* name = nullptr;
    bool used = false;
};

enum class Enum_Harem_NumChangeType : int {
    Up = 0,
    Down = 1
};

class ConcubineLuck : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_hougong_liaoTian.csb";
    static constexpr const char* kIncenseId = "dj_ruiNaoXiang";
    static constexpr int kFirstOptionTag = 17200; // the tutorial's handle on the third choice
    static constexpr int kNecklaceTag = 28001;
    static constexpr int kGiftConfirmTag = 28002;

    // Null when the visit cannot be laid out (she is not at court, or her portrait is missing).
    static eng::Ptr<ConcubineLuck> create(int uid, int carriedFavour);
    ConcubineLuck(int uid, int carriedFavour);
    ~ConcubineLuck() override;

    void setCallFunc(std::function<void(int)> back) { _back = std::move(back); }

    // The gifts of the last won visit, filled by the court's network handler.
    static std::vector<HaremGiftInfo>& _haremGiftInfo();

    // For the checks of the visit's state.
    int turnsDone() const { return _turnsDone; }
    bool isFinished() const { return _finished; }
    bool isIncenseArmed() const { return _incenseArmed; }
    float total() const { return _total; }
    float target() const { return _target; }

private:
    enum class DetailMode {
        Use,
        Buy,
        Close
    };

    bool init() override;
    void visitNode(eng::Node* node, const std::string& name, int tag) override;
    void update(float dt) override;
    void onTouchEnded(eng::Widget* widget) override;

    // The turns.
    void say(const std::string& line);
    void clearSpeech();
    void scorePopup();
    void barTick();
    void fillOptions();
    void phraseTurn();
    void choose(int slot);
    void confirmChoice();
    void requestIncense();
    void favourRule();
    void nextTurn();
    void setOptionsEnabled(bool on);
    void disableAll();
    void refreshTurns();
    void playResult(const std::string& file, const std::string& clip, bool success);
    void showRewards();
    void exit();

    // The gifts.
    void buildGifts();
    void fillGifts();
    void fillIncense();
    void selectGift(const std::string& id);
    void fillDetail();
    void changeCount(Enum_Harem_NumChangeType change);
    void confirmDetail();
    void useGift();
    void buyGift();
    void giftUsed();
    void giftAnswer();
    void closeDetail();
    void fillGiftCell(HaremGiftCell& cell, const std::string& id);
    void showCountControls(bool buying);
    int ownedCount(const std::string& id) const;

    UserInfo* _user = nullptr;
    std::function<void(int)> _back;
    bool _firstPanel = true;
    bool _finished = false;
    float _bubbleHeight = 0;
    bool _bubbleKnown = false;
    std::vector<std::string> _giftProps; // type 0 or 1, in goods-id order
    std::string _incense;
    std::map<std::string, int> _propUses;
    std::string _strId;
    std::string _name;
    int _uid = -1;
    int _personality = 0;
    int _carried = 0;
    std::string _selectedProp;
    int _propCount = 1;
    float _storedIntimacy = 0;
    float _gain = 0;
    float _total = 0;
    float _target = 0;
    float _popupScore = 0;
    float _barTarget = 100;
    int _chosen = -1;
    int _turnsDone = 0;
    int _level = 0;
    int _turnType = 10;
    DetailMode _mode = DetailMode::Use;
    bool _incenseArmed = false;
    bool _earlyEnd = false;
    bool _confirmExit = true;
    bool _closing = false;

    std::vector<Harem_QuestionsUI> _options;
    std::map<std::string, HaremGiftCell> _giftCells;

    eng::Button* _exit = nullptr;
    eng::Text* _turns = nullptr;
    eng::ImageView* _portrait = nullptr;
    eng::Text* _nameText = nullptr;
    eng::Text* _descText = nullptr;
    eng::Widget* _optionPanel = nullptr; // "Image_2"
    eng::Text* _turnTitle = nullptr;
    eng::LoadingBar* _bar = nullptr;
    eng::Text* _barText = nullptr;
    eng::Text* _popup = nullptr;
    eng::Widget* _popupFirst = nullptr;
    eng::Widget* _ladyBubble = nullptr;
    eng::Text* _ladyText = nullptr;
    eng::Widget* _faceHolder = nullptr;
    eng::Widget* _lordBubble = nullptr;
    eng::Text* _lordText = nullptr;
    eng::Widget* _lordHead = nullptr;
    eng::ImageView* _lordHeadPicture = nullptr;
    eng::Text* _resultTemplate = nullptr;
    HaremFace _ladyFace;
    HaremFace _lordFace;

    HaremGiftCell _incenseCell; // "Image_1_3"
    eng::Widget* _incenseMark = nullptr;
    eng::ListView* _giftList = nullptr;
    HaremGiftDetail _detail;
};
