#pragma once
// The hero picker of one fief office: the heroes who may hold it, free ones first, four a row. A hero who
// holds another office moves: the office is given to him first, and only once that stands is his old
// office vacated, so that a refusal leaves him where he was.

#include <map>
#include <string>
#include <vector>

#include "features/explore/fief/FiefDataManager.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class Widget;
} // namespace eng

class FiefChangeHeroWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_wuJiang_CanBai.csb";
    static constexpr int kCellsPerRow = 4;

    // Shows the picker over the running scene; null, with a message, when nobody else may take the office.
    static eng::Ptr<FiefChangeHeroWnd> create(const std::string& office, eng::Node* parent);
    explicit FiefChangeHeroWnd(std::string office) : WndBase(kLayout), _office(std::move(office)) {}
    // Placed without the opening motion: open while it stands on the scene.
    bool isOpened() const override { return isRunning() && isVisible(); }

    // Extra rows beyond the first for that many candidates.
    static int extraRows(int candidates) { return candidates > 0 ? (candidates - 1) / kCellsPerRow : 0; }
    // The holders after `heroId` takes `office`, leaving `oldOffice` when he moves from one: the office's
    // money stays with it.
    static void applyAppointment(FiefDataManager::OfficeHolders& holders,
                                 std::map<std::string, std::string>& offices, const std::string& office,
                                 const std::string& heroId, const std::string& oldOffice);

private:
    struct Cell {
        eng::ImageView* root = nullptr;
        eng::ImageView* frame = nullptr;
        std::string heroId;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void initShow();
    void select(std::size_t index);
    void onConfirm();
    void appoint(const std::string& heroId, const std::string& oldOffice);
    void vacate(const std::string& heroId, const std::string& oldOffice);
    void onAppointed(const std::string& heroId, const std::string& oldOffice);
    void onRefused();

    std::string _office;
    int _grade = 0;
    std::vector<FiefCandidate> _candidates;
    std::vector<Cell> _cells;
    long _selected = -1;
    eng::ListView* _list = nullptr;
    eng::Button* _close = nullptr;
    eng::Button* _confirm = nullptr;
};
