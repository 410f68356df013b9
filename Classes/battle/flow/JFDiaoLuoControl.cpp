/*
 * Shows the purse that a fallen bandit leaves on the field and plays its pick-up. A capturable
 * bandit's death stores its place and reports the kill; the server's drop event then brings a
 * goods uid, which is matched with the oldest stored place. There a shimmer, a tappable icon and a
 * hidden vanish animation are put on the ground node. Kills and drops are matched by order alone,
 * so places must be stored and taken in the same sequence.
 */
#include "battle/flow/JFDiaoLuoControl.h"

#include "battle/core/BattleDefs.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/net/PvpBattleInteract.h"
#include "core/DataChangeNotification.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/Button.h"
#include "features/pve/JFDataInteract.h"
#include "ui/widgets/UIAnimationMgr.h"

#include <map>

namespace {
// Maps a goods id to its vanish animation, without the ".csb" that onDiaoLuo appends. An id not
// listed here gets kDefaultVanish.
const std::map<std::string, std::string>& vanishTable() {
    static const std::map<std::string, std::string> table{
        {"dj_qianDaiL", "tx_qianDaiXiaoShi800"},  {"dj_qianDaiM", "tx_qianDaiXiaoShi500"},
        {"dj_qianDaiS", "tx_qianDaiXiaoShi200"},  {"dj_kouLiangL", "tx_liangCaoXiaoShi18"},
        {"dj_kouLiangM", "tx_liangCaoXiaoShi12"}, {"dj_kouLiangS", "tx_liangCaoXiaoShi6"}};
    return table;
}
constexpr const char* kDefaultVanish = "tx_qianDaiXiaoShi200";
} // namespace

JFDiaoLuoControl* JFDiaoLuoControl::create() {
    JFDiaoLuoControl* drops = getInstance();
    // Registration may fail halfway, so the instance is destroyed, and its destructor removes
    // whatever was registered.
    if (!drops->registeFunc()) {
        destroy();
        return nullptr;
    }
    return drops;
}

JFDiaoLuoControl::~JFDiaoLuoControl() {
    unrigisteFunc();
}

bool JFDiaoLuoControl::registeFunc() {
    const bool ok = BattleNotification::getInstance()->registeEvent(
        BattleEventType::ElemDie, this, [this](void* a, void* b, void* c) { onElemDie(a, b, c); });
    // Listeners that take a parameter are registered and removed through their own pair of calls,
    // so unrigisteFunc must use unregisteParam for this one.
    DataChangeNotification::getInstance()->registeParam(DataChange::BanditKillDrop, this,
                                                        [this](void* param) {
                                                            if (param)
                                                                onDiaoLuo(*static_cast<const int*>(param));
                                                        });
    return ok;
}

void JFDiaoLuoControl::unrigisteFunc() {
    if (BattleNotification* bus = BattleNotification::peekInstance()) bus->unregisteEvent(this);
    DataChangeNotification::getInstance()->unregisteParam(this);
}

std::string JFDiaoLuoControl::vanishAnimation(const std::string& goodsId) {
    auto it = vanishTable().find(goodsId);
    return it == vanishTable().end() ? kDefaultVanish : it->second;
}

void JFDiaoLuoControl::onElemDie(void*, void*, void* arg) {
    if (!arg) return;
    const auto& info = *static_cast<const ElemDieInfo*>(arg);
    // The team as the death reported it: the uid itself is already forgotten.
    if (info.team != TeamCapturable) return;
    // The place is stored before the kill is sent, so it is already waiting when the drop arrives.
    _places.push_back({info.x, info.y});
    JFDataInteract::getInstance()->sendKill();
}

void JFDiaoLuoControl::onDiaoLuo(int goodsUid) {
    const GoodsInfo* goods = backPack().getGoodsInfo(goodsUid);
    BattleGroundView* view = BattleGroundView::current();
    eng::Node* ground = view ? view->groundNode() : nullptr;
    // Leaving here takes no place from the queue. A drop without a stored place shows nothing.
    if (!goods || !ground || _places.empty()) return;
    std::string icon = goods->id + ".png";
    // The goods id becomes part of a file name, so it is checked before the file is looked up. If
    // either test fails, the fallback icon is shown.
    if (!PvpBattleInteract::isSafeName(goods->id) || !eng::FileUtils::getInstance()->isFileExist(icon))
        icon = kFallbackIcon;
    // First in, first out: if bandit A falls before bandit B, the first drop appears where A fell.
    const eng::Vec2 at = _places.front();
    _places.pop_front();
    UIAnimationMgr* animations = UIAnimationMgr::getInstance();
    eng::Ptr<eng::Node> shimmer = animations->load(kShimmerFile, true, false, nullptr);
    if (shimmer) {
        shimmer->setPosition(at);
        ground->addChild(shimmer, kShimmerZ);
    }
    eng::Ptr<eng::Button> pick = eng::Button::create(icon);
    if (!pick) return;
    pick->setPosition(at);
    ground->addChild(pick, kIconZ);
    eng::Ptr<eng::Node> vanish = animations->load(vanishAnimation(goods->id) + ".csb", true, true, nullptr);
    if (vanish) {
        vanish->setPosition(at);
        // Added now but kept hidden until the tap makes it visible.
        vanish->setVisible(false);
        ground->addChild(vanish, kVanishZ);
    }
    // The goods came with the kill reply; the tap only plays the pick-up, once.
    pick->addTouchEventListener([weakPick = eng::WeakPtr<eng::Button>(pick.get()),
                                 weakShimmer = eng::WeakPtr<eng::Node>(shimmer.get()),
                                 weakVanish = eng::WeakPtr<eng::Node>(vanish.get())](
                                    eng::Ref*, eng::TouchEventType type) {
        if (type != eng::TouchEventType::Ended) return;
        eng::Button* button = weakPick.get();
        if (!button) return;
        // Switched off at the first completed tap, so another tap during the blinking cannot start
        // the pick-up again.
        button->setTouchEnabled(false);
        if (eng::Node* v = weakVanish.get(); v && BattleGroundView::current()) {
            v->setVisible(true);
            v->runAction(eng::Sequence::create(
                {eng::Ease::create(eng::EaseKind::BackOut, eng::MoveBy::create(kPickSeconds, {0, kPickRise})),
                 eng::RemoveSelf::create()}));
        }
        // Builds a new sequence on each call, because one action object cannot run on the button
        // and the shimmer at the same time.
        auto blinkAway = [] {
            return eng::Sequence::create(
                {eng::Blink::create(kPickSeconds, kPickBlinks), eng::RemoveSelf::create()});
        };
        button->runAction(blinkAway());
        if (eng::Node* s = weakShimmer.get()) s->runAction(blinkAway());
    });
}
