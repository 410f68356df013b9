#pragma once
// The guild dungeon. Its first page offers the five grades, each with its main boss, the blood the whole
// guild has left him and the player's rank; the second shows the chosen boss in full, the guild's
// damage ranking and the challenge, which starts a guild fight in the card battle. The grade last chosen
// is kept for the next opening.

#include "ui/WndBase.h"

#include <array>
#include <vector>

namespace eng {
class Button;
class ImageView;
class ListView;
class LoadingBar;
class Text;
class Widget;
} // namespace eng

class GuildTollgate : public WndBase {
public:
    static constexpr int kGrades = 5;
    static constexpr int kFirstGrade = 10;
    static constexpr const char* kGradeKey = "guildGrade";

    static eng::Ptr<GuildTollgate> create() { return make<GuildTollgate>(); }
    // Asks to enter the dungeon and opens the window once the server answers: on its first page, or
    // (rankingPage) hidden, going straight on to the ranking, and shown a moment later.
    static void enterAndOpen(bool rankingPage);
    static constexpr float kRankingPageDelay = 0.4f;
    GuildTollgate();
    ~GuildTollgate() override;

    int curGrade() const { return _grade; }
    void onBtnGrade(int grade);
    // The first page's enter: asks for the grade's ranking, then shows the second page.
    void onBtnEnter();
    void onBtnChallenge();
    // Shows the second page at once (the ranking page the router opens after a fight).
    void showRankingPage();

private:
    struct BossArea {
        eng::ImageView* picture = nullptr;
        eng::Text* name = nullptr;
        std::vector<eng::Node*> stars; // the container first, then its four children
        eng::LoadingBar* blood = nullptr;
        eng::Text* bloodText = nullptr;
        eng::Node* activeSkill = nullptr;
        eng::ImageView* activeIcon = nullptr;
        eng::Node* passiveSkill = nullptr;
        eng::ImageView* passiveIcon = nullptr;
    };
    struct Row {
        eng::Text* rank = nullptr;
        eng::Text* name = nullptr;
        eng::Text* damage = nullptr;
        eng::Widget* node = nullptr;
        eng::ImageView* plate = nullptr;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    BossArea bindBoss(eng::Node* area, const char* picture, const char* name, const char* stars,
                      const char* blood);
    void fillBoss(BossArea& area, bool withSkills);
    void fillOwnRank(bool bothPages);
    void refreshGrades();
    void prepareRows();
    void fillRows();
    void onEnterSucc();
    void onBeginSucc();

    int _grade = kFirstGrade;
    eng::Node* _first = nullptr;
    eng::Node* _second = nullptr;
    std::array<eng::Button*, kGrades> _grades{};
    BossArea _firstBoss;
    BossArea _secondBoss;
    eng::Text* _firstRank = nullptr;
    eng::Text* _secondRank = nullptr;
    eng::Button* _close = nullptr;
    eng::Button* _enter = nullptr;
    eng::Button* _back = nullptr;
    eng::Button* _challenge = nullptr;
    eng::Button* _formation = nullptr;
    eng::ListView* _list = nullptr;
    eng::Widget* _rowTemplate = nullptr;
    std::vector<Row> _rows;
};
