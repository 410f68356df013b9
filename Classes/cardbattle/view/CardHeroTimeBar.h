#pragma once

#include "cardbattle/control/CardTimeBarModel.h"
#include "ui/WndBase.h"

#include <map>
#include <memory>

class CardBattleSceneDef;
namespace eng {
class ImageView;
}

// The action bar across the top of the battle, built from its layout (kLayout): every hero's icon runs
// along it to the end, where its round begins. It ticks its model every 0.02 s while the battle runs; the
// icons stand where the model has them, in the rail's own points.
class CardHeroTimeBar : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_kaPai_xingDongTiao.csb";
    // The layout's nodes the bar binds: the rail, the icon template and the template's head and arrow
    // (which take the names kHead and kTip as the layout is read).
    static constexpr const char* kNodes[] = {"Image_2_2", "Image_205", "Image_206", "Image_207"};
    static constexpr const char* kHead = "imgHero";
    static constexpr const char* kTip = "imgTip";
    static constexpr const char* kOwnArrow = "jiantou1.png";
    static constexpr const char* kEnemyArrow = "zcJianTouRed.png";

    static eng::Ptr<CardHeroTimeBar> create(const CardBattleSceneDef& def) {
        return make<CardHeroTimeBar>(def);
    }
    explicit CardHeroTimeBar(const CardBattleSceneDef& def);
    ~CardHeroTimeBar() override;

    CardTimeBarModel& model() { return *_model; }
    // Shows the bar and starts its ticks.
    void startAction();
    // Hides the bar and stops its ticks.
    void stopAction();
    // Shows the bar with every icon back at its start.
    void initTimeBarInfo();
    void update(float dt) override;
    // The guild dungeon's signals: either ends the fight (end kind 4) while the battle shows.
    void onHandleTimeOver_GuildCopy();
    void onHanleBossDie_GuildCopy();
    // The icon of that hero, null when it has none.
    eng::ImageView* iconOf(int uid) const;

private:
    bool init() override;
    void visitNode(eng::Node* node, const std::string& name, int tag) override;
    void initPlayerInfo();
    bool isBattleShown() const;

    const CardBattleSceneDef& _def;
    std::unique_ptr<CardTimeBarModel> _model;
    eng::ImageView* _bar = nullptr;
    eng::ImageView* _template = nullptr;
    std::map<int, eng::ImageView*> _icons; // by uid
    float _carry = 0;
};
