/*
 * Builds the closing window of a battle once, in init, from the outcome copied by the constructor.
 * A dimming sheet takes the touches, and over it a panel springs up with a title, stars for a win,
 * and lines on losses and tokens.
 */
#include "cardbattle/view/CardBattleResultLayer.h"

#include "cardbattle/view/CardBattleLook.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Interval.h"
#include "engine/input/Listeners.h"

using namespace cardlook;

CardBattleResultLayer::CardBattleResultLayer(const CardBattleOutcome& outcome, const CardBattleSceneDef& def)
    : _outcome(outcome), _ownHeroes(static_cast<int>(def.heroesOfTeam(1001).size())) {}

bool CardBattleResultLayer::init() {
    if (!Layer::init()) return false;
    // An endType of 1 is a win and 3 a mutual fall; every other value is shown as a defeat.
    const bool won = _outcome.endType == 1;
    auto dim = eng::DrawNode::create();
    dim->drawSolidRect({0, 0}, {720, 1280}, eng::Color4f(0, 0, 0, 0.6f));
    addChild(dim);
    auto box = eng::Node::create();
    box->setContentSize({kPanelWidth, kPanelHeight});
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(360, 660);
    auto face = eng::DrawNode::create();
    panel(*face, {kPanelWidth, kPanelHeight}, kPaper, kGold, 6);
    face->drawSolidRect({6, kPanelHeight - 130}, {kPanelWidth - 6, kPanelHeight - 6},
                        eng::Color4f(won ? kRed : kInk));
    box->addChild(face);
    const char* title = won ? "Victory" : _outcome.endType == 3 ? "Both Sides Fall" : "Defeat";
    if (auto text = label(title, 64, won ? kCritical : kPaper)) {
        text->setPosition(kPanelWidth / 2, kPanelHeight - 68);
        box->addChild(text);
    }
    // Three stars for a win without losses, one fewer for every fallen hero.
    if (won) {
        // A win keeps at least one star: no dead heroes give 3, one gives 2, and two or more give
        // 1.
        const int stars = std::max(1, 3 - _outcome.deadHeroes);
        auto starNode = eng::DrawNode::create();
        for (int n = 0; n < 3; ++n) {
            std::vector<eng::Vec2> points;
            // Ten corners, 36 degrees apart and starting straight up, alternate between radius 40
            // for the tips and 17 for the notches. The three stars are centred at x 190, 300 and
            // 410 on the 600-wide panel.
            for (int k = 0; k < 10; ++k) {
                const float angle = 3.14159f / 2 + k * 3.14159f / 5;
                const float radius = k % 2 == 0 ? 40.0f : 17.0f;
                points.push_back({kPanelWidth / 2 + (n - 1) * 110 + std::cos(angle) * radius,
                                  290 + std::sin(angle) * radius});
            }
            starNode->drawPolygon(points, eng::Color4f(n < stars ? kGold : kMuted), 2, eng::Color4f(kInk));
        }
        box->addChild(starNode);
    }
    const std::string lost =
        std::to_string(_outcome.deadHeroes) + " of " + std::to_string(_ownHeroes) + " heroes fell";
    if (auto text = label(won ? lost : "Your heroes were defeated.", 30, kInk, kPanelWidth - 60)) {
        text->setPosition(kPanelWidth / 2, 200);
        box->addChild(text);
    }
    if (auto text =
            label("Tokens left: " + std::to_string(static_cast<int>(_outcome.tokensLeft)), 26, kJade)) {
        text->setPosition(kPanelWidth / 2, 150);
        box->addChild(text);
    }
    auto touch = eng::TouchListener::create();
    touch->onBegan = [](eng::Touch&) { return true; }; // the battle below takes no more touches
    touch->setSwallowTouches(true);
    // The listener sits on the full-screen sheet, so touches beside the panel are caught too.
    dim->addTouchListener(touch);
    box->setScale(0.5f);
    addChild(box);
    box->runAction(eng::Ease::create(eng::EaseKind::BackOut, eng::ScaleTo::create(0.3f, 1.0f)));
    // The layer's name differs by result, with a mutual fall sharing the name of a defeat.
    setName(won ? "CardWinLayer" : "BattleLoseLayer");
    return true;
}
