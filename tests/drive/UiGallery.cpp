/*
 * Puts single windows, popups, widgets and scene changes on screen by name, filled with made-up
 * content or with the player's own heroes. showUiGalleryItem() finds the name in one table and
 * runs its function, whose false becomes the error text. Windows open in the running scene or
 * through the game's router, loose widgets go on a paper page, and some entries push or replace
 * the whole scene. The helpers use the running scene unchecked, so it must exist before an entry
 * runs. Some entries also change the game's data, such as the backpack, and do not change it back.
 */
#include "UiGallery.h"

#include "ExploreGallery.h"

#include "core/DataChangeNotification.h"
#include "core/login/ResPreLoadScene.h"
#include "core/login/ui/UserLogin.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserWuJiangManager.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Text.h"
#include "features/guide/NewPlayerGuideLayer.h"
#include "features/heroes/fetters/FettersMgr.h"
#include "features/heroes/star/FailRisingStatLayer.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/rewards/tasks/TaskGiftWnd.h"
#include "ui/BattleMessageBox.h"
#include "ui/MessageBoxKv.h"
#include "ui/UISwitchMgr.h"
#include "ui/WaitingFor.h"
#include "ui/goods/GenGoodsShowWnd.h"
#include "ui/goods/GoodIntro_common.h"
#include "ui/goods/GoodsShowWnd.h"
#include "ui/menu/GeneralMenuWnd.h"
#include "ui/shader/GrayShader.h"
#include "ui/shader/ShaderSprites.h"
#include "ui/transition/TransitionLayer.h"
#include "ui/widgets/NumGrowth.h"
#include "ui/widgets/NumberCache.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/TScollNode.h"
#include "ui/widgets/TextView.h"

#include <functional>
#include <map>

namespace drive {
namespace {

constexpr const char* kPrefix = "ui:";
// One of the game's own notifications, borrowed as the sign of success: waiting() both listens for
// it and posts it.
constexpr DataChange kReply = DataChange::TaskListReceived;
// Ties the made-up item to its popup: goodsIntro() stores the item under this uid and asks for the
// popup by the same uid.
constexpr int kGalleryItemUid = 9001;

// Asked anew on each use, because entries such as preload and clouds.pushed change which scene is
// running. It can be null; showUiGalleryItem() tests for that before it runs an entry.
eng::Scene* scene() {
    return eng::Director::get().getRunningScene();
}

// A paper backdrop for widgets that are not windows, above whatever the game shows.
eng::Ptr<eng::Node> stage() {
    // The page is added to the running scene here, so callers only fill it. The scene holds it
    // after the caller's pointer is gone.
    auto layer = eng::ColorLayer::create({241, 228, 198, 255});
    // Above the scene's own windows, which take their z from the windows' counter as they open.
    scene()->addChild(layer, WndBase::_zOrder + 1);
    return layer;
}

eng::Ptr<eng::Label> caption(eng::Node* parent, const std::string& text, eng::Vec2 at) {
    auto label = eng::Label::create(text, "yanTiJian2.ttf", 26);
    label->setTextColor({31, 26, 23, 255});
    // Centred on the given point, so callers pass the middle of the line and not its corner.
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    parent->addChild(label);
    return label;
}

bool box(const std::string& text, BtnType type) {
    return MessageBoxKv::show(
        text, type, [] {}, [] {});
}

bool battle(BattleMessageBox::Kind kind, const std::string& text) {
    // The battle box takes its kind through the parameter that carries the buttons for other
    // boxes, hence the cast. Both callbacks are empty, so a press leads to nothing further from
    // the gallery.
    return MessageBoxKv::showDelay(
        text, scene(), MType::BattleMessageBox, static_cast<BtnType>(kind), [] {}, [] {});
}

// The overlay waits for a reply that the gallery posts after a second, or posts nothing.
bool waiting(int outcome) {
    // Makes a callback that shows one fixed text. Only the pointer is captured, which holds
    // because the callers pass string literals, and these live as long as the program.
    auto tell = [](const char* text) { return [text] { MessageBoxKv::show(text, BtnType::Ensure); }; };
    WaitingFor* wait = WaitingFor::show({.success = kReply,
                                         .onSuccess = tell("The answer arrived: the request went through."),
                                         .onFailure = tell("The server turned the request down."),
                                         .onTimeout = tell("No answer came in time."),
                                         .seconds = 3});
    // Outcome 2 posts nothing, so the 3 seconds run out and the timeout text is the one to expect.
    // Without an overlay the entry fails and nothing is posted either.
    if (!wait || outcome == 2) return wait != nullptr;
    const DataChange id = outcome == 0 ? kReply : WaitingFor::kCommonFailure;
    // Outcome 0 posts the success reply and 1 the common failure, after 1 second and so well
    // inside the 3 seconds allowed. The id is captured by value because the call runs after this
    // function has returned.
    scene()->runAction(eng::Sequence::create({eng::Delay::create(1), eng::Call::create([id] {
                                                  DataChangeNotification::getInstance()->notification(id);
                                              })}));
    return true;
}

bool rewardTerms(int page, int gift) {
    auto layer = NewPlayerGuideLayer::create();
    if (!layer) return false;
    scene()->addChild(layer, WndBase::_zOrder + 1);
    // Page and gift are handed on as they are; for the goals page the table passes 0 as the gift.
    layer->showLayerByType(page, gift);
    return true;
}

bool menu() {
    // These five entries go into the shared manager before the bar is created, and they stay there
    // after the bar is gone.
    for (const char* building :
         {"Button_1_fangDa", "Button_5_fangDa", "Button_4_fangDa", "Button_100", "zjmAnNiuHaoYou"})
        HomeLayerOpenStateMgr::getInstance()->addBuidInfo(building, "", "1", true);
    auto bar = GeneralMenuWnd::create();
    if (!bar) return false;
    bar->setTitleType(GenWndTitleType::Heroes);
    scene()->addChild(bar, WndBase::_zOrder + 1);
    bar->open();
    return true;
}

bool goodsIntro() {
    auto item = std::make_unique<ZhuangBeiInfo>();
    item->uid = kGalleryItemUid;
    item->id = "zb_zhanPao";
    item->gdsType = cscommon::GoodsEquipment;
    item->grade = 5;
    item->effect.mainPro = 2;
    item->effect.mainValue = 148;
    item->effect.atn = 30;
    item->effect.adDef = 12;
    item->effect.minjie = 4;
    // The backpack takes the item over, so each field has to be set before this line; item is
    // empty afterwards.
    backPack().addItem(std::move(item));
    GoodIntro_common* popup = GoodIntro_common::getInstance();
    if (!popup) return false;
    // Only the uid is passed, so the item must already be in the backpack when the popup is asked
    // for.
    popup->showGoodIntroByUid(nullptr, kGalleryItemUid, 400, nullptr, true);
    return true;
}

bool rewards() {
    return GoodsShowWnd::showGoods("Rewards of the day^~^Well fought!",
                                   {{"zb_tieKui", 1},
                                    {"dj_jingYanM", 3},
                                    {"wj_caoCao", 1},
                                    {"tili", 20},
                                    {"JB", 1500},
                                    {"realMoney", 30}},
                                   nullptr) != nullptr;
}

bool chest() {
    auto wnd = GenGoodsShowWnd::create();
    if (!wnd) return false;
    // Opened first and filled afterwards, the other way round from taskGifts().
    wnd->open();
    wnd->setGoodsInfos({{"zb_tieKui", 1}, {"dj_jingYanM", 3}, {"zb_zhanPao", 1}, {"tongbi", 500}}, 120, 40, 3,
                       0);
    return true;
}

// A task's reward popup, which no window of the game opens.
bool taskGifts() {
    auto wnd = TaskGiftWnd::create();
    if (!wnd) return false;
    // The description and the gifts are both in place before the window opens.
    wnd->setTaskDesc("Win 3 campaign stages.");
    wnd->setGoodsInfos({{"tongbi", 3000}, {"tili", 10}, {"yuanBao", 20}, {"exp", 500}, {"dj_xuePing", 2}});
    wnd->open();
    return true;
}

bool numbers() {
    eng::Ptr<eng::Node> layer = stage();
    caption(layer.get(), "Counting up", {360, 1000});
    auto count = eng::Text::create("0", "yanTiJian2.ttf", 48);
    count->setTextColor({163, 42, 34, 255});
    count->setPosition(360, 920);
    layer->addChild(count);
    NumGrowth::showNumGrowth(count.get(), 0, 3000, 0, 2.0f);
    caption(layer.get(), "Damage numbers", {360, 800});
    // The digits live as long as the page that shows them.
    struct Holder : eng::Node {
        std::unique_ptr<NumberCache> cache;
    };
    eng::Ptr<Holder> holder(new Holder);
    holder->cache = NumberCache::create("page/battle/general/uiZCbNum.plist", "uiZCb");
    // Without the digit pictures the entry fails, whereas a missing gauge further down is only
    // left out.
    if (!holder->cache) return false;
    layer->addChild(holder);
    // A plain pointer is enough here: the holder is now a child of the page and keeps the cache
    // alive with it.
    const NumberCache* digits = holder->cache.get();
    int i = 0;
    // A negative number, zero and a positive one, side by side at x 200, 360 and 520.
    for (int n : {-1284, 0, 75}) {
        auto sprite = digits->createSpriteWithInteger(n);
        sprite->setPosition(200 + 160 * i++, 700);
        layer->addChild(sprite);
    }
    caption(layer.get(), "A gauge", {360, 560});
    if (auto bar = ProgressBar::createWithImageName("ui/bar_trough.png", "", "ui/bar_jade.png")) {
        bar->setPosition(360, 480);
        bar->setScale(1.6f);
        bar->setPercentage(65);
        layer->addChild(bar);
    }
    return true;
}

bool strip() {
    eng::Ptr<eng::Node> layer = stage();
    caption(layer.get(), "Events of the journey", {360, 1060});
    auto events = TScollNode::create();
    events->setViewSize({520, 300});
    events->setBgColor({47, 111, 94, 200});
    events->setPosition(100, 720);
    // Room for five items, while the loop below adds four.
    events->setMaxShowItemNum(5);
    layer->addChild(events);
    int n = 0;
    for (const char* line : {"Zhao Yun found an old map.", "A storm slowed the march.",
                             "Bandits fled at dawn.", "The river was crossed."}) {
        auto row =
            eng::Label::create(line, "yanTiJian2.ttf", 26, {500, 60}, eng::HAlign::Left, eng::VAlign::Center);
        row->setTextColor({241, 228, 198, 255});
        row->setContentSize({500, 60});
        // The delays are 0, 0.4, 0.8 and 1.2 seconds, so the rows come in one after another. Both
        // pointers are captured by value, since the locals are gone when the later calls run.
        events->runAction(
            eng::Sequence::create({eng::Delay::create(0.4f * n++),
                                   eng::Call::create([events, row] { events->pushBackItem(row); })}));
    }
    caption(layer.get(), "A long story", {360, 640});
    std::string story;
    // Builds twelve lines, each with its own line break, into one string that the view gets whole.
    for (int i = 1; i <= 12; ++i)
        story += "Line " + std::to_string(i) + " of the hero's tale, told by the fire.\n";
    if (auto view = TextView::createWithTTFFont({520, 320}, story, "yanTiJian2.ttf", 24)) {
        // The same dark ink as the captions, to be readable on the pale page.
        view->label()->setTextColor({31, 26, 23, 255});
        view->label()->disableEffects();
        view->setPosition(100, 260);
        layer->addChild(view);
    }
    return true;
}

bool clouds() {
    // The callback does nothing, so no change of scene follows from the gallery when the clouds
    // are done.
    auto veil = TransitionLayer::create([] {}, "", true);
    if (!veil) return false;
    // A fixed height, not one counted from the windows' z as for the other layers here.
    scene()->addChild(veil, 2000);
    return true;
}

// The pushed kind: the scene below stays drawn under the clouds, and the incoming scene (a paper page
// that the back key pops) shows when they have parted.
bool cloudsPushed() {
    // The page is built by hand here because stage() would put it on the scene that is running
    // now, not on the incoming one.
    auto duel = eng::Scene::create();
    auto page = eng::ColorLayer::create({241, 228, 198, 255});
    duel->addChild(page);
    caption(page.get(), "The duel begins", {360, 680});
    caption(page.get(), "Back returns to the scene below", {360, 600});
    auto back = eng::KeyListener::create();
    back->onReleased = [](eng::KeyCode key) {
        // Undoes the pushScene() below. Other keys do nothing on this page.
        if (key == eng::KeyCode::Back) eng::Director::get().popScene();
    };
    page->addKeyListener(back);
    auto into = TransitionSelf::create(0.01f, duel);
    if (!into) return false;
    // Pushed and not replaced, so the scene below stays on the director's stack for popScene() to
    // return to.
    eng::Director::get().pushScene(into);
    return true;
}

bool shaders() {
    eng::Ptr<eng::Node> layer = stage();
    const char* picture = "page/general/card_caoCao.png";
    struct Item {
        eng::Ptr<eng::Sprite> sprite;
        const char* name;
    };
    // Collects only the sprites that could be made, each with its caption. All six use the same
    // picture, so the differences on the page come from the shaders alone.
    std::vector<Item> items;
    auto clip = ClippingShader::create(picture);
    if (clip) {
        clip->setClippingParams({.coefficient = {0.8f, 70, 12, 0}, .color = {0.12f, 0.1f, 0.09f, 1}});
        items.push_back({clip, "Circle clip"});
    }
    if (auto hsl = HSLSprite::create(picture)) {
        hsl->setHSL(0.4f, 0.2f, 0);
        items.push_back({hsl, "Hue shift"});
    }
    if (auto corners = ShaderSprite::create(picture)) {
        corners->setShaderColor({1, 0.8f, 0.5f, 1, 1, 0.8f, 0.5f, 1, 0.6f, 0.8f, 1, 1, 0.6f, 0.8f, 1, 1});
        items.push_back({corners, "Corner colours"});
    }
    if (auto filter = FilterSprite::create(picture)) items.push_back({filter, "Filter pass"});
    if (auto grey = eng::Sprite::create(picture)) {
        // An ordinary sprite changed after it is made, unlike the four above, which are sprite
        // classes of their own.
        GrayShader::convertToGray(grey.get());
        items.push_back({grey, "Grey (locked)"});
    }
    if (auto plain = eng::Sprite::create(picture)) items.push_back({plain, "As drawn"});
    for (size_t i = 0; i < items.size(); ++i) {
        // Two columns at x 200 and 520, rows going down from y 1000 in steps of 320, with each
        // caption 150 below its picture. Item 3 stands at (520, 680) and its caption at (520,
        // 530). If a sprite is missing, the later ones move up.
        const eng::Vec2 at{200.0f + 320.0f * float(i % 2), 1000.0f - 320.0f * float(i / 2)};
        items[i].sprite->setPosition(at);
        layer->addChild(items[i].sprite);
        caption(layer.get(), items[i].name, at - eng::Vec2{0, 150});
    }
    // One missing sprite makes the entry fail, though the others are on the page by then.
    return items.size() == 6;
}

// The built-in account login, which the platform's login road never opens: over the login scene.
UserLogin* findLogin(eng::Node* node) {
    // Searches depth first, the node itself before its children, and gives the first login found
    // or null. The node must not be null, as its children are read without a test.
    if (auto* login = dynamic_cast<UserLogin*>(node)) return login;
    for (const auto& child : node->getChildren())
        if (UserLogin* login = findLogin(child.get())) return login;
    return nullptr;
}

bool accountLogin() {
    // Fails unless a login layer is somewhere in the running scene, so the game must be at its
    // login when this entry is asked for.
    UserLogin* login = findLogin(scene());
    if (!login) return false;
    // Calls the handler directly, so no touch is needed to get there.
    login->onBtnBackToRegiste();
    return true;
}

// The unmet conditions of the next star of the player's first hero that cannot rise.
bool starConditions() {
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos()) {
        eng::Ptr<FailRisingStatLayer> wnd = FailRisingStatLayer::create(uid);
        // A hero who meets all three conditions is passed over. His window was never added to the
        // scene, so it goes when wnd leaves the loop body.
        if (!wnd || (wnd->levelMet() && wnd->soulStonesMet() && wnd->copperMet())) continue;
        scene()->addChild(wnd, WndBase::_zOrder + 101);
        wnd->open();
        return true;
    }
    // Reached when there are no heroes or none of them lacks a condition; the entry then reports
    // that it could not be shown.
    return false;
}

// The fetters page, as the router opens it (the detail window shows no fetters button), of the first
// hero who has a partner seated.
bool fetters() {
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos()) {
        // The groups are refreshed before they are read. The manager goes by the hero's id, while
        // the router further down wants his uid.
        FettersMgr::getInstance()->updateHero(hero->id);
        const FettersMgr::Groups* groups = FettersMgr::getInstance()->getHeroGroupInfos(hero->id);
        if (!groups) continue;
        // The first filled seat decides: the router's answer is returned at once, and no further
        // hero is tried even if the router refuses.
        for (const auto& [group, seats] : *groups)
            for (const auto& [seat, seated] : seats)
                if (!seated.empty())
                    return UISwitchMgr::getInstance()->switchTo(UISwitchTargetType::HeroFetters, uid) == 1;
    }
    return false;
}

// A page of the player's first hero (in uid order), as the router opens it for another screen.
bool heroPage(UISwitchTargetType target) {
    const auto& heroes = wuJiangManager().getWuJiangInfos();
    // The test for an empty list comes first, because begin() of an empty list must not be read.
    // As in the other router entries, only an answer of 1 counts as shown.
    return !heroes.empty() && UISwitchMgr::getInstance()->switchTo(target, heroes.begin()->first) == 1;
}

// The loading scene that a build may put before the login; here it stays once ready, to be looked at.
bool preload() {
    auto scene = ResPreLoadScene::create();
    if (!scene) return false;
    // The empty pointer means there is no scene to go on to.
    scene->setNextScene([] { return eng::Ptr<eng::Scene>(); });
    // Replaced and not pushed, so unlike clouds.pushed there is no scene below to pop back to.
    eng::Director::get().replaceScene(scene);
    return true;
}

const std::map<std::string, std::function<bool()>>& entries() {
    // Built on the first call and kept from then on. The names stand without the "ui:" prefix,
    // which showUiGalleryItem() cuts off before the lookup, and each function returns true when
    // its item came up.
    static const std::map<std::string, std::function<bool()>> all = {
        {"msgbox.ensure",
         [] { return box("The hall is quiet tonight. Rest well, general.", BtnType::Ensure); }},
        {"msgbox.cancel", [] { return box("There is nothing more to do here.", BtnType::Cancel); }},
        {"msgbox.both",
         [] { return box("Sell the Azure Dragon blade for 1200 copper?", BtnType::EnsureCancel); }},
        {"msgbox.auto", [] { return box("Your formation has been saved.", BtnType::AutoClose); }},
        {"msgbox.split",
         [] {
             return box("Victory^!^The pass at Hulao is yours. Your heroes earned 120 experience.",
                        BtnType::Ensure);
         }},
        {"msgbox.long",
         [] {
             return box(
                 "The scouts report:\nBandits hold the northern road.\nThe river is high after the rain.\n"
                 "Grain arrives in three days.\nThe gate of the old fort is weak.\nMorale is good.",
                 BtnType::Ensure);
         }},
        {"battle.continue",
         [] {
             return battle(BattleMessageBox::Kind::Continue, "The duel is won!^~^Press on to the next foe?");
         }},
        {"battle.both", [] { return battle(BattleMessageBox::Kind::ContinueExit, "The battle is paused."); }},
        {"battle.capture",
         [] {
             // battle() passes only a kind and a text, so the names and the grade must be set
             // beforehand. They are set on the class, not on one box.
             BattleMessageBox::setCapture(
                 {.enemyName = "Lu Bu", .heroName = "Diao Chan", .heroId = "diaoChan", .heroGrade = 5});
             return battle(BattleMessageBox::Kind::CaptureAsk, "capture");
         }},
        {"battle.result",
         [] {
             // Set anew for the result, this time with caught on and no enemy's name.
             BattleMessageBox::setCapture(
                 {.heroName = "Diao Chan", .heroId = "diaoChan", .heroGrade = 5, .caught = true});
             return battle(BattleMessageBox::Kind::CaptureResult, "result");
         }},
        {"waiting.success", [] { return waiting(0); }},
        {"waiting.failure", [] { return waiting(1); }},
        {"waiting.timeout", [] { return waiting(2); }},
        {"menu", menu},
        {"goods.intro", goodsIntro},
        {"goods.rewards", rewards},
        {"goods.chest", chest},
        {"task.gifts", taskGifts},
        {"numbers", numbers},
        {"strip", strip},
        {"clouds", clouds},
        {"clouds.pushed", cloudsPushed},
        {"shaders", shaders},
        {"account", accountLogin},
        {"preload", preload},
        // The bandit camps as the router opens them (no window in play leads there yet).
        {"bandit", [] { return UISwitchMgr::getInstance()->switchTo(UISwitchTargetType::PveJF) == 1; }},
        // The tavern's routes, as a task's jump opens them.
        {"tavern", [] { return UISwitchMgr::getInstance()->switchTo(UISwitchTargetType::JiuGuan) == 1; }},
        // The star advance's unmet conditions and the fetters page, which no button leads to.
        {"star.conditions", starConditions},
        {"fetters", fetters},
        // The router's hero pages, as the arena's and other screens' jumps open them.
        {"hero.info", [] { return heroPage(UISwitchTargetType::HeroInfo); }},
        {"hero.equip", [] { return heroPage(UISwitchTargetType::HeroEquip); }},
        {"hero.star", [] { return heroPage(UISwitchTargetType::HeroStar); }},
        // The exploration map, the investment popup and the fief, which no screen opens.
        {"discovery", showExplorationMap},
        {"discovery.single", showSingleDiscovery},
        {"investment", showInvestment},
        {"fief", showFief},
        // The guided battle's reward terms, which no battle shows: the goals, the gold chest, a silver one.
        {"rewardterms.goals", [] { return rewardTerms(NewPlayerGuideLayer::Goals, 0); }},
        {"rewardterms.gold",
         [] { return rewardTerms(NewPlayerGuideLayer::GoldChest, NewPlayerGuideLayer::Gold); }},
        {"rewardterms.silver",
         [] { return rewardTerms(NewPlayerGuideLayer::Chest, NewPlayerGuideLayer::Silver); }},
    };
    return all;
}

} // namespace

bool isUiGalleryName(const std::string& name) {
    // Looks at the start of the name only: "ui:menu" passes and "menu" does not. Whether the entry
    // exists is not checked, so "ui:nothing" passes too.
    return name.rfind(kPrefix, 0) == 0;
}

bool showUiGalleryItem(const std::string& name, std::string& error) {
    // The name must already have passed isUiGalleryName(): the first three characters are dropped
    // without a look, so "ui:menu" becomes "menu", and substr() throws if the name is shorter than
    // that.
    const auto it = entries().find(name.substr(std::string(kPrefix).size()));
    // An unknown name and a missing scene give the same error. The scene is tested here once,
    // because the entries use it without a test of their own.
    if (it == entries().end() || !scene()) {
        error = "no gallery entry " + name;
        return false;
    }
    // The entry runs inside this test; false means that something it needs was absent or that the
    // router refused.
    if (!it->second()) {
        error = name + " could not be shown";
        return false;
    }
    return true;
}

} // namespace drive
