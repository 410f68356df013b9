#pragma once
// The page after a won card battle, and the page of a sweep's result: the banner, the stars, the heroes of
// the formation with their experience, the role's level, the spoils and the way on (continue, or fight or
// sweep again). Everything it shows comes from the server's answer kept in the PvE statistics.
//
// Its creator places it (the card battle on its scene, the stage window for a sweep) at kZOrder.

#include "features/pve/PveBattleGain.h"
#include "features/pve/result/ResultGoodsSlot.h"
#include "features/pve/result/WinStars.h"
#include "ui/WndBase.h"

#include <array>
#include <map>

enum class PveChapterType : int;
class TollgateInfo;

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
class Armature;
} // namespace eng

class CardWinLayer : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_Card_WinLayer.csb";
    static constexpr int kZOrder = 10002;
    static constexpr int kContinueTag = 10700;
    static constexpr int kHeroRows = 6;
    static constexpr int kGoodsSlots = 7;

    static eng::Ptr<CardWinLayer> create(PveChapterType type) { return make<CardWinLayer>(type); }
    explicit CardWinLayer(PveChapterType type);

    // How many goods slots were filled, and how many stars light; for the journeys' checks and tests.
    int filledSlots() const { return _filled; }
    int starsShown() const { return _stars.lit(); }

    // The teams a coming sweep of the stage reports: its first card scene with today's formation, built
    // into the battle's hero registry in place of whatever it held.
    static void prepareSweepTeams(TollgateInfo& stage);

private:
    struct HeroRow {
        eng::ImageView* row = nullptr;
        eng::ImageView* head = nullptr;
        eng::ImageView* frame = nullptr; // the head's frame, in the hero's grade colour
        eng::Text* name = nullptr;
        eng::Text* level = nullptr;
        eng::Text* exp = nullptr;
        eng::ImageView* mark = nullptr;
    };

    bool init() override;
    void bindHeroRows();
    void bindGoodsSlots();
    void onShow();
    void loadHeroInfo();
    void loadGoodsInfos();
    void loadSpecialSoulStone();
    void setGoodsShow(ResultGoodsSlot& slot, const std::string& goodsId, int count, int uid);
    void onShowRoleInfo();
    void ShowWinAnm();
    void loadBattleScore();
    void onShowButtonPosition();
    void sendReports();
    void playBurst(eng::Widget* button);

    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onTouchCanceled(eng::Widget* widget) override;
    void leaveSweepResult();
    void onBtnSweep();
    const ResultGoodsSlot* slotOf(const eng::Widget* widget) const;

    PveChapterType _type;
    PveBattleGain _gain;
    std::array<HeroRow, kHeroRows> _heroes{};
    std::array<ResultGoodsSlot, kGoodsSlots> _slots{};
    WinStars _stars;
    int _filled = 0;
    bool _leaving = false;

    eng::ImageView* _paper = nullptr;
    eng::ImageView* _heroPanel = nullptr;
    eng::ListView* _list = nullptr;
    eng::Text* _level = nullptr;
    eng::Widget* _expBar = nullptr;
    eng::Text* _expInLevel = nullptr;
    eng::Text* _expToNext = nullptr;
    eng::Text* _expGained = nullptr;
    eng::Text* _copper = nullptr;
    eng::ImageView* _badge1 = nullptr;
    eng::ImageView* _badge2 = nullptr;
    eng::ImageView* _ingots = nullptr;
    eng::Text* _ingotCount = nullptr;
    eng::Button* _continue = nullptr;
    eng::Button* _again = nullptr;
    eng::Text* _againLabel = nullptr;
    eng::Widget* _divider = nullptr;
    eng::ImageView* _stonePanel = nullptr;
    eng::ImageView* _stoneFrame = nullptr;
    eng::ImageView* _stonePicture = nullptr;
    eng::Text* _stoneCount = nullptr;
    eng::Text* _stoneMissing = nullptr;
};
