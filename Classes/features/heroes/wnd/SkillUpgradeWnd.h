#pragma once
// Raises one hero skill a level with copies of its skill book: the player puts in up to the target
// level's number of books, each adding the same chance, and the server decides. The window follows the
// skill's level after every answer and closes when it reaches the top level.

#include "ui/WndBase.h"

#include <array>
#include <string>

namespace eng {
class Button;
class ImageView;
class Text;
class Widget;
} // namespace eng

class SkillUpgradeWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_wuJiang_jiNengShenJi.csb";
    static constexpr int kSlots = 6;
    static constexpr int kTopLevel = 10;
    static constexpr int kNoBookTip = 3017;

    static eng::Ptr<SkillUpgradeWnd> create() { return make<SkillUpgradeWnd>(); }
    SkillUpgradeWnd();

    // The hero (by uid) and the skill (by id, an active skill of the hero).
    void setSkillInfo(int heroUid, const std::string& skillId);
    void updateData();

    int remainingBooks() const { return _remaining; }
    int selectedBooks() const { return _selected; }
    int maxBooks() const { return _max; }
    const std::string& bookId() const { return _bookId; }
    std::string chanceText() const;

    void onBtnPlus();
    void onBtnReduce();
    void onBtnUpgrade();

private:
    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;
    void updateSelectInfo();
    void onHandleUpgradeSucc();
    int skillLevel() const;
    int skillGrade() const;

    int _heroUid = -1;
    std::string _skillId;
    std::string _bookId;
    int _remaining = 0;
    int _selected = 0;
    int _max = 0;
    eng::Widget* _background = nullptr;
    eng::Widget* _panel = nullptr;
    eng::Button* _close = nullptr;
    eng::Button* _upgrade = nullptr;
    eng::ImageView* _bookFrame = nullptr;
    eng::ImageView* _bookIcon = nullptr;
    eng::Text* _title = nullptr;
    eng::Text* _chance = nullptr;
    eng::Button* _plus = nullptr;
    eng::Button* _minus = nullptr;
    eng::Text* _remainingText = nullptr;
    std::array<eng::ImageView*, kSlots> _slots{};
    std::array<eng::ImageView*, kSlots> _slotIcons{};
};
