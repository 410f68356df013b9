#pragma once

#include <map>
#include <vector>

#include "features/rewards/LvupManager.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class ListView;
} // namespace eng

// The growth gift window: one row a package, with its title, up to three rewards and its claim
// button, which a reached level unlocks and a claim turns into the claimed stamp.
class lvupTask : public WndBase {
public:
    static constexpr const char* kLayout = "ui_huoDong_ChengZhangLiBao.csb";
    static constexpr int kSlots = 3;

    struct Row {
        eng::Button* claim = nullptr;
        eng::ImageView* stamp = nullptr;
        std::vector<eng::ImageView*> pictures;
    };

    static eng::Ptr<lvupTask> create();
    lvupTask() : WndBase(kLayout) {}

    const std::map<int, Row>& rows() const { return _rows; }
    // The claim state of each row from the package of the same level.
    void redrawStates();

private:
    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;
    void initShow();
    static void showState(const Row& row, int state);
    void onBth(int level);
    void onClaimed(int level);

    eng::Node* _root = nullptr;
    eng::ImageView* _panel = nullptr;
    eng::ListView* _list = nullptr;
    eng::Button* _close = nullptr;
    std::map<int, Row> _rows;                 // by package level
    std::map<int, eng::ImageView*> _titles;   // by package level
    std::map<eng::Button*, int> _claimLevels; // claim button -> level
};
