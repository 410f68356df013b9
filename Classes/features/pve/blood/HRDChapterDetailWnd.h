#pragma once
// The gates of the blood-battle chapter reached so far, the newest first with its NEW mark, the finished
// ones glowing below it; only the newest can be fought. The run's hero is shown in its frame.

#include <string>
#include <vector>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
} // namespace eng

class HRDChapterDetailWnd : public WndBase {
public:
    static constexpr const char* kFinishedGlow = "tx_yiWanChengZiGuang.csb";

    static eng::Ptr<HRDChapterDetailWnd> create() { return make<HRDChapterDetailWnd>(); }
    HRDChapterDetailWnd();
    ~HRDChapterDetailWnd() override;

    void setVisible(bool visible) override;
    // Shown in its scene counts as open.
    bool isOpened() const override { return isRunning() && isVisible(); }
    void setChapterSequence(int chapter);
    void onGotoBattle(eng::Button* button);

    // For the journeys and tests: the gate numbers in row order, and which rows can be fought.
    std::vector<int> listedTollgates() const;
    bool isRowEnabled(size_t row) const;

    // The boss of a gate: the hero id of the first enemy of its first scene, less its star digit.
    static std::string bossOf(int chapter, int tollgate);

private:
    struct Row {
        eng::Button* button = nullptr;
        eng::ImageView* frame = nullptr;
        eng::ImageView* head = nullptr;
        eng::ImageView* status = nullptr;
        eng::Text* caption = nullptr;
        int tollgate = 0;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void loadChapterInfo();
    void loadXZHeroInfo();
    void matchRows(size_t count);
    void setTollgateInfo(Row& row, int tollgate, bool frontier);

    int _chapter = 0;
    std::vector<Row> _rows;
    eng::Text* _name = nullptr;
    eng::Text* _title = nullptr;
    eng::ImageView* _heroFrame = nullptr;
    eng::ImageView* _heroHead = nullptr;
    eng::ListView* _list = nullptr;
};
