#include "features/heroes/newhero/NewHeroTipsWnd.h"

#include <cstddef>
#include <deque>
#include <memory>

#include "cardbattle/core/CardDataRecord.h"
#include "core/DataChangeNotification.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "data/model/WuJiangInfo.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/TimelineData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/home/GuidesMgr.h"
#include "features/pve/CradHeroFormatInteract.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"

namespace {
constexpr const char* kSound = "Quest_Done.ogg";
constexpr const char* kRing = "tx_wuJiangBeiHouDeGuangQuan.csb";
constexpr const char* kPetals = "tx_taoHuaFei.csb";
constexpr const char* kGlowPicture = "xuiWPK6.png";
constexpr float kRingScale = 0.4f, kPetalsScale = 1.5f;
constexpr int kPictureRise = 10; // the picture stands this far above its glow
constexpr const char* kStarLit = "xing2.png";
constexpr const char* kStarDim = "xing1.png";
// Tutorial steps: the hero guide after the first draw, and the one that follows a new hero.
constexpr int kGuideAfterDraw = 260, kGuideNewHero = 262;

// Heroes that came while a popup was open, greeted one after another; more than this are only in the
// roster (a flood of heroes would otherwise keep the player confirming for ever).
constexpr std::size_t kMaxWaiting = 10;

std::deque<WuJiangInfo>& waitingHeroes() {
    static std::deque<WuJiangInfo> heroes;
    return heroes;
}

NewHeroTipsWnd*& shownPopup() {
    static NewHeroTipsWnd* popup = nullptr; // cleared by its destructor
    return popup;
}

std::unique_ptr<NewHeroTipsCache>& cacheSlot() {
    static std::unique_ptr<NewHeroTipsCache> cache;
    return cache;
}

const char* gradeTitle(int grade) {
    switch (grade) {
    case 2:
        return "lvjiang1.png";
    case 3:
        return "lanjiang1.png";
    case 4:
        return "zijiang1.png";
    case 5:
        return "chengjiang1.png";
    case 6:
        return "hongjiang1.png";
    default:
        return nullptr; // grade 1 keeps the laid-out title
    }
}

// A timeline effect centred on `holder`, looping from its first frame; its cached copy is dropped so
// the next popup gets a fresh one.
void addLoop(eng::Node* holder, const char* file, float scale) {
    eng::Ptr<eng::Node> effect = eng::EffectLoader::load(file);
    eng::TimelineCache::get().remove(file);
    if (!effect) return;
    const eng::Size size = holder->getContentSize();
    effect->setAnchorPoint({0.5f, 0.5f});
    effect->setPosition(size.width / 2, size.height / 2);
    effect->setScale(scale);
    holder->addChild(effect);
    if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(effect.get()))
        timeline->gotoFrameAndPlay(0, true);
}
} // namespace

NewHeroTipsCache* NewHeroTipsCache::getInstance() {
    if (!cacheSlot()) cacheSlot() = std::make_unique<NewHeroTipsCache>();
    return cacheSlot().get();
}

void NewHeroTipsCache::destroy() {
    cacheSlot().reset();
}

int NewHeroTipsWnd::starsShown(int star, int maxShape, int rangeTop) {
    if (star <= maxShape) return maxShape;
    return star <= rangeTop ? star : 0;
}

void NewHeroTipsWnd::show(const WuJiangInfo* hero, eng::Node* parent) {
    if (!hero) return;
    if (hero->id == kTutorialHero) {
        // The tutorial's first hero fights alone in the middle of the front row.
        const CardDataRecord::Formation formation{{kTutorialHeroSlot, hero->id}};
        CardDataRecord::getInstance()->setFromatInfo(formation);
        CradHeroFormatInteract::getInstance()->sendFormatInfo(formation);
        DataChangeNotification::getInstance()->notification(DataChange::HeroStateChanged);
        DataChangeNotification::getInstance()->notification(DataChange::NewHeroTipShown);
        return;
    }
    if (!NoviceGuide::_guideOver) {
        GuidesMgr* guides = GuidesMgr::getInstance();
        if (guides->isGuidePlayed(kGuideAfterDraw) && !guides->isGuidePlayed(kGuideNewHero))
            guides->setNextGuideIndex(kGuideNewHero);
    }
    NewHeroTipsCache* cache = NewHeroTipsCache::getInstance();
    if (cache->caching) {
        cache->heldUid = hero->uid;
        return;
    }
    if (!parent) parent = eng::Director::get().getRunningScene();
    // One popup at a time: the next hero waits for the confirm of the one shown.
    NewHeroTipsWnd* shown = shownPopup();
    if (parent && shown && shown->isOpened() && shown->getParent() == parent) {
        auto& waiting = waitingHeroes();
        if (waiting.size() < kMaxWaiting) waiting.push_back(*hero);
        return;
    }
    eng::Ptr<NewHeroTipsWnd> popup = create();
    if (!popup || !parent) return;
    shownPopup() = popup.get();
    popup->loadHeroInfo(*hero);
    parent->addChild(popup, WndBase::_zOrder + kZAbove);
    // The popup stands at once, without the opening motion of other windows.
    popup->open();
    popup->stopAllActions();
    popup->setScale(1.0f);
    UIShowMgr::getInstance()->setCurUIType(UIShowType::NewHeroTips, popup.get(), true);
}

bool NewHeroTipsWnd::init() {
    auto* panel = find<eng::ImageView>("Image_1");
    panel->setTouchEnabled(true);
    listen(panel);
    listen(findIn<eng::Button>(panel, "Button_1"));
    _desc = findIn<eng::Text>(findIn<eng::ImageView>(panel, "Image_3"), "Text_1");
    _picture = find<eng::ImageView>("Image_1_1_5");
    _picture->ignoreContentAdaptWithSize(true);
    _name = find<eng::Text>("Label_1_1_2");
    for (int i = 0; i < 5; ++i) {
        _stars[i] = find<eng::ImageView>("Image_1_1_" + std::to_string(i + 7));
        _stars[i]->setLocalZOrder(_picture->getLocalZOrder() + 1);
    }
    _confirm = find<eng::Button>("Button_1_4");
    _confirm->setTag(kConfirmTag);
    listen(_confirm);
    _title = find<eng::ImageView>("Image_1_1_3");
    _canConfirm = true;
    setUIShowType(UIShowType::NewHeroTips);
    return true;
}

void NewHeroTipsWnd::loadHeroInfo(const WuJiangInfo& hero) {
    eng::AudioEngine::getInstance()->playEffect(kSound);
    const auto* battleHeroes = cscommon::cHeroCfg::getInstance();
    const auto [ax, ay] = battleHeroes->anchors.getHeroAnchor(hero.id, hero.shape);
    _picture->setAnchorPoint({ax, ay});
    std::string picture = GameTools::getHeroShapeSpriteName(hero.id, hero.shape);
    GameTools::checkSpriteName(picture);
    _picture->loadTexture(picture);
    const auto* heroes = cscommon::csHeroCfg::getInstance();
    const int grade = hero.grade > 0 ? hero.grade : heroes->heroBase.getHeroPinJie(hero.id);
    if (const char* title = gradeTitle(grade)) _title->loadTexture(title);
    _name->setString(battleHeroes->heroBase.getHeroName(hero.id));
    _desc->setString(battleHeroes->heroBase.getHeroDesc(hero.id));

    const int shown =
        starsShown(hero.star, heroes->advance.getMaxShape(grade), heroes->advance.getStarLimit(grade).second);
    for (int i = 0; i < 5; ++i) {
        _stars[i]->loadTexture(i < hero.star ? kStarLit : kStarDim);
        _stars[i]->setVisible(i < shown);
    }

    // The glow stands behind the picture, with a ring of light and falling petals.
    _picture->setLocalZOrder(_picture->getLocalZOrder() + kPictureRise);
    // The red grade frame is the ground of the glow: the common hero glow makes it shine through.
    eng::Ptr<eng::ImageView> glow = eng::ImageView::create(kGlowPicture);
    if (glow && _picture->getParent()) {
        glow->ignoreContentAdaptWithSize(false);
        glow->setContentSize(_picture->getContentSize());
        glow->setAnchorPoint(_picture->getAnchorPoint());
        glow->setPosition(_picture->getPosition());
        _picture->getParent()->addChild(glow, _picture->getLocalZOrder() - 1);
        UICommonInterface::bgHeroShow(glow.get(), 1.0f, nullptr, false);
        addLoop(glow.get(), kRing, kRingScale);
        addLoop(glow.get(), kPetals, kPetalsScale);
    }
    UICommonInterface::heroExpressionShow(_picture, true, hero.id, hero.state);
}

NewHeroTipsWnd::~NewHeroTipsWnd() {
    if (shownPopup() == this) shownPopup() = nullptr;
}

void NewHeroTipsWnd::close(bool remove) {
    if (!isOpened()) return;
    WndBase::close(remove);
    if (shownPopup() == this) shownPopup() = nullptr;
    auto& waiting = waitingHeroes();
    if (waiting.empty()) return;
    const WuJiangInfo next = waiting.front(); // the record has no move of its own
    waiting.pop_front();
    show(&next);
}

void NewHeroTipsWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _confirm) UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void NewHeroTipsWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _confirm && _canConfirm) onBtnEnsure();
}
