/*
 * Exchanges guide progress and guide chests with the server and shows what they bring. Requests
 * are built as one message kind told apart by its type, and answers come in through handle, which
 * records played guides in GuidesMgr or shows the goods of an opened chest. Finishing a guide does
 * more than send: it also shows the experience reward and lines up the follow-up guide. Those
 * local effects run before the send and do not depend on its result.
 */
#include "features/home/GuidesInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/stage/TollgateManager.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "features/home/GuidesCfg.h"
#include "features/home/GuidesMgr.h"
#include "features/rewards/NewHandRewardCfg.h"
#include "ui/UIShowMgr.h"
#include "ui/UIText.h"
#include "ui/goods/GoodsShowWnd.h"

#include <fmt/format.h>

namespace {
constexpr int kFirstBattleGuide = 220;
constexpr int kRewardZ = 9999999;
constexpr int kTextExp = 10312;
constexpr int kTextGuideBox = 10068;
// The experience reward rises in red with a white outline, readable over any screen.
constexpr eng::Color4 kRewardText{255, 0, 0, 255};
constexpr eng::Color4 kRewardOutline{255, 255, 255, 255};
constexpr float kRewardTitleSize = 30, kRewardAmountSize = 36;
constexpr int kRewardTitleOutline = 4, kRewardAmountOutline = 3;
// It starts below the screen's right half and rises past its top.
constexpr eng::Vec2 kRewardStart{622, -40};
// From y = -40 the rise ends at y = 1290.
constexpr float kRewardRise = 1330;
constexpr float kRewardRiseSeconds = 3;

bool sendGuide(const GuideMsg& msg) {
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Guide, msg);
}

// The box number is set only when it lies between the bronze and gold values. For any other number
// the request goes out without a box type, so no invalid value is cast into the enum.
GuideMsg boxRequest(GuideMsg::Type type, int box) {
    GuideMsg msg;
    msg.set_type(type);
    if (box >= GuideMsg::BRONZE_BOX && box <= GuideMsg::GOLD_BOX)
        msg.set_boxtype(static_cast<GuideMsg::GuideBoxType>(box));
    return msg;
}
} // namespace

GuidesInteract::GuidesInteract() : MessageHandler(cscommon::MessageType::Guide) {}

GuidesInteract* GuidesInteract::getInstance() {
    return Singleton<GuidesInteract>::getInstance();
}

void GuidesInteract::destroy() {
    Singleton<GuidesInteract>::destroy();
}

// The answer has the same INFO type and brings the ids of the guides already played.
bool GuidesInteract::sendGetInfos() {
    GuideMsg msg;
    msg.set_type(GuideMsg::INFO);
    return sendGuide(msg);
}

// Names the chest to the server; sendGuideGiftUse differs only in the request type, which asks to
// open it.
bool GuidesInteract::sendGuideGift(int box) {
    return sendGuide(boxRequest(GuideMsg::GUIDE_BOX, box));
}

bool GuidesInteract::sendGuideGiftUse(int box) {
    return sendGuide(boxRequest(GuideMsg::OPEN_GUIDEBOX, box));
}

// Reports one finished guide. The return value tells only whether the message was sent; the reward
// text and the next guide are already in place by then.
bool GuidesInteract::sendGuidePlayed(int id) {
    GuideMsg msg;
    msg.set_type(GuideMsg::ADD);
    msg.add_guideid(id);
    if (id == kFirstBattleGuide) {
        // The scripted first battle changed that stage; the real one is loaded again.
        auto* stages = TollgateManager::getInstance();
        stages->removeTollgateInfo(1, 1);
        stages->getTollgateInfoOrCreate(1, 1);
    }
    const int exp = NewHandRewardCfg::getInstance()->getGuidesExpValueByGuideId(id);
    // Guides without an experience value show nothing.
    if (exp > 0) showExpReward(exp);
    const int next = GuidesCfg::getInstance()->getGuideBaseInfo(id).nextGuideId;
    if (next != -1) {
        // Must be set before the front window is announced again below, as that announcement is
        // what starts the follow-up.
        GuidesMgr::getInstance()->setNextGuideIndex(next);
        if (auto* scene = eng::Director::get().getRunningScene()) {
            // Announcing the front window again lets the follow-up guide start at once.
            scene->runAction(
                eng::Sequence::create({eng::Delay::create(0.01f), eng::Call::create([] {
                                           // The front window is asked for when the delay ends,
                                           // not captured now, so a window that closes in between
                                           // is not announced.
                                           auto [type, node] = UIShowMgr::getInstance()->getCurUIType();
                                           UIShowMgr::getInstance()->setCurUIType(type, node, true);
                                       })}));
        }
    }
    return sendGuide(msg);
}

// Builds the icon, title and amount under one holder, so a single move carries them together.
// Without a running scene nothing is shown.
void GuidesInteract::showExpReward(int exp) {
    auto* scene = eng::Director::get().getRunningScene();
    if (!scene) return;
    auto holder = eng::Node::create();
    holder->setPosition(kRewardStart);
    // A missing picture only leaves out the icon; the texts still rise.
    if (auto icon = eng::Sprite::create("jytb (1).png")) {
        icon->setPosition({-55, 19});
        holder->addChild(icon);
    }
    auto title = eng::Label::createWithTTF(uitext::get(kTextExp), "yanTiJian2.ttf", kRewardTitleSize);
    title->setTextColor(kRewardText);
    title->enableOutline(kRewardOutline, kRewardTitleOutline);
    title->setPosition({1, -20});
    holder->addChild(title);
    auto amount = eng::Label::createWithTTF(fmt::format("+{}", exp), "miaoWuEng.ttf", kRewardAmountSize);
    amount->setTextColor(kRewardText);
    amount->enableOutline(kRewardOutline, kRewardAmountOutline);
    amount->setAlignment(eng::HAlign::Right, eng::VAlign::Center);
    // Anchored at its right edge, the amount grows to the left: "+5" and "+1200" both end at x =
    // 94.
    amount->setAnchorPoint({1, 0.5f});
    amount->setPosition({94, 15});
    holder->addChild(amount);
    // The holder removes itself after the rise, so nobody has to keep track of it.
    holder->runAction(eng::Sequence::create(
        {eng::MoveBy::create(kRewardRiseSeconds, {0, kRewardRise}), eng::RemoveSelf::create()}));
    scene->addChild(holder, kRewardZ);
}

void GuidesInteract::handle(const GuideMsg& msg) {
    onHandleGuideMsg(msg);
}

// Sorts the answers by type; types not listed here are ignored.
void GuidesInteract::onHandleGuideMsg(const GuideMsg& msg) {
    auto* guides = GuidesMgr::getInstance();
    switch (msg.type()) {
    case GuideMsg::INFO:
        for (int id : msg.guideid()) {
            // An id of -1 stands for no guide and must not be recorded as played.
            if (id == -1) continue;
            guides->addGuideIdxPlayed(id);
            // The end of the tutorial is taken only from the full list; the ADD answer below
            // records ids without touching this flag.
            if (id == NoviceGuide::kTutorialOver) NoviceGuide::_guideOver = true;
        }
        break;
    case GuideMsg::ADD:
        for (int id : msg.guideid())
            guides->addGuideIdxPlayed(id);
        break;
    case GuideMsg::OPEN_GUIDEBOX_SUCC:
        // Listeners hear that the chest was opened before its goods are shown.
        DataChangeNotification::getInstance()->notification(DataChange::GuideBoxOpened);
        onHandleGuideGiftOpenSucc(msg);
        break;
    default:
        break;
    }
}

void GuidesInteract::onHandleGuideGiftOpenSucc(const GuideMsg& msg) {
    // The chest's goods are in the backpack by now: windows that count them refresh first.
    DataChangeNotification::getInstance()->notification(DataChange::BackpackChanged);
    std::map<std::string, int> goods;
    for (const auto& entry : msg.guideboxgoodsinfo()) {
        // Heroes get the prefix "wj_", so a hero with id "12" is listed as "wj_12" and cannot
        // clash with an item "12".
        goods.try_emplace((entry.is_hero() ? "wj_" : "") + entry.goodsid(), entry.goodsnum());
    }
    GoodsShowWnd::showGoods(uitext::get(kTextGuideBox), goods, nullptr);
}
