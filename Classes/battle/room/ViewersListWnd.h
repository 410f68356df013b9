#pragma once
// The column of a ranked room's spectators beside the battle: icon and name, one row each in the order
// they came, 128 points apart.

#include "battle/core/BattleDefs.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "ui/WndBase.h"

#include <map>

namespace eng {
class ImageView;
class Text;
class Widget;
} // namespace eng

class ViewersListWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_paiweisai_guanZhan.csb";
    static constexpr float kRowStep = 128;
    static constexpr int kWholeList = -1; // an entry with this role id stands for the whole watch list

    static eng::Ptr<ViewersListWnd> create() { return make<ViewersListWnd>(); }
    ViewersListWnd() : WndBase(kLayout, Placement::ByCreator) {}

    void startAction() { setVisible(true); }
    void stopAction() { setVisible(false); }
    // Adds the entry, or with role id -1 every listed spectator without a row; a known role changes nothing.
    void addViewers(const PWS_RecommendInfo& info = {"", "", kWholeList});
    // Removes the entry's row, or with role id -1 every row whose spectator left the list.
    void deleteViewers(const PWS_RecommendInfo& info = {"", "", kWholeList});
    void sortHeaderList();
    void setBattleType(BattleType type) { _type = type; }
    size_t rowCount() const { return _rows.size(); }
    // The row of a role, or null.
    eng::Widget* rowOf(int roleId) const;

private:
    bool init() override;
    void onTouchBegan(eng::Widget*) override { playClickSound(); }
    bool addRow(const PWS_RecommendInfo& info);

    struct Row {
        eng::Ptr<eng::Widget> widget;
        int roleId = 0;
    };
    eng::Widget* _template = nullptr;
    eng::Vec2 _templatePos;
    std::map<int, Row> _rows; // by arrival
    int _nextKey = -1;
    BattleType _type = BattleType::RankedRoom;
};
