#pragma once
// The single-building exploration window: one chapter's building with the soul stones it may find (those of
// levels not reached yet as their grade's shadow), its investment, the three kinds of treasure map (the
// chosen one sparkles), a hero list that slides out, the chosen hero's blood with the blood potion, and the
// start. It asks the same of the server as the exploration map. No screen of the game opens it.

#include <string>
#include <vector>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class LoadingBar;
class Text;
class Widget;
} // namespace eng

struct DisBuildInfo;
struct DisBuildImg;

class DiscoveryWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_tanSuo_TanSuo.csb";
    static constexpr int kMapKinds = 3;
    static constexpr int kStoneSlots = 5;
    static constexpr int kStarTag = 30;

    static eng::Ptr<DiscoveryWnd> create(int chapter);
    explicit DiscoveryWnd(int chapter) : WndBase(kLayout), _chapter(chapter) {}

    int chosenMap() const { return _map; }
    int chosenHero() const { return _heroUid; }

private:
    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;

    void loadBuilding();
    void loadStones();
    void loadMaps();
    void loadHeroes();
    void loadHero();
    void chooseMap(int kind);
    void toggleHeroList();
    void onInvest();
    void onPotion();
    void onStart();
    void start();

    int _chapter = 1;
    int _mission = -1;
    int _map = 0;
    int _heroUid = -1;
    bool _listOut = false;
    DisBuildInfo* _building = nullptr;
    const DisBuildImg* _look = nullptr;

    eng::Button* _close = nullptr;
    eng::ImageView* _picture = nullptr;
    eng::Text* _name = nullptr;
    eng::Text* _prosperity = nullptr;
    eng::Text* _investText = nullptr;
    eng::Button* _invest = nullptr;
    std::vector<std::pair<eng::ImageView*, eng::Widget*>> _stones; // picture, lock
    std::vector<eng::ImageView*> _maps;
    std::vector<eng::Text*> _mapCounts;
    eng::Widget* _heroPanel = nullptr; // slides out
    eng::Button* _heroesButton = nullptr;
    std::vector<std::pair<eng::Button*, int>> _heroCells; // cell, hero uid
    eng::ImageView* _heroHead = nullptr;
    eng::Text* _heroName = nullptr;
    eng::LoadingBar* _blood = nullptr;
    eng::Text* _bloodText = nullptr;
    eng::Button* _potion = nullptr;
    eng::Text* _potionCount = nullptr;
    eng::Button* _start = nullptr;
};
