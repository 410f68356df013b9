#pragma once
// The card bandit lairs: the five lairs to choose from and the equipment suit today's fights drop. One
// window at a time; it opens the stage window of the chosen lair, and after a bandit battle it opens
// straight on the lair and difficulty that were fought.

#include "ui/WndBase.h"

#include <array>
#include <map>

namespace eng {
class Button;
class ImageView;
class Text;
} // namespace eng
class CardJFTollgateWnd;

// The five lairs, as their buttons name them.
enum CardJFType : int {
    kJFFirstLair = 2,
    kJFLastLair = 6,
};

class CardJFChapterWnd : public WndBase {
public:
    // A lair button's kind runs from 2 to 6; it is chapter kind + 198 of the stage tables.
    static constexpr int kFirstKind = kJFFirstLair;
    static constexpr int kLastKind = kJFLastLair;
    static constexpr int kChapterOfKind = 198;
    static constexpr int kSuitSlots = 3;

    static eng::Ptr<CardJFChapterWnd> create();
    static CardJFChapterWnd* getInstance();
    // After a bandit battle: the next open shows the lair and difficulty of the stage last fought.
    static void setReopenAfterBattle(bool reopen);
    static bool isReopenAfterBattle();
    // The lair kind of a card bandit chapter (200 to 204), the chapter of a kind.
    static int kindOfChapter(int chapter) { return chapter % 200 + kFirstKind; }
    static int chapterOfKind(int kind) { return kind + kChapterOfKind; }

    CardJFChapterWnd();
    ~CardJFChapterWnd() override;
    void open() override;
    void onBtnBuild(int kind);

private:
    bool init() override;
    void initGoodsInfo();
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    struct SuitSlot {
        eng::Node* slot = nullptr;
        eng::ImageView* image = nullptr;
        eng::Text* text = nullptr;
    };
    std::map<int, eng::Button*> _lairs;
    std::array<SuitSlot, kSuitSlots> _suits{};
    eng::Button* _close = nullptr;
    eng::Ptr<CardJFTollgateWnd> _stage;
};
