// How the campaign plays for a new lord: his starting team (Guan Yu, Zhang Fei and Zhao Yun at level 5; a
// hero does not outgrow his lord's level, and the lord stays below 5 through chapter 1) fights each stage's
// card battle in two ways. A careless player lets the battle fight itself. A player who chooses fights by
// hand: he uses a hero's skill as soon as the tokens allow it, aims it and every blow at the enemy he can
// bring down soonest, and so thins the enemy's ranks before they hurt him. Chapter 1 must ask for that
// thought: its first stages are won either way, the careless team loses some of the later ones, the choosing
// player wins nearly always. Chapters 2 and 3 cost the same team more of its blood.
//
// KV_BALANCE_SEEDS=N plays each stage on N seeds (a quick default otherwise) and prints, per stage, the wins
// of both players, the battle's virtual seconds and an estimate of the time a player spends on the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/control/CardTokenPool.h"
#include "cardbattle/core/CardDataRecord.h"
#include "cardbattle/runtime/CardHeroInfo.h"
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
constexpr int kFramesPerSecond = 40;
constexpr int kLongestBattle = kFramesPerSecond * 60 * 10;
constexpr int kManualModel = 1, kAutoModel = 2;
// What a player spends beside the battle's own time: reading a line of the story, thinking over a round
// he fights by hand, and the windows of a stage (chapter, stage detail, spoils, level-up) with their motions.
constexpr double kSecondsPerLine = 3.0;
constexpr double kSecondsPerChoice = 1.0;
constexpr double kSecondsOfWindows = 25.0;
constexpr int kDefaultSeeds = 2;

enum class Player {
    Careless,
    Choosing
};

int seedCount() {
    const char* wanted = std::getenv("KV_BALANCE_SEEDS");
    return wanted && std::atoi(wanted) > 0 ? std::atoi(wanted) : kDefaultSeeds;
}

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
        int lines = 0;          // story lines read
        int choices = 0;        // rounds fought by hand
        float bloodLost = 1.0f; // the share of the team's blood gone at the end
    };

    // Reads the story through, and lets the won boss go when he offers to duel for his capture.
    static void readStory(CardBattle& battle, Result& result) {
        // A copy: closing a dialogue or answering the ask changes the scene's children.
        const auto children = battle.getChildren();
        for (const auto& child : children) {
            if (auto* dialogue = dynamic_cast<CardBattleDialogWnd*>(child.get())) {
                dialogue->gotoNextDlg();
                ++result.lines;
            }
            auto* ask = dynamic_cast<BattleMessageBox*>(child.get());
            auto* skip =
                ask ? dynamic_cast<eng::Widget*>(ask->getRoot()->findDescendant("Button_4")) : nullptr;
            if (!skip || !skip->isVisible()) continue;
            ask->onTouchEvent(skip, 0);
            ask->onTouchEvent(skip, 2);
        }
    }

    static std::vector<_CARD_BATTLE_HERO_INFO*> living(_CARD_BATTLE_PLAY_INFO* team) {
        std::vector<_CARD_BATTLE_HERO_INFO*> out;
        if (!team) return out;
        for (const auto& [position, hero] : team->heroes)
            if (hero && !hero->dead) out.push_back(hero);
        return out;
    }

    // The enemies in the order a thinking player strikes them: the most harm they do a round for the blood
    // it takes to bring them down, so that the dangerous and the nearly dead go first.
    static std::vector<_CARD_BATTLE_HERO_INFO*> targets(_CARD_BATTLE_PLAY_INFO* foes,
                                                        const _CARD_BATTLE_HERO_INFO& own) {
        auto out = living(foes);
        auto worth = [&own](const _CARD_BATTLE_HERO_INFO* foe) {
            const float harm = std::max(1.0f, foe->stats.gong.value - own.stats.fang.value);
            return harm / std::max(1.0f, foe->hp());
        };
        std::stable_sort(out.begin(), out.end(), [&](auto* a, auto* b) { return worth(a) > worth(b); });
        return out;
    }

    // Touches the heroes in that order until the controller takes one (it ignores whom it may not aim at).
    static bool touchFirstTaken(Card_HeroControlMgr& control,
                                const std::vector<_CARD_BATTLE_HERO_INFO*>& order) {
        for (auto* hero : order) {
            control.onHandleTouchHeroImg(hero->uid);
            if (control.inputLocked()) return true;
        }
        return false;
    }

    // The choosing player's round, when one of his heroes waits for him.
    static bool choose() {
        Card_HeroControlMgr* control = Card_HeroControlMgr::getInstance();
        _CARD_BATTLE_HERO_INFO* hero = control->actingHero();
        if (!hero || hero->teamId != cardbattle::kTeamSelf || control->inputLocked()) return false;
        auto* manager = Card_BattleUserManager::getInstance();
        const auto foes = targets(manager->enemyTeam(), *hero);
        const CardTokenPool* tokens = control->getTokenPool();
        const bool skillReady = !hero->activeSkill.skillId.empty() &&
                                Card_HeroControlMgr::isCanSkillByAttr(hero) && tokens &&
                                tokens->getGeneralToken() >= hero->activeSkill.tokenCost;
        if (skillReady) {
            control->sureAttackMode(kAttackModeSkill);
            if (touchFirstTaken(*control, foes) || touchFirstTaken(*control, living(manager->selfTeam())))
                return true;
            control->sureAttackMode(kAttackModeNormal);
        }
        return touchFirstTaken(*control, foes);
    }

    static float bloodLostOf(_CARD_BATTLE_PLAY_INFO* team) {
        float have = 0, full = 0;
        if (team)
            for (const auto& [position, hero] : team->heroes)
                if (hero) {
                    have += std::max(0.0f, hero->dead ? 0.0f : hero->hp());
                    full += hero->maxHp();
                }
        return full > 0 ? 1.0f - have / full : 1.0f;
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
    Result fight(int chapter, int mission, std::uint64_t seed, Player player) {
        MyUserDefault::getInstance()->setIntegerForKey(
            "cardBattleOperationModel", player == Player::Careless ? kAutoModel : kManualModel);
        NetCapture net;
        cscommon::seedRandom(seed);
        Result result;
        if (!pvebattle::startCardStage(chapter, mission)) return result;
        std::optional<PveMsg> end;
        for (; result.frames < kLongestBattle && !(end = endOf(net)); ++result.frames) {
            frame(1);
            CardBattle* battle = CardBattle::getInstance();
            if (!battle) continue;
            readStory(*battle, result);
            if (player == Player::Choosing && choose()) ++result.choices;
            if (auto* manager = Card_BattleUserManager::existing())
                result.bloodLost = bloodLostOf(manager->selfTeam());
        }
        result.ended = end.has_value();
        result.won = end && end->fight_rslt() == PveMsg::WIN;
        result.heroesLost = end ? end->cardfightdieheroval() : 0;
        if (!result.won) result.bloodLost = 1.0f;
        return result;
    }

    // What both players made of one stage over the seeds.
    struct StageRecord {
        int carelessWins = 0, choosingWins = 0;
        double carelessSeconds = 0, choosingSeconds = 0, playerSeconds = 0;
        double carelessBlood = 0, choosingBlood = 0;
    };

    StageRecord playStage(int chapter, int mission, int seeds) {
        StageRecord record;
        for (int seed = 1; seed <= seeds; ++seed) {
            for (Player player : {Player::Careless, Player::Choosing}) {
                const Result r = fight(chapter, mission, static_cast<std::uint64_t>(seed), player);
                const bool careless = player == Player::Careless;
                EXPECT_TRUE(r.ended) << "stage " << chapter << "-" << mission << " seed " << seed
                                     << " never ended";
                const double seconds = static_cast<double>(r.frames) / kFramesPerSecond / seeds;
                (careless ? record.carelessWins : record.choosingWins) += r.won ? 1 : 0;
                (careless ? record.carelessSeconds : record.choosingSeconds) += seconds;
                (careless ? record.carelessBlood : record.choosingBlood) += r.bloodLost / seeds;
                if (!careless)
                    record.playerSeconds +=
                        seconds + (r.lines * kSecondsPerLine + r.choices * kSecondsPerChoice) / seeds;
            }
        }
        record.playerSeconds += kSecondsOfWindows;
        return record;
    }

    std::unique_ptr<cscommon::FolderFiles> files;
};

TEST_F(CampaignBalance, ChapterOneAsksForThought) {
    const int seeds = seedCount();
    int carelessLosses = 0;
    double minutes = 0;
    std::printf("stage  careless  choosing  battle s (careless/choosing)  blood lost  player s\n");
    for (int mission = 1; mission <= kMissions; ++mission) {
        const StageRecord r = playStage(1, mission, seeds);
        std::printf(
            "1-%d    %2d/%-2d     %2d/%-2d     %5.0f / %-5.0f                %3.0f%%/%3.0f%%   %4.0f\n",
            mission, r.carelessWins, seeds, r.choosingWins, seeds, r.carelessSeconds, r.choosingSeconds,
            r.carelessBlood * 100, r.choosingBlood * 100, r.playerSeconds);
        if (mission <= kAlwaysWon) {
            EXPECT_EQ(r.carelessWins, seeds) << "stage 1-" << mission << " lost on automatic";
            EXPECT_EQ(r.choosingWins, seeds) << "stage 1-" << mission << " lost by hand";
        } else {
            carelessLosses += seeds - r.carelessWins;
            // Nearly always: at most one seed in ten lost by a player who thinks (one, on a short run).
            EXPECT_LE(seeds - r.choosingWins, std::max(1, seeds / 10))
                << "stage 1-" << mission << " is too hard when played well";
        }
        minutes += r.playerSeconds / 60;
    }
    std::printf("chapter 1: about %.0f minutes for a player who chooses\n", minutes);
    // Over many seeds the careless team must fall somewhere after the first lessons.
    if (seeds >= 10) {
        EXPECT_GT(carelessLosses, 0) << "chapter 1 is won without a thought";
    }
    EXPECT_GT(minutes, 12.0);
    EXPECT_LT(minutes, 32.0);
}

TEST_F(CampaignBalance, LaterChaptersCostTheTeamMore) {
    // A quick measure: a few stages of each chapter, fought well, on one seed.
    constexpr int kProbe[] = {1, 5, 9};
    double blood[4] = {};
    for (int chapter = 1; chapter <= 3; ++chapter) {
        for (int mission : kProbe)
            blood[chapter] += playStage(chapter, mission, 1).choosingBlood / std::size(kProbe);
        std::printf("chapter %d: %.0f%% of the team's blood lost\n", chapter, blood[chapter] * 100);
    }
    EXPECT_LT(blood[1], blood[2]);
    EXPECT_LE(blood[2], blood[3]);
}

} // namespace
