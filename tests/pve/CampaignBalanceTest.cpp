// How chapter 1 plays for a new lord: his starting team (Guan Yu, Zhang Fei and Zhao Yun at level 5)
// fights each stage's card battle on automatic, as a player who never touches the cards would. The first
// stages must be won on every seed; later ones may be lost by such a careless team.
//
// KV_BALANCE_SEEDS=N plays each stage on N seeds (1 by default) and prints wins, losses and the virtual
// time of each stage.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "cardbattle/core/CardDataRecord.h"
#include "cardbattle/view/CardBattle.h"
#include "cardbattle/view/CardBattleDialogWnd.h"
#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "cscommon/battle/Random.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/AssetFolders.h"
#include "data/GoodsBaseData.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/stage/TollgateManager.h"
#include "engine/ui/Widget.h"
#include "features/home/GuidesMgr.h"
#include "features/pve/CampaignCardHeroes.h"
#include "features/pve/PveBattleStart.h"
#include "features/pve/PveDataInteract.h"
#include "support/NetCapture.h"
#include "ui/BattleMessageBox.h"
#include "ui/UiFixture.h"

namespace {

constexpr int kMissions = 9;
constexpr int kAlwaysWon = 3; // stages 1-1 to 1-3 teach the battle and are never lost
constexpr int kLongestBattle = 40 * 60 * 10;

class CampaignBalance : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        files = std::make_unique<cscommon::FolderFiles>(assetDir(), cscommon::assetFolders());
        ASSERT_NE(GoodsBaseData::create(*files), nullptr);
        campaignheroes::install();
        TollgateManager::create();
        PveDataInteract::getInstance();
        userInfo().level = 1;
        userInfo().tiLi = 100;
        for (auto [uid, id] : {std::pair{1, "guanYu"}, {2, "zhangFei"}, {3, "zhaoYun"}}) {
            HeroMsg hero;
            hero.set_uid(uid);
            hero.set_id(id);
            hero.set_level(5);
            hero.set_star(2);
            wuJiangManager().addWuJiang(hero);
        }
        CardDataRecord::getInstance()->setFromatInfo({{1, "guanYu"}, {2, "zhangFei"}, {3, "zhaoYun"}});
        // The battle plays itself.
        MyUserDefault::getInstance()->setIntegerForKey("cardBattleOperationModel", 2);
        // A new lord of the sandbox starts with the tutorial over.
        NoviceGuide::_guideOver = true;
    }
    void TearDown() override {
        eng::Director::get().reset();
        NoviceGuide::_guideOver = false;
        GoodsBaseData::destroy();
        TollgateManager::destroy();
        PveScoreRecord::destroy();
        PveDataInteract::destroy();
        CardDataRecord::destroy();
        userInfo().cleanup();
        UiFixture::TearDown();
    }

    struct Result {
        bool ended = false;
        bool won = false;
        int frames = 0;
        int heroesLost = 0;
    };

    // Reads the story through, and lets the won boss go when he offers to duel for his capture.
    static void playCarelessly(CardBattle& battle) {
        // A copy: closing a dialogue or answering the ask changes the scene's children.
        const auto children = battle.getChildren();
        for (const auto& child : children) {
            if (auto* dialogue = dynamic_cast<CardBattleDialogWnd*>(child.get())) dialogue->gotoNextDlg();
            auto* ask = dynamic_cast<BattleMessageBox*>(child.get());
            auto* skip =
                ask ? dynamic_cast<eng::Widget*>(ask->getRoot()->findDescendant("Button_4")) : nullptr;
            if (!skip || !skip->isVisible()) continue;
            ask->onTouchEvent(skip, 0);
            ask->onTouchEvent(skip, 2);
        }
    }

    // The end of the battle among what the game sent, if it came.
    static std::optional<PveMsg> endOf(const NetCapture& net) {
        for (const auto& sent : net.sent) {
            if (sent.type != cscommon::MessageType::Pve) continue;
            if (PveMsg msg = sent.as<PveMsg>(); msg.type() == PveMsg::END) return msg;
        }
        return std::nullopt;
    }

    // One stage on one seed, from the accepted begin to the end the battle reports to the server.
    Result fight(int mission, std::uint64_t seed) {
        NetCapture net;
        cscommon::seedRandom(seed);
        Result result;
        if (!pvebattle::startCardStage(1, mission)) return result;
        std::optional<PveMsg> end;
        for (; result.frames < kLongestBattle && !(end = endOf(net)); ++result.frames) {
            frame(1);
            if (CardBattle* battle = CardBattle::getInstance()) playCarelessly(*battle);
        }
        result.ended = end.has_value();
        result.won = end && end->fight_rslt() == PveMsg::WIN;
        result.heroesLost = end ? end->cardfightdieheroval() : 0;
        return result;
    }

    std::unique_ptr<cscommon::FolderFiles> files;
};

TEST_F(CampaignBalance, TheStartingTeamWinsTheFirstStagesOnAutomatic) {
    const char* wanted = std::getenv("KV_BALANCE_SEEDS");
    const int seeds = wanted && std::atoi(wanted) > 0 ? std::atoi(wanted) : 1;
    for (int mission = 1; mission <= kMissions; ++mission) {
        int wins = 0;
        long frames = 0;
        int lost = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            const Result result = fight(mission, static_cast<std::uint64_t>(seed));
            ASSERT_TRUE(result.ended) << "stage 1-" << mission << " seed " << seed << " never ended";
            wins += result.won ? 1 : 0;
            frames += result.frames;
            lost += result.won ? result.heroesLost : 0;
            if (mission <= kAlwaysWon) {
                EXPECT_TRUE(result.won) << "stage 1-" << mission << " seed " << seed;
            }
        }
        std::printf("stage 1-%d: %d won, %d lost, %.0f s a battle, %.1f heroes down a win\n", mission, wins,
                    seeds - wins, frames / 40.0 / seeds, wins ? static_cast<double>(lost) / wins : 0.0);
    }
}

} // namespace
