/*
 * Hands a hero's turn to a decision tree instead of to touch input. When a turn begins, the
 * controller passes the player's own hero to its ControllerTree, which chooses and presents the
 * launch; the net variant first shows the aim on the HUD and takes it down when the control ends.
 * The same kind of tree is also wrapped in a plain function for the player's auto-fight.
 */
#include "battle/ai/AiController.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleParts.h"
#include "battle/flow/BattleControl.h"

eng::Ptr<AiController> AiController::create(int uid) {
    auto controller = eng::make<AiController>();
    if (!controller || !controller->init(uid)) return nullptr;
    return controller;
}

bool AiController::init(int uid) {
    if (!UserController::init(uid)) return false;
    _tree = nullptr; // no auto-fight tree: this hero is always the computer's
    const BattleControl* flow = BattleControl::getCurrent();
    // An AI type that names no tree leaves the ControllerTree without one, so valid() is checked
    // next and the default tree put in its place.
    _aiTree = std::make_unique<ControllerTree>(*this, flow ? flow->getAiType() : 1);
    if (!_aiTree->valid())
        _aiTree = std::make_unique<ControllerTree>(*this, static_cast<int>(DecisionType::Default));
    return true;
}

void AiController::moveAgainstSelf() {
    UserControlerManager* manager = battleUsers();
    if (!manager || !_aiTree) return;
    _aiTree->move(manager->getSelf());
}

void AiController::controlBegan() {
    moveAgainstSelf();
}

void AiController::controlBegan(const eng::Vec2&) {
    moveAgainstSelf();
}

eng::Ptr<NetAiController> NetAiController::create(int uid) {
    auto controller = eng::make<NetAiController>();
    if (!controller || !controller->init(uid)) return nullptr;
    return controller;
}

void NetAiController::controlBegan(const eng::Vec2& pushStart) {
    // The opponent's aim shows where his turn begins, before his tree chooses.
    if (BattleHudView* hud = BattleHudView::current())
        if (AimControlView* aim = hud->aimControl()) aim->simulatePush(pushStart);
    moveAgainstSelf();
}

void NetAiController::controlEnd() {
    _aiMoving = false;
    if (BattleHudView* hud = BattleHudView::current())
        if (AimControlView* aim = hud->aimControl()) aim->endSimulate();
}

std::function<void(int enemyUid)> makeAutoFightTree(UserController& hero) {
    auto tree = std::make_shared<ControllerTree>(hero, static_cast<int>(DecisionType::AutoFight));
    // The caller gets an empty function here and must test it before calling.
    if (!tree->valid()) return nullptr;
    // Copies of the function share one tree through the shared pointer. The tree keeps a pointer
    // to the hero's controller, so the function must not be called once that hero is gone.
    return [tree](int enemyUid) {
        ElementsControlerManager* controls = ElementsControlerManager::getInstance();
        tree->move(controls ? controls->getControler(enemyUid) : nullptr);
    };
}
