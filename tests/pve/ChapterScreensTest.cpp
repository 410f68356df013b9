// The campaign's screens on the engine over the baked starter content: the map, a chapter's stages and a
// stage's detail, with pictures written when KV_PVE_GALLERY names a folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/core/CardDataRecord.h"
#include "cardbattle/view/CardBattle.h"
#include "cardbattle/view/CardBattleDialogWnd.h"
#include "core/ChineseCfg.h"
#include "core/DataChange.h"
#include "core/DataChangeNotification.h"
#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "core/WritablePath.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/AssetFolders.h"
#include "data/GoodsBaseData.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/stage/TollgateManager.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/explore/discovery/DiscoveryMgr.h"
#include "features/explore/trip/LiLianDataManager.h"
#include "features/home/GuidesMgr.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/pve/CampaignCardHeroes.h"
#include "features/pve/JFModelBaseConfig.h"
#include "features/pve/PveDataInteract.h"
#include "features/pve/bandit/JFChapterWnd.h"
#include "features/pve/chapter/ChapterDetailWnd.h"
#include "features/pve/chapter/ChapterGeneralWnd.h"
#include "features/pve/chapter/ChapterScene.h"
#include "features/pve/chapter/ChapterWnd.h"
#include "features/pve/chapter/FailSweep.h"
#include "features/pve/chapter/TollgateDetailWnd.h"
#include "features/pve/result/BattleLoseLayer.h"
#include "features/pve/result/PlayGuidesOfGain.h"
#include "features/pve/result/PveWinLayer.h"
#include "support/NetCapture.h"
#include "support/SceneCamera.h"
#include "ui/UiFixture.h"
#include "ui/goods/GenGoodsShowWnd.h"
#include "ui/menu/ConditionManager.h"
#include "ui/transition/TransitionLayer.h"

namespace {

class ChapterScreens : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        files = std::make_unique<cscommon::FolderFiles>(assetDir(), cscommon::assetFolders());
        ASSERT_NE(GoodsBaseData::create(*files), nullptr);
        campaignheroes::install();
        TollgateManager::create();
        // The red points' conditions, as the game holds them from login on; they ask for the mail then.
        ConditionManager::getInstance();
        userInfo().level = 3;
        userInfo().getPlayerRecordHandle().updatePVERecord({1, 4});
        for (int mission = 1; mission <= 3; ++mission)
            PveScoreRecord::getInstance()->setScoreToMem(1, mission, 3 - mission % 2);
    }
    void TearDown() override {
        camera.close();
        GoodsBaseData::destroy();
        TollgateManager::destroy();
        PveScoreRecord::destroy();
        PveDataInteract::destroy();
        CardDataRecord::destroy();
        userInfo().cleanup();
        UiFixture::TearDown();
    }

    ChapterScene* openScene() {
        ChapterScene* chapters = ChapterScene::getInstance();
        EXPECT_NE(chapters, nullptr);
        if (chapters) eng::Director::get().replaceScene(eng::Ptr<eng::Scene>(chapters));
        seconds(0.5f);
        return chapters;
    }

    void shot(const std::string& name) { camera.shot(name); }

    std::unique_ptr<cscommon::FolderFiles> files;
    SceneCamera camera{"KV_PVE_GALLERY", 720, 1280};
};

TEST_F(ChapterScreens, TheMapTheChapterAndAStage) {
    ChapterScene* chapters = openScene();
    ASSERT_NE(chapters, nullptr);
    EXPECT_TRUE(chapters->getChapterWnd()->isVisible());
    EXPECT_TRUE(chapters->getChapterWnd()->isChapterCanOpen(1));
    EXPECT_FALSE(chapters->getChapterWnd()->isChapterCanOpen(2));
    shot("pve_chapter_map");

    chapters->showChapter(1);
    seconds(0.5f);
    ChapterDetailWnd* detail = chapters->getChapterDetailWnd();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(chapters->getState(), ChapterScene::ShowingDetail);
    auto* list = dynamic_cast<eng::ListView*>(detail->getRoot()->findDescendant("ListView_1"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItemCount(), 4u); // three cleared stages and the next one
    auto* top = dynamic_cast<eng::Text*>(list->getItem(0)->findDescendant("Label_3"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getString(), "4.Ambush on the Ridge");
    EXPECT_EQ(detail->getBossName(5), "guanHai");
    shot("pve_chapter_detail");

    chapters->showChapter(2); // beyond the progress: nothing changes
    EXPECT_EQ(detail->getChapterSequence(), 1);

    TollgateDetailWnd* stage = chapters->getTollgateDetailWnd();
    ASSERT_NE(stage, nullptr);
    chapters->setState(ChapterScene::ShowingStage);
    stage->setMissionSequence(1, 1);
    stage->setVisible(true);
    seconds(0.5f);
    auto text = [&](const char* name) {
        auto* t = dynamic_cast<eng::Text*>(stage->getRoot()->findDescendant(name));
        return t ? t->getString() : std::string("(missing)");
    };
    EXPECT_EQ(text("Label_1"), "Smoke over Zhuo");
    EXPECT_EQ(text("Label_29_2"), "10");
    EXPECT_EQ(text("Label_33_1"), "5");
    EXPECT_EQ(text("Label_76_1").empty(), false);
    shot("pve_stage_detail");

    chapters->onQuit();
    EXPECT_EQ(chapters->getState(), ChapterScene::ShowingDetail);
    chapters->onQuit();
    EXPECT_EQ(chapters->getState(), ChapterScene::ShowingList);
}

} // namespace

namespace {

// The main road through one stage: the challenge asks the server, the accepted begin opens the card
// battle with the player's formation, its end goes to the server, and the server's END shows the result
// and leads back to the chapter.
TEST_F(ChapterScreens, AStageIsFoughtReportedAndLedBackFrom) {
    NetCapture net;
    PveDataInteract::getInstance();
    for (auto [uid, id] : {std::pair{1, "guanYu"}, {2, "zhangFei"}, {3, "zhaoYun"}}) {
        HeroMsg hero;
        hero.set_uid(uid);
        hero.set_id(id);
        hero.set_level(12);
        hero.set_star(3);
        wuJiangManager().addWuJiang(hero);
    }
    CardDataRecord::getInstance()->setFromatInfo({{1, "guanYu"}, {2, "zhangFei"}, {3, "zhaoYun"}});
    userInfo().tiLi = 60;
    // The player chose automatic play; his settings live in a folder of this test alone.
    const auto settings =
        std::filesystem::temp_directory_path() / ("kv-pve-road-" + std::to_string(getpid()));
    std::filesystem::create_directories(settings);
    const std::filesystem::path before = core::writablePath();
    core::setWritablePath(settings);
    MyUserDefault::destroyInstance();
    MyUserDefault::getInstance()->setIntegerForKey("cardBattleOperationModel", 2);
    struct Forget {
        std::filesystem::path folder, before;
        ~Forget() {
            MyUserDefault::destroyInstance();
            core::setWritablePath(before);
            std::filesystem::remove_all(folder);
        }
    } forget{settings, before};
    ChapterScene* chapters = openScene();
    ASSERT_NE(chapters, nullptr);
    chapters->showChapter(1);
    TollgateDetailWnd* stage = chapters->getTollgateDetailWnd();
    chapters->setState(ChapterScene::ShowingStage);
    stage->setMissionSequence(1, 4);
    stage->setVisible(true);
    seconds(0.5f);
    auto* fight = dynamic_cast<eng::Widget*>(stage->getRoot()->findDescendant("Button_3_tiaoZhan"));
    ASSERT_NE(fight, nullptr);
    // What goes to the campaign's server; the town's own polls may cross the wire meanwhile.
    auto pveSent = [&net] {
        std::vector<NetCapture::Frame> pve;
        for (const auto& f : net.sent)
            if (f.type == cscommon::MessageType::Pve) pve.push_back(f);
        return pve;
    };
    stage->onTouchEvent(fight, 0);
    seconds(1.0f); // the challenge goes out once the button's burst has played
    ASSERT_EQ(pveSent().size(), 1u);
    const PveMsg begin = pveSent()[0].as<PveMsg>();
    EXPECT_EQ(std::pair(begin.chapter(), begin.mission()), std::pair(1, 4));

    PveMsg accepted;
    accepted.set_type(PveMsg::BEGIN);
    net.deliver(cscommon::MessageType::Pve, accepted);
    frame(2);
    ASSERT_NE(CardBattle::getInstance(), nullptr);
    EXPECT_EQ(CardBattle::getInstance()->sceneDef().heroesOfTeam(1001).size(), 3u);
    seconds(1.0f);
    shot("pve_card_dialogue");
    // The story first: the player reads it through.
    for (int n = 0; n < 10; ++n)
        for (const auto& child : CardBattle::getInstance()->getChildren())
            if (auto* dialogue = dynamic_cast<CardBattleDialogWnd*>(child.get())) dialogue->gotoNextDlg();
    // The battle fights itself to its end (at most ten virtual minutes).
    for (int n = 0; n < 40 * 60 * 10 && pveSent().size() < 2; ++n)
        frame(1);
    ASSERT_EQ(pveSent().size(), 2u);
    const PveMsg end = pveSent()[1].as<PveMsg>();
    EXPECT_EQ(end.type(), PveMsg::END);
    const bool won = end.fight_rslt() == PveMsg::WIN;
    EXPECT_EQ(won, end.iscardfight());

    PveMsg reward;
    reward.set_type(PveMsg::END);
    reward.mutable_giftsinfo()->set_money(200);
    reward.mutable_giftsinfo()->set_starlevel(won ? 3 : 0);
    net.deliver(cscommon::MessageType::Pve, reward);
    frame(2);
    eng::Scene* running = eng::Director::get().getRunningScene();
    ASSERT_NE(running, nullptr);
    shot(won ? "pve_card_won" : "pve_card_lost");
    if (!won) {
        auto* lose = dynamic_cast<WndBase*>(running->getChildByName("BattleLoseLayer"));
        EXPECT_TRUE(lose || running->findDescendant("Button_53_suoXiao"));
        shot("pve_lose_layer");
        return;
    }
    // The victory page waits for the player; continue leads back.
    auto* win = dynamic_cast<WndBase*>(running->getChildByName("CardWinLayer"));
    ASSERT_NE(win, nullptr);
    auto* onward = dynamic_cast<eng::Widget*>(win->getRoot()->findDescendant("Button_53_suoXiao_0"));
    ASSERT_NE(onward, nullptr);
    win->onTouchEvent(onward, 0);
    win->onTouchEvent(onward, 2);
    seconds(1.0f);
    frame(2);
    EXPECT_EQ(eng::Director::get().getRunningScene(), ChapterScene::getInstance());
    EXPECT_EQ(ChapterScene::getInstance()->getState(), ChapterScene::ShowingDetail);
    shot("pve_back_to_chapter");
}

// From the map a chapter's detail waits for the timelines of the explorations still under way there; a
// stage whose exploration is over needs none.
TEST_F(ChapterScreens, TheMapReachesAChapterThroughItsRunningExplorations) {
    NetCapture net;
    ChapterScene* chapters = openScene();
    ASSERT_NE(chapters, nullptr);
    DiscoveryMgr* discovery = DiscoveryMgr::getInstance();
    discovery->addDiscoveringTollgate(1, 2, DiscoveryState::Exploring, 5, 80, 100);
    discovery->addDiscoveringTollgate(1, 3, DiscoveryState::None, 6, 100, 100);
    ChapterWnd* map = chapters->getChapterWnd();
    map->setSelectedChapter(1);
    map->onHandleGetDiscoveringInfoSucc();
    int asked = 0;
    for (const auto& f : net.sent)
        asked += f.type == cscommon::MessageType::Discovery;
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(std::pair(discovery->curChapter, discovery->curMission), std::pair(1, 2));
    ChapterDetailWnd* detail = chapters->getChapterDetailWnd();
    EXPECT_FALSE(detail->isVisible());
    DataChangeNotification::getInstance()->notification(DataChange::DiscoveryTimelineReceived);
    frame(1);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_EQ(detail->getChapterSequence(), 1);
    EXPECT_EQ(chapters->getState(), ChapterScene::ShowingDetail);
    DiscoveryMgr::destroy();
}

} // namespace

namespace {

// The tutorial's first battle: stage 1-1 once the server allows it, fought by three lent heroes with ten
// tokens until the formation lesson is played, and by the player's own formation afterwards.
TEST_F(ChapterScreens, TheTutorialsFirstBattleLendsItsHeroesUntilTheFormationLesson) {
    NetCapture net;
    PveDataInteract::getInstance();
    HeroMsg hero;
    hero.set_uid(1);
    hero.set_id("guanYu");
    hero.set_level(3);
    hero.set_star(1);
    wuJiangManager().addWuJiang(hero);
    CardDataRecord::getInstance()->setFromatInfo({{1, "guanYu"}});
    for (const bool lessonPlayed : {false, true}) {
        SCOPED_TRACE(lessonPlayed ? "after the formation lesson" : "before the formation lesson");
        GuidesMgr::destroy();
        if (lessonPlayed) GuidesMgr::getInstance()->addGuideIdxPlayed(21);
        net.sent.clear();
        ASSERT_NE(openScene(), nullptr);
        DataChangeNotification::getInstance()->notification(DataChange::GuideFirstBattle);
        ASSERT_EQ(net.sent.size(), 1u);
        const PveMsg begin = net.sent[0].as<PveMsg>();
        EXPECT_EQ(begin.type(), PveMsg::BEGIN);
        EXPECT_EQ(std::pair(begin.chapter(), begin.mission()), std::pair(1, 1));
        PveMsg accepted;
        accepted.set_type(PveMsg::BEGIN);
        net.deliver(cscommon::MessageType::Pve, accepted);
        frame(2);
        ASSERT_NE(CardBattle::getInstance(), nullptr);
        std::vector<std::pair<int, std::string>> team;
        for (const CardBattlePlayerDef* def : CardBattle::getInstance()->sceneDef().heroesOfTeam(1001))
            team.emplace_back(def->position, def->hero.heroId);
        if (lessonPlayed) {
            EXPECT_EQ(team, (std::vector<std::pair<int, std::string>>{{1, "guanYu"}}));
            EXPECT_FLOAT_EQ(CardBattle::getInstance()->sceneDef().startTokens, 2.0f);
        } else {
            EXPECT_EQ(team, (std::vector<std::pair<int, std::string>>{
                                {4, "daQiao"}, {2, "zhangChunHua"}, {6, "sunCe"}}));
            EXPECT_FLOAT_EQ(CardBattle::getInstance()->sceneDef().startTokens, 10.0f);
        }
        EXPECT_EQ(PveBattleStatistics::getInstance()->getCurMissionIdx(), std::pair(1, 1));
    }
    GuidesMgr::destroy();
}

TEST_F(ChapterScreens, BanditCampsOpenOnTheirDaysAtTheirLevels) {
    ASSERT_NE(JFModelBaseConfig::createWithXml(*files, "jiaofei/jiaoFei.xml"), nullptr);
    eng::Ptr<JFChapterWnd> bandit = JFChapterWnd::create();
    ASSERT_NE(bandit, nullptr);
    bandit->setWeekDay(4); // Thursday: the green dragon hill is open, the black tiger fort closed
    bandit->open();
    seconds(0.5f);
    EXPECT_EQ(bandit->selectedLine(), 1);
    shot("pve_bandit_thursday");
    auto lock =
        dynamic_cast<eng::Text*>(bandit->getRoot()->findDescendant("Button_5")->findDescendant("Text_1"));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->getString(), "Level 10");
    // The level text is a table text used as a format: one number and nothing else to convert.
    const std::string format = ChineseCfg::getInstance()->getChinese(37);
    EXPECT_EQ(std::count(format.begin(), format.end(), '%'), 1) << format;
    EXPECT_NE(format.find("%d"), std::string::npos) << format;
    EXPECT_EQ(bandit->onMissionTouch(1), 17);   // a closed line
    EXPECT_EQ(bandit->onMissionTouch(4), 1001); // level 3 of the 10 the camp needs
    userInfo().level = 20;
    EXPECT_EQ(bandit->onMissionTouch(4), 0);
    JFModelBaseConfig::getInstance()->setUsedTimes(1, 3);
    EXPECT_EQ(bandit->onMissionTouch(4), 6003); // no tries left
    bandit->setWeekDay(1);                      // Monday: only the black tiger fort
    EXPECT_EQ(bandit->selectedLine(), 0);
    JFModelBaseConfig::destroy();
}

} // namespace

namespace {

// The chapter's star boxes stay hidden and shut, since nothing marks one openable; the answer to an opened
// box lists what the backpack now holds of its reward, a goods id twice adding up.
TEST_F(ChapterScreens, StarBoxesStayShutAndAnOpenedBoxListsItsReward) {
    NetCapture net;
    ChapterScene* chapters = openScene();
    ASSERT_NE(chapters, nullptr);
    chapters->showChapter(1);
    seconds(0.5f);
    ChapterDetailWnd* detail = chapters->getChapterDetailWnd();
    ASSERT_NE(detail, nullptr);
    auto* box = dynamic_cast<eng::Widget*>(detail->getRoot()->findDescendant("Image_6"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(detail->starBoxes().isOpenable(2));
    detail->onTouchEvent(box, 0);
    detail->onTouchEvent(box, 2);
    EXPECT_TRUE(net.sent.empty());

    for (auto [uid, id, num] : {std::tuple{7, "dj_saoDang", 4}, {8, "cl_tieKuang", 9}}) {
        GoodsMsg goods;
        goods.set_uid(uid);
        goods.set_id(id);
        goods.set_num(num);
        goods.set_gdstype(cscommon::csGoodsCfg::getGoodsTypeByGoodsId(id));
        backPack().addItem(goods);
    }
    PveBattleGain gain;
    gain.goods = {{1, {7, 1}}, {2, {8, 2}}, {3, {7, 2}}, {4, {99, 1}}}; // uid 99 is not in the backpack
    PveBattleStatistics::getInstance()->initBattleGain(gain);
    DataChangeNotification::getInstance()->notification(DataChange::PveStarBoxOpened);
    seconds(0.5f);
    GenGoodsShowWnd* list = nullptr;
    for (const auto& child : eng::Director::get().getRunningScene()->getChildren())
        if (auto* found = dynamic_cast<GenGoodsShowWnd*>(child.get())) list = found;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->cellCount(), 2u);
    shot("pve_star_box_reward");
}

} // namespace

namespace {

// The short result of a tutorial battle: the guided first stage shows its hero (the guide girl when he
// has no picture) and its praise, lights all three stars and tells the tutorial when closed; the launch
// lesson's result only closes.
TEST_F(ChapterScreens, TheTutorialResultLightsItsStarsAndReportsTheGuidedBattle) {
    PveBattleStatistics::getInstance()->setHeroId("noSuchHero");
    for (const int type : {PlayGuidesOfGain::kGuidedBattle, PlayGuidesOfGain::kLaunchLesson}) {
        SCOPED_TRACE(type);
        EventCounter events({DataChange::PveGuidePlayed});
        eng::Ptr<PlayGuidesOfGain> result = PlayGuidesOfGain::create(type);
        ASSERT_NE(result, nullptr);
        result->open();
        seconds(3.0f);
        EXPECT_EQ(result->starsLit(), WinStars::kMaxStars);
        auto* caption = dynamic_cast<eng::Text*>(result->getRoot()->findDescendant("Text_18"));
        auto* hero = dynamic_cast<eng::ImageView*>(result->getRoot()->findDescendant("Image_14"));
        ASSERT_TRUE(caption && hero);
        if (type == PlayGuidesOfGain::kGuidedBattle) {
            EXPECT_EQ(caption->getString(), ChineseCfg::getInstance()->getChinese(10024));
            EXPECT_NE(hero->getTextureName().find("zhangChunHua1.png"), std::string::npos);
            shot("pve_tutorial_result");
        } else {
            EXPECT_EQ(caption->getString(), "");
        }
        auto* close = dynamic_cast<eng::Widget*>(result->getRoot()->findDescendant("Button_2"));
        ASSERT_NE(close, nullptr);
        result->onTouchEvent(close, 0);
        result->onTouchEvent(close, 2);
        frame(2);
        EXPECT_EQ(events.count(DataChange::PveGuidePlayed), type == PlayGuidesOfGain::kGuidedBattle ? 1 : 0);
    }
}

} // namespace

namespace {

// The campaign's bar: the pages whose town buttons are open fill the leftmost places in page order, and
// the trip button shows, from stage 1-5 on, while a training trip has come home.
TEST_F(ChapterScreens, TheBarShowsTheOpenPagesAndAFinishedTrip) {
    HomeLayerOpenStateMgr* open = HomeLayerOpenStateMgr::getInstance();
    open->addBuidInfo("Button_5_fangDa", "", "1", true);  // heroes
    open->addBuidInfo("Button_100", "", "2", true);       // tasks
    open->addBuidInfo("Button_4_fangDa", "", "1", false); // the storehouse stays closed
    LiLianData_Info trip;
    trip.chapter = 1;
    trip.mission = 5;
    trip.leftTime = 0;
    LiLianDataManager::getInstance()->setLiLianDataInfo(trip);
    ChapterScene* chapters = openScene();
    ASSERT_NE(chapters, nullptr);
    auto* bar = dynamic_cast<ChapterGeneralWnd*>(chapters->getChildByName(ChapterGeneralWnd::kNodeName));
    ASSERT_NE(bar, nullptr);
    using Page = ChapterGeneralWnd::ChapterGenMenuPageType;
    EXPECT_FALSE(bar->isPageShown(Page::PageHome));
    EXPECT_FALSE(bar->isPageShown(Page::PageBackpack));
    ASSERT_TRUE(bar->isPageShown(Page::PageHeroes) && bar->isPageShown(Page::PageTasks));
    // Heroes takes the first place and tasks the second, wherever their own buttons were laid out.
    const float first = 80, second = 220;
    EXPECT_FLOAT_EQ(bar->getBtn(Page::PageHeroes)->getPositionX(), first);
    EXPECT_FLOAT_EQ(bar->getBtn(Page::PageTasks)->getPositionX(), second);

    auto* tripButton = dynamic_cast<eng::Widget*>(bar->getRoot()->findDescendant("Button_1"));
    ASSERT_NE(tripButton, nullptr);
    seconds(1.5f);
    EXPECT_FALSE(tripButton->isVisible()) << "stage 1-5 is not won yet";
    PveScoreRecord::getInstance()->setMissionStateToMem(1, 5, true);
    seconds(1.5f);
    EXPECT_TRUE(tripButton->isVisible());
    EXPECT_EQ(bar->shownTrip(), std::pair(1, 5));
    shot("pve_bar_trip_home");
    trip.leftTime = 30;
    LiLianDataManager::getInstance()->setLiLianDataInfo(trip);
    seconds(1.5f);
    EXPECT_FALSE(tripButton->isVisible());
    LiLianDataManager::destroy();
    HomeLayerOpenStateMgr::destroy();
}

// The word over a stage row's building says one thing at a time: "Away" while the trip runs, "Trip done"
// once the hero is home, and it goes with the trip.
TEST_F(ChapterScreens, ARowsTripWordSaysAwayOrTripDoneNeverBoth) {
    eng::Ptr<eng::ImageView> building = eng::ImageView::create();
    eng::Ptr<eng::Text> name = eng::Text::create();
    building->addChild(name);
    scene->addChild(building);
    for (const int trip : {30, 0, 30, 0}) {
        SCOPED_TRACE(trip);
        ChapterDetailWnd::updateLiLianState(building.get(), name.get(), trip);
        seconds(1);
        // Called again each second, as the chapter's timer does: the word runs on.
        ChapterDetailWnd::updateLiLianState(building.get(), name.get(), trip);
        seconds(1);
        const eng::Node* away = building->findDescendant("away");
        const eng::Node* back = building->findDescendant("back");
        ASSERT_TRUE(away && back);
        EXPECT_EQ(away->getDisplayedOpacity() > 0, trip > 0);
        EXPECT_EQ(back->getDisplayedOpacity() > 0, trip == 0);
    }
    ChapterDetailWnd::updateLiLianState(building.get(), name.get(), -1);
    EXPECT_EQ(building->findDescendant("back"), nullptr);
}

} // namespace

namespace {

// The sweep result's own page sweeps the same stage again once its button has burst, and then closes;
// without a ticket it explains what is missing instead.
TEST_F(ChapterScreens, TheSweepResultSweepsAgainOrSaysWhatIsMissing) {
    NetCapture net;
    PveDataInteract::getInstance();
    HeroMsg hero;
    hero.set_uid(1);
    hero.set_id("guanYu");
    hero.set_level(5);
    wuJiangManager().addWuJiang(hero);
    userInfo().tiLi = 60;
    TollgateManager::getInstance()->setCurTollgateIndex(1, 1);
    ChapterScene* chapters = openScene();
    ASSERT_NE(chapters, nullptr);
    auto sweeps = [&net] {
        int n = 0;
        for (const auto& f : net.sent)
            n += f.type == cscommon::MessageType::Pve && f.as<PveMsg>().type() == PveMsg::FAST_WIN;
        return n;
    };
    auto pressAgain = [&] {
        eng::Ptr<PveWinLayer> page = PveWinLayer::create(PveChapterType::SweepResult);
        EXPECT_TRUE(page);
        if (!page) return eng::Ptr<PveWinLayer>();
        chapters->addChild(page, BattleWinLayer::kZOrder);
        page->open();
        seconds(0.5f);
        auto* again = dynamic_cast<eng::Widget*>(page->getRoot()->findDescendant("Button_52_suoXiao_0"));
        EXPECT_TRUE(again && again->isVisible());
        if (again) {
            page->onTouchEvent(again, 0);
            page->onTouchEvent(again, 2);
        }
        seconds(2.0f); // the burst plays out
        return page;
    };
    PveScoreRecord::getInstance()->setScoreToMem(1, 1, 3);
    eng::Ptr<PveWinLayer> first = pressAgain();
    EXPECT_EQ(sweeps(), 0);
    FailSweep* why = nullptr;
    for (const auto& child : chapters->getChildren())
        if (auto* found = dynamic_cast<FailSweep*>(child.get())) why = found;
    EXPECT_NE(why, nullptr);
    if (why) why->close(true);

    GoodsMsg ticket;
    ticket.set_uid(7);
    ticket.set_id("dj_saoDang");
    ticket.set_num(1);
    ticket.set_gdstype(cscommon::csGoodsCfg::getGoodsTypeByGoodsId("dj_saoDang"));
    backPack().addItem(ticket);
    eng::Ptr<PveWinLayer> second = pressAgain();
    EXPECT_EQ(sweeps(), 1);
    EXPECT_FALSE(second && second->getParent());
}

// Continue on a defeat leaves the lost battle for a plain veil first; the veil then builds the chapter.
TEST_F(ChapterScreens, ADefeatIsLeftThroughAVeilBackToTheChapter) {
    eng::Director::get().replaceScene(eng::Scene::create()); // stands in for the lost battle
    frame(2);
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    stats->setPveChapterType(PveChapterType::Chapter);
    stats->setCurMissionIdx(1, 4);
    eng::Ptr<BattleLoseLayer> lose = BattleLoseLayer::create();
    ASSERT_NE(lose, nullptr);
    lose->open();
    frame(2);
    auto* onward = dynamic_cast<eng::Widget*>(lose->getRoot()->findDescendant("Button_53_suoXiao"));
    ASSERT_NE(onward, nullptr);
    ASSERT_TRUE(onward->isVisible());
    lose->onTouchEvent(onward, 0);
    lose->onTouchEvent(onward, 2);
    frame(1);
    eng::Scene* veil = eng::Director::get().getRunningScene();
    ASSERT_NE(veil, nullptr);
    const bool veiled =
        std::any_of(veil->getChildren().begin(), veil->getChildren().end(),
                    [](const auto& c) { return dynamic_cast<TransitionLayer*>(c.get()) != nullptr; });
    EXPECT_TRUE(veiled);
    frame(2);
    ChapterScene* chapters = ChapterScene::getInstance();
    EXPECT_EQ(eng::Director::get().getRunningScene(), chapters);
    EXPECT_EQ(chapters->getState(), ChapterScene::ShowingDetail);
}

} // namespace

namespace {

// The defeat window is listed as the kind of defeat it is: the tutorial finds a campaign defeat and a
// blood-battle defeat by their own kinds, and the PvP kinds only after a PvP battle.
TEST(BattleLoseKind, FollowsTheBattleThatWasLost) {
    struct Case {
        bool afterPvp;
        PveChapterType chapter;
        int pvpMode;
        UIShowType kind;
    };
    const Case cases[] = {
        {false, PveChapterType::Chapter, 0, BattleLoseLayer::kLoseAfterStage},
        {false, PveChapterType::BloodBattle, 1, BattleLoseLayer::kLoseAfterBloodBattle},
        {false, PveChapterType::BanditSuppression, 0, UIShowType::None},
        {true, PveChapterType::Chapter, 0, BattleLoseLayer::kLoseAfterPvp},
        {true, PveChapterType::Chapter, 1, BattleLoseLayer::kLoseAfterPractice},
        {true, PveChapterType::Chapter, 3, UIShowType::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleLoseLayer::uiShowTypeOf(c.afterPvp, static_cast<int>(c.chapter), c.pvpMode), c.kind)
            << c.afterPvp << " " << static_cast<int>(c.chapter) << " " << c.pvpMode;
}

} // namespace
