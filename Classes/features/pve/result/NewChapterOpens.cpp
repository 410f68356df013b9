#include "features/pve/result/NewChapterOpens.h"

#include "core/ChineseCfg.h"
#include "data/tables/ChapterTables.h"
#include "engine/actions/Instant.h"
#include "engine/anim/EffectLoader.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "features/pve/result/PveResults.h"
#include "ui/GameTools.h"

namespace {
constexpr int kOpensText = 32;
constexpr const char* kBanner = "tx_zhangJieZhuanHuan.csb";
constexpr const char* kBannerClip = "animation_zhangJieZhuanHuanXZJA";
constexpr const char* kFont = "yanTiJian2.ttf";
constexpr int kBossZ = 2;  // over the banner
constexpr int kTitleZ = 3; // the chapter's name and title, over its boss
// The two lines stand over the boss's figure and the dimmed page behind: an ink edge keeps them readable.
constexpr eng::Color4 kTitleEdge{0x1f, 0x1a, 0x17, 0xff};
constexpr int kTitleEdgeWidth = 3;
} // namespace

eng::Ptr<NewChapterOpens> NewChapterOpens::create(std::pair<int, int> chapterMission,
                                                  std::function<void()> onClose) {
    eng::Ptr<NewChapterOpens> layer = eng::createNode<NewChapterOpens>();
    if (!layer || !layer->initWith(chapterMission, std::move(onClose))) return nullptr;
    return layer;
}

bool NewChapterOpens::initWith(std::pair<int, int> chapterMission, std::function<void()> onClose) {
    setColor({0, 0, 0});
    setOpacity(kVeil);
    _chapter = chapterMission.first;
    _onClose = std::move(onClose);
    auto touch = eng::TouchListener::create();
    touch->setSwallowTouches(true);
    touch->onBegan = [](eng::Touch&) { return true; };
    touch->onEnded = [this](eng::Touch&) {
        if (_closed) return;
        _closed = true;
        setVisible(false);
        std::function<void()> next = std::move(_onClose);
        runAction(eng::RemoveSelf::create());
        if (next) next();
    };
    addTouchListener(touch);
    // Over the result page, under its veil: nothing below hears a touch or a key until it is closed.
    eng::Director::get().getEventDispatcher().setModal(this, true);
    const eng::Size win = eng::Director::get().getWinSize();
    eng::Node* banner =
        pveresults::playEffect(this, kBanner, {win.width / 2, win.height / 2}, 1, kBannerClip);
    eng::Timeline* timeline = banner ? eng::EffectLoader::timelineOf(banner) : nullptr;
    if (timeline) {
        timeline->setAnimationEndCallback(kBannerClip, [this] { showChapter(); });
    } else {
        showChapter();
    }
    return true;
}

void NewChapterOpens::showChapter() {
    const ChapterLayout* layout = ChapterCfg::getInstance()->getChapter(_chapter);
    if (!layout) return;
    const eng::Size win = eng::Director::get().getWinSize();
    std::string picture = layout->boss + "1.png";
    GameTools::checkSpriteName(picture);
    if (eng::Ptr<eng::Sprite> boss = eng::Sprite::create(picture)) {
        boss->setPosition(boss->getContentSize().width * 0.6f, win.height / 2 + kBossRise);
        addChild(boss, kBossZ);
    }
    auto name = eng::Label::create(layout->name, kFont, kFontSize);
    // The table trims its texts, so the word gap between the chapter's title and its last words is ours.
    auto title = eng::Label::create(layout->title + " " + ChineseCfg::getInstance()->getChinese(kOpensText),
                                    kFont, kFontSize);
    for (eng::Label* line : {name.get(), title.get()})
        if (line) line->enableOutline(kTitleEdge, kTitleEdgeWidth);
    if (name) {
        name->setPosition(win.width / 2, win.height / 2 + kBossRise + name->getContentSize().height);
        addChild(name, kTitleZ);
    }
    if (title) {
        title->setPosition(win.width / 2, win.height / 2 + kBossRise - title->getContentSize().height);
        addChild(title, kTitleZ);
    }
}
