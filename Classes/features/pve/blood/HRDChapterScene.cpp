/*
 * Holds the blood battle's screens in one scene and switches between the hero choice and the
 * tollgate list. init builds the hero choice and the top menu, while the list is built when first
 * asked for. _front records which screen is up; the back key and the menu's quit both end in
 * onQuit, which decides by it.
 */
#include "features/pve/blood/HRDChapterScene.h"

#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "features/pve/PveHome.h"
#include "features/pve/blood/HRDChapterDetailWnd.h"
#include "features/pve/blood/HRDSelectWnd.h"
#include "ui/UIShowMgr.h"
#include "ui/menu/GeneralMenuWnd.h"

namespace {
// Does not own the scene: getInstance sets the pointer, and destroy or the scene's destructor
// clears it.
HRDChapterScene*& current() {
    static HRDChapterScene* scene = nullptr;
    return scene;
}
} // namespace

// A failed build leaves the pointer null, so the next call tries again. The caller has to run or
// hold a new scene before the frame ends.
HRDChapterScene* HRDChapterScene::getInstance() {
    if (!current()) {
        eng::Ptr<HRDChapterScene> scene = eng::createNode<HRDChapterScene>();
        if (!scene) return nullptr;
        // The director holds the scene once it runs; until then the frame keeps it alive.
        eng::Director::get().keepUntilFrameEnd(scene);
        current() = scene.get();
    }
    return current();
}

// Forgets the scene without deleting it; the next getInstance builds another even if the old one
// is still alive.
void HRDChapterScene::destroy() {
    current() = nullptr;
}

HRDChapterScene::~HRDChapterScene() {
    // After destroy and a new getInstance the old scene may die late, and must not clear the
    // pointer to its successor.
    if (current() == this) current() = nullptr;
}

bool HRDChapterScene::init() {
    if (!eng::Scene::init()) return false;
    setName("hrdChapterScene");
    // Emptied before this scene's windows are made, so that none of their entries is lost.
    UIShowMgr::getInstance()->clearUIList();
    eng::Ptr<HRDSelectWnd> select = HRDSelectWnd::create();
    eng::Ptr<GeneralMenuWnd> menu = GeneralMenuWnd::create();
    if (!select || !menu) return false;
    _select = select.get();
    _menu = menu.get();
    addChild(select, kSelectZ);
    addChild(menu, kMenuZ);
    _menu->setTitleType(GenWndTitleType::BloodBattle);
    _menu->setQuitCallBack([this] { onQuit(); });

    auto keys = eng::KeyListener::create();
    keys->onReleased = [this](eng::KeyCode code) {
        if (code == eng::KeyCode::Back) onQuit();
    };
    addKeyListener(keys);

    // Showing the hero choice registers it with the open-window list, which runs the tutorial check.
    _select->setVisible(false);
    runAction(eng::Sequence::create({eng::Delay::create(kFirstShowDelay), eng::Call::create([this] {
                                         // The tollgate list may have come to the front during the
                                         // delay; the hero choice then stays hidden.
                                         if (_front == ShowingHeroChoice) _select->setVisible(true);
                                     })}));
    return true;
}

HRDChapterDetailWnd* HRDChapterScene::getHRDChapterDetailWnd() {
    if (!_detail) {
        eng::Ptr<HRDChapterDetailWnd> detail = HRDChapterDetailWnd::create();
        if (!detail) return nullptr;
        _detail = detail.get();
        addChild(detail, kDetailZ);
        _detail->setVisible(false);
    }
    return _detail;
}

// The list is filled before it is shown, so it joins the open-window list with its rows ready.
void HRDChapterScene::showTollgateList() {
    HRDChapterDetailWnd* detail = getHRDChapterDetailWnd();
    if (!detail) return;
    _select->setVisible(false);
    detail->setChapterSequence(userInfo().getPlayerRecordHandle().getXZChaterRecord());
    _front = ShowingTollgates;
    detail->setVisible(true);
}

void HRDChapterScene::onQuit() {
    if (_front == ShowingTollgates)
        onQuitHRDChapterDetail();
    else
        onQuitHRDSelect();
}

void HRDChapterScene::onQuitHRDSelect() {
    pvehome::goHome();
}

// The list is only hidden, so the next showTollgateList finds the same window and refills it.
void HRDChapterScene::onQuitHRDChapterDetail() {
    if (_detail) _detail->setVisible(false);
    _select->setVisible(true);
    _front = ShowingHeroChoice;
}
