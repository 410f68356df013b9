/*
 * Moves the campaign between list, detail and stage by hiding one window and showing another, with
 * _state recording the one in front so that onQuit knows which step back to take. The list and the
 * menu are built in init; the detail and stage windows are built on first request and then kept as
 * children. The window pointers only borrow, since the child list holds the nodes. ShowingStage is
 * entered only through setState.
 */
#include "features/pve/chapter/ChapterScene.h"

#include "core/KVGame.h"
#include "cscommon/Log.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/tables/ChapterTables.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "features/pve/PveHome.h"
#include "features/pve/chapter/ChapterDetailWnd.h"
#include "features/pve/chapter/ChapterGeneralWnd.h"
#include "features/pve/chapter/ChapterWnd.h"
#include "features/pve/chapter/TollgateDetailWnd.h"
#include "ui/UIShowMgr.h"

namespace {
constexpr int kCampaign = 1;
} // namespace

ChapterScene* ChapterScene::_instance = nullptr;
bool ChapterScene::_hasBeenInit = false;

// _instance is set only after init has succeeded, so code that runs inside init must not call
// getInstance: it would start building another scene.
ChapterScene* ChapterScene::getInstance() {
    if (!_instance || !_hasBeenInit) {
        // Built and set up in one go; a scene whose windows cannot be built is dropped again.
        eng::Ptr<ChapterScene> scene = eng::createNode<ChapterScene>();
        if (!scene) return nullptr;
        // The director holds the scene once it runs; until then the frame keeps it alive.
        eng::Director::get().keepUntilFrameEnd(scene);
        // This pointer does not own the scene. A caller that does not run the scene within the
        // frame loses it, and the destructor then clears the pointer.
        _instance = scene.get();
        _hasBeenInit = true;
    }
    return _instance;
}

ChapterScene::~ChapterScene() {
    // A scene whose init failed was never registered here, so its destruction must leave the
    // statics alone.
    if (_instance == this) {
        _instance = nullptr;
        _hasBeenInit = false;
    }
}

bool ChapterScene::init() {
    if (!eng::Scene::init()) return false;
    setName("chapterScene");
    // Cleared before the windows exist, because a later clearing would also drop what they
    // register when shown.
    UIShowMgr::getInstance()->clearUIList();
    eng::Ptr<ChapterWnd> list = ChapterWnd::create();
    eng::Ptr<ChapterGeneralWnd> menu = ChapterGeneralWnd::create();
    if (!list || !menu) return false;
    _chapterWnd = list.get();
    _menu = menu.get();
    addChild(list, kListZ);
    addChild(menu, kMenuZ);
    _menu->setQuitCallBack([this] { onQuit(); });

    auto keys = eng::KeyListener::create();
    // The device's back key asks whether to leave the game, from whichever window is in front; the
    // menu's back button is the way back through the campaign's windows.
    keys->onReleased = [](eng::KeyCode code) {
        cscommon::logf("keyTyep ======================  {}", static_cast<int>(code));
        if (code != eng::KeyCode::Back) return;
        if (KVGame* game = KVGame::getInstance()) game->onPlatformExitGame();
    };
    addKeyListener(keys);

    _chapterWnd->setVisible(false);
    // The state is tested when the delay ends, not when it starts: if showChapter ran in the
    // meantime, the list stays hidden behind the detail.
    runAction(eng::Sequence::create({eng::Delay::create(kFirstShowDelay), eng::Call::create([this] {
                                         if (_state == ShowingList) _chapterWnd->setVisible(true);
                                     })}));
    return true;
}

ChapterDetailWnd* ChapterScene::getChapterDetailWnd() {
    if (!_detail) {
        eng::Ptr<ChapterDetailWnd> detail = ChapterDetailWnd::create();
        if (!detail) return nullptr;
        _detail = detail.get();
        addChild(detail, kDetailZ);
        _detail->setVisible(false);
    }
    return _detail;
}

// On failure _stage stays null, so the next call tries again. The stage lies above the menu (300
// over 100), the detail below it (20).
TollgateDetailWnd* ChapterScene::getTollgateDetailWnd() {
    if (!_stage) {
        eng::Ptr<TollgateDetailWnd> stage = TollgateDetailWnd::create();
        if (!stage) return nullptr;
        _stage = stage.get();
        addChild(stage, kStageZ);
        _stage->setVisible(false);
    }
    return _stage;
}

void ChapterScene::showChapter(int chapter) {
    // A chapter beyond the progress stays closed.
    if (chapter > userInfo().getPlayerRecordHandle().getChapterRecord(kCampaign)) return;
    if (!ChapterCfg::getInstance()->getChapter(chapter)) return;
    ChapterCfg::getInstance()->setCurrentChapter(chapter);
    // Fetched before the list is hidden, so a detail that cannot be built leaves the player on the
    // list with _state unchanged.
    ChapterDetailWnd* detail = getChapterDetailWnd();
    if (!detail) return;
    detail->setChapterSequence(chapter);
    detail->setVisible(true);
    _chapterWnd->setVisible(false);
    _state = ShowingDetail;
}

void ChapterScene::onQuit() {
    switch (_state) {
    case ShowingList:
        onQuitChapter();
        break;
    case ShowingDetail:
        onQuitChapterDetail();
        break;
    case ShowingStage:
        onQuitTollgateDetail();
        break;
    default:
        break;
    }
}

void ChapterScene::onQuitChapter() {
    pvehome::goHome();
}

void ChapterScene::onQuitChapterDetail() {
    if (_detail) _detail->setVisible(false);
    _chapterWnd->setVisible(true);
    // Progress may have changed meanwhile, so colours, stars and arrows are worked out again and
    // the selected chapter's page returns to the front.
    _chapterWnd->loadChaptersInfos();
    _state = ShowingList;
}

void ChapterScene::onQuitTollgateDetail() {
    if (_stage) _stage->setVisible(false);
    if (_detail) _detail->setVisible(true);
    _state = ShowingDetail;
}
